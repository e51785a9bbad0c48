// The texts a Reference block shows when its link could not be resolved: a label in its icon, a
// tooltip and a longer message, and the warning the user gets once per library.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/BdCompileState.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"

#include <string>

namespace {

// Turns a link failure into the label, tooltip and message kept on the block, choosing by the
// error id of the exception. assignErrorMessages derives the library name from the reference
// string, looks up product data when the library is missing, and renders the catalogue messages to
// text. For a known product the message carries an anchor built from the escaped command and name.
// Warnings go out only when the caller asks for a report, and a message already stored stops a
// second run outside compilation.
std::u16string textOf(const resource_core::BaseMsgID& message)
{
    return vnsvGetMessageFromMessageIDAsUString(message, true);
}

// Works character by character and never rereads its output, so the ampersand that starts a
// replacement is not escaped a second time.
std::u16string htmlEscape(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// A product base code read from a model file is used in a command only when it is a plain word.
bool isPlainCode(const std::u16string& code)
{
    // An empty code counts as not plain, which makes productLink fall back to the start page.
    if (code.empty()) {
        return false;
    }
    for (const char16_t c : code) {
        // ASCII letters, digits and underscore only: XY_2 passes, while X-2 or an accented letter
        // fails.
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The anchor that opens the add-on explorer of the desktop on the product's detail page (known
// base code) or on its start page; the product name is the link text.
std::u16string productLink(const std::u16string& product, const std::u16string& code)
{
    // The code lands between single quotes inside the command, where a quote of its own would end
    // the argument early; the check rules that out.
    std::u16string command = isPlainCode(code)
                                 ? u"dravex:addons.explorer.showDetailPageInExplorerFor('" + code + u"','addons')"
                                 : std::u16string(u"dravex:addons.explorer.showExplorer()");
    return u"<a href=\"" + htmlEscape(command) + u"\">" + htmlEscape(product) + u"</a>";
}

} // namespace

void ReferenceBlock::assignErrorMessages(const fl::except::IUserException& exception, bool report)
{
    // A stored message means the texts are already set; only a running compile works them out
    // again.
    if (!mMessage.empty() && !IsBdBeingCompiled(VNRootBlockPlatformInfo::getGrBlockDiagram(this))) {
        return;
    }
    mMessage = vnsvString();
    mTooltip = vnsvString();
    const std::string id = exception.get_error_id();
    const std::u16string ref = getReferenceString(this);
    const std::u16string lib = vnu::BlockPathUtil::getModelFromPath(ref);

    if (id == "Vantric:Libraries:MissingLibrary") {
        // Runs before the two getters below, which read the product name and base code from the
        // block.
        findProductNameAndBaseCode(this, true);
        const std::u16string product = getSourceProductName(this).ustring();
        const std::u16string code = getSourceProductBaseCode(this).ustring();
        if (product.empty()) {
            mLabel = vnsvString(textOf(Vantric::Libraries::UnresolvedLinkMissingLibrary(lib)));
            mTooltip = vnsvString(textOf(Vantric::Libraries::MissingLibraryTooltip(lib)));
            mMessage = mTooltip;
            if (report) {
                vnsvReportAsWarningOnce(Vantric::Engine::UnableToLoadBd(lib), lib);
            }
        } else {
            // The link goes into the message and the warning; label and tooltip take the bare
            // product name.
            const std::u16string link = productLink(product, code);
            mMessage = vnsvString(textOf(Vantric::Libraries::MissingLibraryFromProduct(lib, link)));
            mLabel = vnsvString(textOf(Vantric::Libraries::UnresolvedLinkMissingProduct(product)));
            mTooltip = vnsvString(textOf(Vantric::Libraries::MissingLibraryFromProductTooltip(lib, product)));
            if (report) {
                vnsvReportAsWarningOnce(Vantric::Libraries::MissingLibraryFromProduct(lib, link), lib);
            }
        }
        return;
    }
    if (id == "Vantric:Libraries:MissingBlockInLib") {
        mLabel = vnsvString(textOf(Vantric::Libraries::UnresolvedLink()));
        // The message is the text of a diagnostic item, copied out before the diagnostic is
        // discarded; the tooltip renders the same message directly. This case gives no warning,
        // whatever report says.
        vnsvDiagnosticImpl* d = vnsvCreateDiagnostic(Vantric::Libraries::MissingLibraryBlockTooltip(ref, lib), "");
        mMessage = vnsvString(d->items.back().text());
        vnsvDiscardDiagnostic(d);
        mTooltip = vnsvString(textOf(Vantric::Libraries::MissingLibraryBlockTooltip(ref, lib)));
        return;
    }
    // Message and tooltip stay empty and the label keeps its old value, so the next call passes
    // the guard at the top.
    if (id == "Vantric:Engine:InvModelChange") {
        return;
    }
    mLabel = vnsvString(textOf(Vantric::Libraries::UnresolvedLink()));
    mMessage = vnsvString(textOf(exception.get_message_id()));
    mTooltip = mMessage;
    // The texts are set by now; without a library name there is nothing to look up for the
    // warning.
    if (!report || lib.empty()) {
        return;
    }
    // With the library not loaded, the exception becomes the cause below a missing-library
    // warning; with it loaded, the exception is reported by itself.
    if (vnBlockDiagramSet::nameToBlockDiagram(lib) == nullptr) {
        vnsvDiagnosticImpl* d = vnsvCreateDiagnostic(Vantric::Libraries::MissingLibrary(lib, getFullPath(false)), "");
        vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromIException(exception, true);
        // The cause hangs on the last item, index 2 of three. If either side has no items it is
        // discarded and the outer warning goes out alone.
        if (vnsvGetNumItemsInDiagnostic(d) > 0 && vnsvGetNumItemsInDiagnostic(cause) > 0) {
            vnsvAddCauseToDiagnosticItem(d, vnsvGetNumItemsInDiagnostic(d) - 1, cause);
        } else {
            vnsvDiscardDiagnostic(cause);
        }
        vnsvReportAsWarning(d);
    } else {
        vnsvReportAsWarning(vnsvCreateDiagnosticFromIException(exception, true));
    }
}

VN_FILE_STATICS();
