// Pushing a linked block back into its library: the library block is replaced by a copy of the
// linked block and the link becomes current again. A chain of links is pushed into the innermost
// library; the library blocks in between are then refreshed from it, and the block's mask is copied
// into the outer library block's mask.

#include "langblocks/interface/ScopedCounter.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/virtual_blks/LibraryBlockResolver.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "langblocks/virtual_blks/VNReferenceStringIterator.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/Harness.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnuSelection.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/ProtectedLibrary.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/VNMaskObjectHandle.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using RBI = ReferenceBlockInternal;

// Joins a diagnostic that has items onto the gathered ones; an empty one is released.
void gather(vnsvDiagnosticImpl*& all, vnsvDiagnosticImpl* d)
{
    if (vnsvGetNumItemsInDiagnostic(d) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(all, d, false);
    } else {
        vnsvDiscardDiagnostic(d);
    }
}

bool failed(const vnsvDiagnosticImpl* d)
{
    return vnsvGetNumItemsInDiagnostic(d) > 0;
}

bool isSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

vnsvDiagnosticImpl* missingLibrary(const std::u16string& libName, const VNBlock* block)
{
    return vnsvCreateDiagnostic(Vantric::Libraries::MissingLibrary(libName, block->getFullPath()), "");
}

// Runs a step whose listeners may answer with a foundation exception; that exception becomes a
// gathered diagnostic, so that a listener cannot leave a half-made replacement behind.
template <class Step>
void gatherListenerFailure(vnsvDiagnosticImpl*& all, Step&& step)
{
    try {
        step();
    } catch (const fl::except::IException& failure) {
        gather(all, vnsvCreateDiagnosticFromIException(failure, true));
    }
}

// The top mask of a mask-on-link block, set aside for the push: the block keeps the mask the top
// mask lay on. When the scope goes, the top mask goes back on top of the block's present mask.
class TopMaskAside {
public:
    explicit TopMaskAside(VNBlock* block) : mBlock(block)
    {
        if (!VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(block) || block->getGrMask() == nullptr) {
            return;
        }
        mTop = block->releaseGrMask();
        block->setGrMask(mTop->releaseBaseMask());
    }
    ~TopMaskAside()
    {
        if (mTop != nullptr) {
            mTop->setBaseMask(mBlock->releaseGrMask());
            mBlock->setGrMask(std::move(mTop));
        }
    }
    TopMaskAside(const TopMaskAside&) = delete;
    TopMaskAside& operator=(const TopMaskAside&) = delete;

private:
    VNBlock* mBlock;
    std::unique_ptr<VNMaskInterface> mTop;
};

// The block's present mask taken off for the time of the push into the innermost library (that
// library's block keeps its own mask); put back when the scope goes, also on a failure.
class MaskOff {
public:
    explicit MaskOff(VNBlock* block) : mBlock(block), mMask(block->releaseGrMask()) {}
    ~MaskOff()
    {
        if (mMask != nullptr) {
            mBlock->setGrMask(std::move(mMask));
        }
    }
    MaskOff(const MaskOff&) = delete;
    MaskOff& operator=(const MaskOff&) = delete;

private:
    VNBlock* mBlock;
    std::unique_ptr<VNMaskInterface> mMask;
};

struct DestroyArray {
    void operator()(dxArray* array) const noexcept { dxDestroyArray(array); }
};
using ArrayPtr = std::unique_ptr<dxArray, DestroyArray>;

// The mask object of a mask as the class method takes it; an empty value for a mask without one.
ArrayPtr maskObjectOf(const VNMaskInterface* mask)
{
    dxArray* objects = nullptr;
    if (mask != nullptr && mask->getMaskObjectHandle() != nullptr) {
        objects = mask->getMaskObjectHandle()->getMaskObjects();
    }
    ArrayPtr array(objects != nullptr ? objects : dxCreateDoubleMatrix(0, 0));
    vnsvSetLocalScope(array.get());
    return array;
}

