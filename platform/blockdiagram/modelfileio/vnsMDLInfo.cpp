/*
 * Parses a model file into a document, copies a few header values out of it and lets the document
 * go when run returns. The diagram element supplies the name and library flag, the root element
 * the version texts, and a stored interface record is read in a separate pass. Members are
 * assigned after both reads have succeeded, so a failed run leaves them as they were. The list of
 * requested files is shared by all instances.
 */
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"

#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelfileio/vnsStream.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <charconv>

namespace {

// The whole text must be one decimal int: "12" gives 12, while "", "12a", " 12" and an overflowing
// number give -1. A minus sign is accepted, so "-5" gives -5 and callers compare with >= 0.
int numberOf(const std::u16string& text)
{
    const std::string word = fl::i18n::to_string(text);
    int value = -1;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return word.empty() || error != std::errc() || end != word.data() + word.size() ? -1 : value;
}

std::vector<std::u16string>& runs()
{
    static std::vector<std::u16string> files;
    return files;
}

} // namespace

std::vector<std::u16string> vnsMDLInfo::recordedRuns()
{
    return runs();
}

void vnsMDLInfo::clearRecordedRuns()
{
    runs().clear();
}

vnsMDLInfo::vnsMDLInfo(std::u16string fileName) : mFileName(std::move(fileName)) {}

bool vnsMDLInfo::run(bool throwOnError)
{
    using opc::xml::XMLHelper;
    // Recorded before reading, so a file that fails to load is listed too.
    runs().push_back(mFileName);
    std::unique_ptr<opc::xml::Document> document;
    try {
        document = vnsBlockDiagramLoader::readDocument(mFileName);
    } catch (const fl::except::IException&) {
        if (throwOnError) {
            throw;
        }
        return false;
    }
    const xercesc::DOMElement& root = *document->getDocumentElement();
    const std::vector<xercesc::DOMElement*> children = XMLHelper::getChildElements(root);
    const xercesc::DOMElement& bd = *children.front();
    // --- model graphical interface
    std::shared_ptr<vnsGraphicalInterface> record;
    // The record counts only as the last child, and the size test keeps the diagram element, which
    // comes first, from being taken for it.
    if (children.size() > 1 && XMLHelper::getLocalName(*children.back()) == u"GraphicalInterface") {
        try {
            record = std::make_shared<vnsGraphicalInterface>();
            // The element found above only shows that a record exists; its content is parsed again
            // from the file's own buffer.
            record->read(vnsStream::getFileBuffer(vnsvString(mFileName)), vnsvString(XMLHelper::getAttribute(bd, u"name")));
        } catch (const fl::except::IException&) {
            if (throwOnError) {
                throw;
            }
            return false;
        }
    }
    mGraphicalInterface = std::move(record);
    const std::u16string version = XMLHelper::getAttribute(root, u"vantricVersion");
    const std::size_t dot = version.find(u'.');
    // "24.2" gives 24 and 2. In "24.2.1" the rest after the first dot is "2.1", which is no
    // number, so mVersion is not touched.
    if (dot != std::u16string::npos) {
        const int major = numberOf(version.substr(0, dot));
        const int minor = numberOf(version.substr(dot + 1));
        if (major >= 0 && minor >= 0) {
            mVersion = vnu::VantricVersion{major, minor};
        }
    }
    mMinorFormat = numberOf(XMLHelper::getAttribute(root, u"minorFormatVersion"));
    mModelName = XMLHelper::getAttribute(bd, u"name");
    mLibrary = XMLHelper::getAttribute(bd, u"library") == u"on";
    return true;
}
