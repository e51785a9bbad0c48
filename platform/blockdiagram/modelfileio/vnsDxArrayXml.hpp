#pragma once
// The stand-in model file's form of array values (one <V> element, described in
// blockDiagramWriter.hpp), written and read back.

#include "buildinfo/vn_export.hpp"

#include <xercesc/util/XercesDefs.hpp>

#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

struct dxArray_tag;

namespace vnsDxArrayXml {

// A new <V> element of the document for the value (null: an empty 0-by-0 double). Throws
// opc::Exception for a value that has no form here.
VN_EXPORT xercesc::DOMElement* encode(xercesc::DOMDocument& document, const dxArray_tag* value);
// The value of a <V> element (a new persistent array the caller owns). Throws opc::Exception
// saying what is wrong with the element.
VN_EXPORT dxArray_tag* decode(const xercesc::DOMElement& element);
// Throws opc::Exception when the text holds a character XML cannot carry (a control character
// other than tab, line feed and carriage return, or an unpaired surrogate).
VN_EXPORT void checkWritableText(const std::u16string& text);

} // namespace vnsDxArrayXml
