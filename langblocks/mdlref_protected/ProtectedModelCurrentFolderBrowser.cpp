#include "langblocks/mdlref_protected/ProtectedModelCurrentFolderBrowser.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "messages/FileStatics.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Part.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <string>

namespace mdlref {

namespace {

const vnsvString& trueText()
{
    static const vnsvString text(u"true");
    return text;
}

const vnsvString& falseText()
{
    static const vnsvString text(u"false");
    return text;
}

} // namespace

ProtectedModelCurrentFolderBrowser::ProtectedModelCurrentFolderBrowser() = default;

ProtectedModelCurrentFolderBrowser::ProtectedModelCurrentFolderBrowser(
    const dxArray* creator, const std::shared_ptr<ProtectedModelOPCHelper>& helper)
{
    version = helper->getVantricVersion();
    platform = helper->getPlatform();

    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(creator);
    if (creator != nullptr && copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    targets = helper->getSupportedTargets(copy);

    viewSupport = extractCreatorBooleanProperty(copy.get(), vnsvString(u"Webview"));
    simEncryption = extractCreatorBooleanProperty(copy.get(), vnsvString(u"isSimEncrypted"));
    xcgEncryption = extractCreatorBooleanProperty(copy.get(), vnsvString(u"isXCGEncrypted"));
    viewEncryption = extractCreatorBooleanProperty(copy.get(), vnsvString(u"isViewEncrypted"));

    // The modes are compared exactly: a text in another letter case supports nothing we can name,
    // so both support fields stay empty.
    modes = extractCreatorStringProperty(copy.get(), vnsvString(u"Modes"));
    const std::u16string& m = modes.ustring();
    if (m == u"ViewOnly") {
        simSupport = falseText();
        xcgSupport = falseText();
    } else if (m == u"Normal" || m == u"Accelerator") {
        simSupport = trueText();
        xcgSupport = falseText();
    } else if (m == u"CodeGeneration") {
        simSupport = trueText();
        xcgSupport = trueText();
    }

    modifyEncryption = extractCreatorBooleanProperty(copy.get(), vnsvString(u"isModifyEncrypted"));
}

ProtectedModelCurrentFolderBrowser::~ProtectedModelCurrentFolderBrowser() = default;

vnsvString ProtectedModelCurrentFolderBrowser::extractCreatorBooleanProperty(const dxArray* creator,
                                                                             const vnsvString& name) const
{
    const std::string property = fl::i18n::to_string(name.ustring());
    const dxArray* value = creator == nullptr ? nullptr : dxGetProperty(creator, 0, property.c_str());
    return value != nullptr && dxIsLogicalScalarTrue(value) ? trueText() : falseText();
}

vnsvString ProtectedModelCurrentFolderBrowser::extractCreatorStringProperty(const dxArray* creator,
                                                                            const vnsvString& name) const
{
    const std::string property = fl::i18n::to_string(name.ustring());
    const dxArray* value = creator == nullptr ? nullptr : dxGetProperty(creator, 0, property.c_str());
    return vnsvString(matrix::get_ustring(value));
}

void ProtectedModelCurrentFolderBrowser::createXMLNodes(xercesc::DOMDocument& document, xercesc::DOMElement& parent,
                                                        const char16_t* name, const vnsvString& value) const
{
    xercesc::DOMElement* element = document.createElementNS(nullptr, name);
    parent.appendChild(element);
    element->appendChild(document.createTextNode(value.c_str()));
}

void ProtectedModelCurrentFolderBrowser::writePart(opc::model::Part& part) const
{
    const auto document = opc::xml::XMLHelper::createDocument();
    xercesc::DOMDocument& doc = *document->get();
    doc.setXmlStandalone(true);
    const std::u16string ns = getSchemaBaseURI().ustring() + u"vantric/2013/partCurrentFolderBrowser";
    xercesc::DOMElement* root = doc.createElementNS(ns.c_str(), u"currentFolderBrowser");
    doc.appendChild(root);
    // The file's order, not the order the fields are held in.
    createXMLNodes(doc, *root, u"VantricVersion", version);
    createXMLNodes(doc, *root, u"Platform", platform);
    createXMLNodes(doc, *root, u"Target", targets);
    createXMLNodes(doc, *root, u"SimEncryption", simEncryption);
    createXMLNodes(doc, *root, u"XCGEncryption", xcgEncryption);
    createXMLNodes(doc, *root, u"ViewEncryption", viewEncryption);
    createXMLNodes(doc, *root, u"SimSupport", simSupport);
    createXMLNodes(doc, *root, u"XCGSupport", xcgSupport);
    createXMLNodes(doc, *root, u"ViewSupport", viewSupport);
    opc::xml::XMLHelper::write(doc, part.getOutputStream());
}

} // namespace mdlref

VN_FILE_STATICS();
