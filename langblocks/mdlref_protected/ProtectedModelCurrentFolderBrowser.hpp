#pragma once
// What a file browser shows of a protected model without opening the rest of it: the release and
// platform it was made on, its code targets, which capabilities are enciphered and which are
// supported. The facts are read once from the creator object (the numeric product's description of
// how the model was protected) and written as the part "/info/currentFolderBrowser.xml"; nothing
// here reads the part back.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <xercesc/util/XercesDefs.hpp>

#include <memory>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace opc::model {
class Part;
}

namespace mdlref {

class ProtectedModelOPCHelper;

class VN_EXPORT ProtectedModelCurrentFolderBrowser {
public:
    // Every field empty.
    ProtectedModelCurrentFolderBrowser();
    // Reads the creator's properties from its element 0; a creator that cannot be copied raises
    // fl::except::bad_alloc.
    ProtectedModelCurrentFolderBrowser(const dxArray* creator, const std::shared_ptr<ProtectedModelOPCHelper>& helper);
    virtual ~ProtectedModelCurrentFolderBrowser();
    ProtectedModelCurrentFolderBrowser(const ProtectedModelCurrentFolderBrowser&) = delete;
    ProtectedModelCurrentFolderBrowser& operator=(const ProtectedModelCurrentFolderBrowser&) = delete;

    // The modify-enciphered truth text: it reaches the package, never the part.
    vnsvString getModifyEncryption() const { return modifyEncryption; }

    // Writes the document into the (new) part.
    void writePart(opc::model::Part& part) const;

    // "true" only for a logical scalar true; anything else, also a missing property, "false".
    vnsvString extractCreatorBooleanProperty(const dxArray* creator, const vnsvString& name) const;
    // The property's characters; empty when it is missing.
    vnsvString extractCreatorStringProperty(const dxArray* creator, const vnsvString& name) const;
    // Appends to the parent an element of that name holding one text node with the value.
    void createXMLNodes(xercesc::DOMDocument& document, xercesc::DOMElement& parent, const char16_t* name,
                        const vnsvString& value) const;

private:
    vnsvString version;
    vnsvString platform;
    vnsvString targets;
    vnsvString simSupport;
    vnsvString xcgSupport;
    vnsvString viewSupport;
    vnsvString modes;
    vnsvString simEncryption;
    vnsvString xcgEncryption;
    vnsvString viewEncryption;
    vnsvString modifyEncryption;
};

} // namespace mdlref
