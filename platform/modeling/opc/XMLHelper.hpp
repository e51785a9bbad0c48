#pragma once
// The package XML layer on Xerces-C: new documents, a parser for the XML parts of packages, the
// writer that serialises them, and look-ups by tag name.
//
// The parser reads only plain documents: a document type declaration is refused (so no entity can
// be declared and nothing outside the document is ever loaded), nothing is fetched from a file or the
// network, and documents larger or nested deeper than the limits are refused. Every refusal and
// every malformed document is an opc::Exception naming the source.
//
// The writer emits UTF-8 with an XML declaration (standalone="yes" when the document is marked
// so) and the namespace declarations each element needs. Attributes set through
// XMLHelper::setAttribute on a document made here are written in the order they were set (the DOM
// itself keeps them sorted by name), any others after them.

#include "buildinfo/vn_export.hpp"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace opc::xml {

// Bounds of the parser (a setting: the defaults hold until changed).
struct VN_EXPORT XmlLimits {
    std::size_t maxBytes = std::size_t{64} << 20; // 64 MiB
    std::size_t maxDepth = 256;
};

VN_EXPORT XmlLimits getDefaultXmlLimits();
VN_EXPORT void setDefaultXmlLimits(const XmlLimits& limits);

// One document; releases its DOM when destroyed.
class VN_EXPORT Document {
public:
    explicit Document(xercesc::DOMDocument* document);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    xercesc::DOMDocument* get() const noexcept { return mDocument; }
    xercesc::DOMDocument* operator->() const noexcept { return mDocument; }
    // The root element, or null.
    xercesc::DOMElement* getDocumentElement() const noexcept;

    // The names of the attributes set through XMLHelper::setAttribute, per element, in order.
    std::vector<std::u16string>& attributeOrder(const xercesc::DOMElement* element) { return mOrder[element]; }
    const std::vector<std::u16string>* findAttributeOrder(const xercesc::DOMElement* element) const;
    // The wrapper of a DOM document made or parsed here, or null.
    static Document* of(const xercesc::DOMDocument* document);

private:
    xercesc::DOMDocument* mDocument;
    std::map<const xercesc::DOMElement*, std::vector<std::u16string>> mOrder;
};

class VN_EXPORT XMLHelper {
public:
    // Starts the XML library once per process; every other operation calls it first.
    static void initialize();

    // A new document without any node.
    static std::unique_ptr<Document> createDocument();

    // Parses a whole document; the source names it in errors.
    static std::unique_ptr<Document> parse(std::istream& in, const std::string& source);
    static std::unique_ptr<Document> parse(std::string_view bytes, const std::string& source);

    static void write(const xercesc::DOMDocument& document, std::ostream& out);
    static std::string writeToString(const xercesc::DOMDocument& document);

    // The elements of that tag name below the element, in document order.
    static std::vector<xercesc::DOMElement*> getElementsByTagName(const xercesc::DOMElement& element,
                                                                  std::u16string_view tagName);
    // Sets an attribute; the writer keeps the order in which attributes were set this way.
    static void setAttribute(xercesc::DOMElement& element, std::u16string_view name, std::u16string_view value);
    // An attribute's value by name, or empty text when the element has none.
    static std::u16string getAttribute(const xercesc::DOMElement& element, std::u16string_view name);
    static bool hasAttribute(const xercesc::DOMElement& element, std::u16string_view name);
    // The element's local name (its tag name without a prefix) and namespace ("" for none).
    static std::u16string getLocalName(const xercesc::DOMElement& element);
    static std::u16string getNamespace(const xercesc::DOMElement& element);
    // The element's child elements in order.
    static std::vector<xercesc::DOMElement*> getChildElements(const xercesc::DOMElement& element);
};

} // namespace opc::xml
