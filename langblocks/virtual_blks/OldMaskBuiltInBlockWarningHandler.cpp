/*
 * Narrows the blocks it is given down to linked ones that carry an old-style mask on a built-in
 * block, and warns about their libraries through one tally per diagram. The singleton's warn first
 * prunes the tallies of closed diagrams, then runs its filters and hands a passing block to the
 * tally stored under its diagram's handle. That tally derives the library name from the link
 * source path and uses a set to drop repeats until its cap silences it.
 */
#include "langblocks/virtual_blks/OldMaskBuiltInBlockWarningHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

namespace {

// The number of distinct libraries at which a diagram gets the closing warning instead.
constexpr std::size_t kLibraryCap = 10;

const std::u16string& linkSourcePath(const VNBlock* block)
{
    // Static because the function returns a reference: the empty result must outlive the call.
    static const std::u16string none;
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? none : info->linkData.first;
}

} // namespace

void AffectedLibsHandler::warn(const VNBlock* block)
{
    if (mLimitReached || block == nullptr) {
        return;
    }
    const std::u16string& source = linkSourcePath(block);
    const std::u16string library = vnu::BlockPathUtil::getModelFromPath(source);
    // An empty name is turned away before the insert, so it never counts towards the cap. The
    // insert itself is the duplicate test: its second member is false when the library is already
    // in the set.
    if (library.empty() || !mLibraries.insert(library).second) {
        return;
    }
    // The insert above has already counted this library, so the first nine see sizes 1 to 9 and
    // take the else branch, and the tenth sees 10 here.
    if (mLibraries.size() == kLibraryCap) {
        vnsvReportAsWarning(vnsvCreateDiagnostic(
            Vantric::Libraries::LibraryMaxWarningLimitForOldBuiltInMaskBlock(block->getFullPath(false), source, library),
            ""));
        mLimitReached = true;
        // The names are no longer needed, since mLimitReached ends later calls before they reach
        // the set. From here on libraries() is empty although warnings were given.
        mLibraries.clear();
    } else {
        vnsvReportAsWarning(vnsvCreateDiagnostic(
            Vantric::Libraries::LibraryWithOldBuiltInMaskBlock(block->getFullPath(false), source, library), ""));
    }
}

OldMaskBuiltInBlockWarningHandler& OldMaskBuiltInBlockWarningHandler::Instance()
{
    static OldMaskBuiltInBlockWarningHandler instance;
    return instance;
}

void OldMaskBuiltInBlockWarningHandler::cleanup()
{
    for (auto it = mHandlers.begin(); it != mHandlers.end();) {
        if (VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block_diagram(it->first) == nullptr) {
            // The erased iterator is invalid, so the loop goes on from the one erase returns and
            // advances itself only when an entry stays.
            it = mHandlers.erase(it);
        } else {
            ++it;
        }
    }
}

void OldMaskBuiltInBlockWarningHandler::warn(const VNBlock* block)
{
    // Runs ahead of the filters, so even a null or unaffected block prunes the map.
    cleanup();
    if (block == nullptr) {
        return;
    }
    const VNMaskInterface* mask = block->getGrMask();
    if (mask == nullptr || !mask->isOldStyleMaskOnBuiltInBlock()) {
        return;
    }
    switch (static_cast<int>(block->getBlockType())) {
    case 78:
    case MODELREFERENCE_BLOCK:
    case 114:
    case SUBSYSTEM_BLOCK:
        return;
    default:
        break;
    }
    if (VnGrClasses::GetVNContext().isExemptFromOldMaskWarning(block) || linkSourcePath(block).empty()) {
        return;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    if (diagram == nullptr) {
        // A block outside any open diagram has no count to join.
        return;
    }
    // The subscript creates an empty tally for the first block that counts in a diagram, so each
    // diagram starts from zero.
    mHandlers[diagram->getBlockDiagramHandle()].warn(block);
}

VN_FILE_STATICS();