// Copies the source block's mask into the target's through the mask class ("Vantric.Mask" copy,
// target first); a failure of the class method as a diagnostic.
vnsvDiagnosticImpl* copyMask(const VNBlock* target, const VNBlock* source)
{
    try {
        const ArrayPtr to = maskObjectOf(target->getGrMask());
        const ArrayPtr from = maskObjectOf(source->getGrMask());
        const dxArray* inputs[] = {to.get(), from.get()};
        omCallMethod("Vantric.Mask", "copy", 0, nullptr, 2, inputs);
    } catch (const fl::except::IException& failure) {
        return vnsvCreateDiagnosticFromIException(failure, true);
    } catch (const std::exception& failure) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError(failure.what()), "");
    }
    return nullptr;
}

// Opens the graph that holds the block in a window and makes the block the graph's only selection;
// the block's library-block time is cleared, so that every link to it refreshes at its next update.
vnsvDiagnosticImpl* showAndSelect(VNBlock* block)
{
    vnGraph* graph = block->getGraph();
    vnsvDiagnosticImpl* d = VnGrClasses::GetVNContext().openGraphWindow(graph);
    if (failed(d)) {
        return d;
    }
    vnsvDiscardDiagnostic(d);
    vnuClearAllSelectionsInGraph(graph);
    block->setGrSelected(true);
    setGrLibraryBlockMTime(block, BlockMTimeType::TimestampZero());
    return nullptr;
}

// Puts the copy where the block it replaces stands (its graphical methods and its record).
void placeAt(VNBlock* copy, const VNBlock* old)
{
    copy->setGrLocation(old->getGrLocation());
    if (const auto& methods = copy->getDAMethods()) {
        methods->setLocation(old->getGrLocation());
    }
}

} // namespace

vnsvDiagnosticImpl* ReferenceBlock::UpdateLibraryBlock(VNBlock* block)
{
    if (block == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("UpdateLibraryBlock: no block"), "");
    }
    std::vector<std::u16string> refs;
    VNReferenceStringIterator::GetAllReferenceStrings(block, refs);
    if (refs.empty()) {
        // Nothing names a library block to write into.
        throw vnlinks::MissingSourceBlockException(block->getFullPath());
    }
    // Every library of the chain is written (the innermost by the push, the others by their
    // refresh, the outer one by the mask copy): a library that may not be written stops the push
    // before anything changes.
    for (const std::u16string& ref : refs) {
        const VNRootBD* library = vnBlockDiagramSet::nameToBlockDiagram(vnu::BlockPathUtil::getModelFromPath(ref));
        if (vnsvDiagnosticImpl* d = RBI::CheckLibraryWritable(library, block)) {
            return d;
        }
    }

    const bool maskOnLink = VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(block);
    const TopMaskAside topMask(block);

    if (refs.size() == 1) {
        return RBI::UpdateLibraryBlock(block, refs.front(), false);
    }

    vnsvDiagnosticImpl* d = nullptr;
    {
        const MaskOff maskOff(block);
        d = RBI::UpdateLibraryBlock(block, refs.back(), true);
    }
    if (failed(d)) {
        return d;
    }
    vnsvDiscardDiagnostic(d);

    // The levels between, innermost first, each refreshed from the level below it.
    for (std::size_t k = refs.size() - 1; k-- > 0;) {
        VNBlock* lib = nullptr;
        try {
            lib = LibraryBlockResolver::resolveBlock(vnsvString(refs[k]), nullptr);
        } catch (const fl::except::IException& failure) {
            return vnsvCreateDiagnosticFromIException(failure, true);
        }
        d = UpdateReferenceStrict(lib, true, false);
        if (failed(d)) {
            return d;
        }
        vnsvDiscardDiagnostic(d);
    }

    if (maskOnLink) {
        return nullptr;
    }
    VNBlock* top = nullptr;
    try {
        top = LibraryBlockResolver::resolveBlock(vnsvString(refs.front()), nullptr);
    } catch (const fl::except::IException& failure) {
        return vnsvCreateDiagnosticFromIException(failure, true);
    }
    VNRootBD* topLibrary = VNRootBlockPlatformInfo::getGrBlockDiagram(top);
    if (topLibrary == nullptr || topLibrary->setLock(VNRootBD::LOCK_UNLOCKED, 0) == nullptr) {
        return vnsvCreateDiagnostic(
            Vantric::Libraries::MissingLibrary(vnu::BlockPathUtil::getModelFromPath(refs.front()), top->getFullPath()),
            "");
    }
    if (block->getGrMask() != nullptr && top->getGrMask() != nullptr) {
        d = copyMask(top, block);
        if (failed(d)) {
            return d;
        }
        vnsvDiscardDiagnostic(d);
    }
    return showAndSelect(top);
}

vnsvDiagnosticImpl* ReferenceBlockInternal::CheckLibraryWritable(const VNRootBD* library, const VNBlock* block)
{
    if (library == nullptr) {
        return nullptr;
    }
    const std::u16string blockPath = block == nullptr ? std::u16string() : block->getFullPath();
    if (Vantric::ProtectedLibrary::getProtectionState(library) != 0) {
        return vnsvCreateDiagnostic(Vantric::Libraries::LibraryIsProtected(library->getName(), blockPath), "");
    }
    const std::u16string& fileName = library->getFileName();
    if (fileName.empty()) {
        return nullptr; // a library kept only in memory
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(fileName), error);
    if (error || !std::filesystem::exists(status)) {
        return nullptr; // nothing on disk to protect; saving decides what happens then
    }
    using std::filesystem::perms;
    if ((status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none) {
        return vnsvCreateDiagnostic(Vantric::Libraries::LibraryFileIsReadOnly(library->getName(), blockPath, fileName),
                                    "");
    }
    return nullptr;
}

vnsvDiagnosticImpl* ReferenceBlockInternal::FindBlockInLibrary(const std::u16string& reference, VNBlock* block,
                                                               VNRootBD* library, VNBlock** libraryBlock)
{
    *libraryBlock = vnFindBlockInBlockDiagram(reference.c_str(), library);
    if (*libraryBlock != nullptr) {
        return nullptr;
    }
    return vnsvCreateDiagnostic(
        Vantric::Libraries::MissingBlockInLib(
            vnu::BlockPathUtil::replaceNewlineChars(vnu::BlockPathUtil::stripModelNameFromPath(reference)),
            vnu::BlockPathUtil::getModelFromPath(reference), block->getFullPath()),
        "");
}

vnsvDiagnosticImpl* ReferenceBlockInternal::UpdateLibraryBlock(VNBlock* block, const std::u16string& reference,
                                                               bool moveMask)
{
    const auto token = vn::interfaceModel::utils::ScopedCounter::activateUpdateLibraryBlock();
    const std::u16string libName = vnu::BlockPathUtil::getModelFromPath(reference);

    VNRootBD* library = nullptr;
    vnsvDiagnosticImpl* cause = VNRootBD::getBlockDiagramHandle(libName, &library);
    if (library == nullptr || failed(cause)) {
        vnsvDiagnosticImpl* d = missingLibrary(libName, block);
        if (cause != nullptr) {
            vnsvAddCauseToDiagnosticItem(d, vnsvGetNumItemsInDiagnostic(d) - 1, cause);
        }
        return d;
    }
    vnsvDiscardDiagnostic(cause);

    try {
        if (vnlinks::isLibraryHarnessOpen(library, library->getHarnessManager())) {
            return vnsvCreateDiagnostic(Vantric::Harness::CannotPushWhenALibHarnessIsOpen(libName), "");
        }
    } catch (const fl::except::IException& failure) {
        return vnsvCreateDiagnosticFromIException(failure, true);
    }
    // A protected library, or one whose file may not be written, is not unlocked at all.
    if (vnsvDiagnosticImpl* d = CheckLibraryWritable(library, block)) {
        return d;
    }
    library = library->setLock(VNRootBD::LOCK_UNLOCKED,
                               VNRootBD::LOCK_EFFECT_LOAD | VNRootBD::LOCK_EFFECT_MENUS | VNRootBD::LOCK_EFFECT_EVENTS);
    if (library == nullptr) {
        return missingLibrary(libName, block);
    }

    VNBlock* libBlock = nullptr;
    if (vnsvDiagnosticImpl* d = FindBlockInLibrary(reference, block, library, &libBlock)) {
        return d;
    }
    const bool inactive = getGrIsBlockInactiveLink(libBlock);
    const std::u16string ancestor = getGrAncestorBlock(libBlock);
    vnGraph* libGraph = libBlock->getGraph();
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();

    vnsvDiagnosticImpl* all = nullptr;
    VNBlock* copy = nullptr;
    {
        // The port part of an interface block leaves the port interface for the copy, and comes
        // back when the copy fails.
        PortPartRemoval portPart(libBlock);
        const TransactionWrapper transaction(libGraph);
        if (vnsvDiagnosticImpl* d = LibraryBlockCopyToGraph(block, libGraph, vnsvString(libBlock->getName()), 0, 0, 0,
                                                            COPY_TO_LIBRARY, &copy)) {
            return d;
        }
        if (copy == nullptr) {
            return vnsvCreateDiagnostic(Vantric::General::InternalError("UpdateLibraryBlock: no copy"), "");
        }
        portPart.commit();

        if (moveMask) {
            copy->setGrMask(libBlock->releaseGrMask());
        }
        if (isSubsystem(copy)) {
            ReferenceBlock::ResetPromotedParametersForMaskedSubsystemBlocks(copy->getOwnedGraph());
        }
        if (VNMaskInterface* mask = const_cast<VNMaskInterface*>(copy->getGrMask())) {
            mask->resetPromotedParameters();
        }
        try {
            VNRootBlockPlatformInfo::setRequirementInfo(copy, VNRootBlockPlatformInfo::getRequirementInfo(libBlock));
        } catch (...) {
            // The requirement links are a courtesy of the requirements product: the push stands
            // without them.
        }

        gather(all, ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(copy, libBlock));
        SwapBlockHandlesAndQBIs(copy, libBlock);

        gatherListenerFailure(all, [&] { vnlinks::fireLibraryBlockReplaced(library, libBlock, copy); });

        if (isSubsystem(libBlock) && isSubsystem(copy)) {
            const vnGraph* shown = libBlock->getOwnedGraph();
            if (shown != nullptr && !shown->getHidden() && shown->getWindow() != nullptr && shown->getVisible()) {
                gather(all, engine.openGraphWindow(copy->getOwnedGraph()));
            }
        }

        placeAt(copy, libBlock);
        gather(all, setGrAncestorBlock(copy, u""));
        VNGraphicalClasses::getGraphicalClassesContext().refreshLinkDisplay(copy);
        gather(all, engine.finishReplacement(libBlock, copy));
        if (inactive) {
            gather(all, setGrAncestorBlock(copy, ancestor));
        }

        {
            const TransactionWrapper removal(libGraph);
            gatherListenerFailure(all, [&] { vnlinks::fireBlockLinkEvent(libBlock, VN_EVENT_LIBRARY_BLOCK_UPDATED); });
            if (libGraph != nullptr) {
                libGraph->informActiveListenersAboutBlockUpdate(libBlock, copy);
            }
            // The engine may destroy the library block now: it is not used afterwards.
            gather(all, engine.removeReplacedBlock(libBlock, copy));
            libBlock = nullptr;
        }
    }
    gather(all, showAndSelect(copy));
    return all;
}

VN_FILE_STATICS();
