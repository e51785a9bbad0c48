// Instantiation of linked blocks: an unresolved link becomes a copy of its library block (or, for an
// in-place link, is refilled from it), and everything the link carried for the instance moves onto
// the copy. The library-block copy itself also serves re-instantiation and the push to a library.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/interface/NotifyCopy.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/state_rw/StateAccessorBundleCopyMgr.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ApplyLinkData.hpp"
#include "langblocks/virtual_blks/CloneDialogValuesFromRefBlockHelper.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/LinkInstanceData.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/BlockBeingUpdated.hpp"
#include "platform/blockdiagram/diagramgraph/BlockInCallback.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/ProtectedLibrary.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/vnPluginSignals.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <memory>
#include <optional>
#include <utility>

namespace {

// The flag of the target graph that stays cleared while a library block is copied into it. Which one
// it is belongs to the graph library; the rest of the call only puts it back as it was.
constexpr std::uint8_t GRAPH_FLAG_CLEARED_DURING_COPY = vnGraph::GRAPH_FLAG_0x80;
// The event number of the diagram-badge notification.
constexpr int EVENT_UPDATE_DIAGRAM_BADGES = 52;

// Resolves a link to its library block and then either refills the block in place or puts a copy
// in its position. InstantiateReferenceBlock chases the reference and picks the path; a type
// mismatch sends even an in-place link to the copy path. There the copy passes through a temporary
// graph into the target graph, takes over values, link data, mask, connections and handle, and the
// old block is removed last. Until the copy is accepted a failure returns at once with the old
// block current; after that, diagnostics are collected and the work goes on. Scope objects hold
// the temporary state (flags, port part, mask chain), so early returns and exceptions restore it.
void gather(vnsvDiagnosticImpl*& all, vnsvDiagnosticImpl* d)
{
    if (d != nullptr) {
        vnsvConcatenateDiagnosticsNoCheck(all, d, false);
    }
}

VNRootBD* diagramOf(const VNBlock* block)
{
    return VNRootBlockPlatformInfo::getGrBlockDiagram(block);
}

// Both the block type and the dynamic cast must agree; null or any other block gives null, which
// callers use as the test for having an inner graph.
SubsystemBlock* asSubsystem(VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<SubsystemBlock*>(block) : nullptr;
}

vnGraph* subsystemGraphOf(VNBlock* block)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
}

void resetPromoted(VNBlock* block)
{
    // The mask is handed out as const, hence the cast; an unmasked block is left alone.
    if (VNMaskInterface* mask = const_cast<VNMaskInterface*>(block->getGrMask())) {
        mask->resetPromotedParameters();
    }
}

// Puts the mask (taken over) on top of the block's present mask and resets its promoted parameters.
// An unmasked block takes the mask with the chain it brings.
void putMaskOnTop(VNBlock* block, std::unique_ptr<VNMaskInterface> mask)
{
    if (mask == nullptr) {
        return;
    }
    // The present mask is hung below the incoming one before setGrMask; set directly, the new mask
    // would leave the present one out of the chain.
    if (block->getGrMask() != nullptr) {
        mask->setBaseMask(block->releaseGrMask());
    }
    block->setGrMask(std::move(mask));
    resetPromoted(block);
}

// Takes the innermost mask of the block's chain out of the chain and makes it the block's mask for
// the scope; the chain is put back together as it was when the scope goes.
class InnermostMaskScope {
public:
    explicit InnermostMaskScope(VNBlock* block) : mBlock(block)
    {
        // With no mask, or just one, the innermost mask is already the block's mask: mTop stays
        // null and the destructor does nothing.
        VNMaskInterface* top = const_cast<VNMaskInterface*>(block->getGrMask());
        if (top == nullptr || top->getBaseMask() == nullptr) {
            return;
        }
        // Stops at the mask whose base has no base of its own. For a chain A over B over C,
        // mParent moves from A to B; then A is kept in mTop and C becomes the block's mask. For A
        // over C the loop body never runs and mParent is A.
        mParent = top;
        while (mParent->getBaseMaskForUpdate()->getBaseMask() != nullptr) {
            mParent = mParent->getBaseMaskForUpdate();
        }
        mTop = block->releaseGrMask();
        block->setGrMask(mParent->releaseBaseMask());
    }
    ~InnermostMaskScope()
    {
        if (mTop != nullptr) {
            // The innermost mask is released from the block and hung back below mParent first;
            // only then does the old top return, which restores A over B over C.
            mParent->setBaseMask(mBlock->releaseGrMask());
            mBlock->setGrMask(std::move(mTop));
        }
    }
    InnermostMaskScope(const InnermostMaskScope&) = delete;
    InnermostMaskScope& operator=(const InnermostMaskScope&) = delete;

private:
    VNBlock* mBlock;
    // Not owned: points into the chain that mTop holds, so it is usable only while mTop keeps that
    // chain.
    VNMaskInterface* mParent = nullptr;
    std::unique_ptr<VNMaskInterface> mTop;
};

// Clears the graph flag and sets the copying-I/O flag for the time of the copy; both are put back
// on every way out.
class CopyFlagsScope {
public:
    CopyFlagsScope(vnGraph* graph, bool copyingIO) : mGraph(graph)
    {
        // The copying-I/O flag is static in ReferenceBlock, not tied to a graph. Saving the
        // earlier value lets a nested copy hand it back to the outer one, and it is handled even
        // when the graph is null.
        mSavedCopyingIO = ReferenceBlock::IsCopyingIOBlockFromLibrary();
        ReferenceBlock::setCopyingIOBlockFromLibrary(copyingIO);
        if (mGraph != nullptr) {
            mSavedFlags = mGraph->getFlagByte();
            mGraph->setFlagByte(static_cast<std::uint8_t>(mSavedFlags & ~GRAPH_FLAG_CLEARED_DURING_COPY));
        }
    }
    ~CopyFlagsScope()
    {
        if (mGraph != nullptr) {
            // The byte is read afresh and only the one bit comes from the saved value, so changes
            // the copy made to the other flags survive.
            const std::uint8_t now = mGraph->getFlagByte();
            mGraph->setFlagByte(static_cast<std::uint8_t>((now & ~GRAPH_FLAG_CLEARED_DURING_COPY) |
                                                          (mSavedFlags & GRAPH_FLAG_CLEARED_DURING_COPY)));
        }
        ReferenceBlock::setCopyingIOBlockFromLibrary(mSavedCopyingIO);
    }
    CopyFlagsScope(const CopyFlagsScope&) = delete;
    CopyFlagsScope& operator=(const CopyFlagsScope&) = delete;

private:
    vnGraph* mGraph;
    std::uint8_t mSavedFlags = 0;
    bool mSavedCopyingIO = false;
};

// A copy that entered the graph but does not replace the block after all: it leaves the graph again
// and is discarded, so that the old block stays the one in the diagram.
void discardPlacedCopy(VNBlock* copy)
{
    if (copy == nullptr) {
        return;
    }
    // The caller already has a diagnostic to return, so one from this removal is dropped.
    vnsvDiscardDiagnostic(VNGrUtil::GraphRemoveObject(copy));
    VnGrClasses::GetVNContext().discardCopy(copy);
}

} // namespace

// ---- the port part of a replaced interface block --------------------------------------------------

ReferenceBlockInternal::PortPartRemoval::PortPartRemoval(VNBlock* block)
{
    // Leaves mBlock null, which turns the destructor into a no-op.
    if (!vn::sysarch::dataModelFeatIsOn() || !vn::interfaceModel::PortInterfaceModifier::isInterfaceBlock(block)) {
        return;
    }
    // Kept because the destructor needs the graph to add the part back.
    mGraph = block->getGraph();
    const auto removed = vn::interfaceModel::PortInterfaceModifier::removePart(block, false);
    // A port that went with the block is put back at its place; one that stayed is joined again.
    mNumber = removed.second > 0 ? removed.first + 1 : 0;
    mBlock = block;
}

// Runs the undo on every exit that did not reach commit, including an exception passing through
// the caller.
ReferenceBlockInternal::PortPartRemoval::~PortPartRemoval()
{
    if (mBlock == nullptr) {
        return;
    }
    // An exception must not leave a destructor, least of all during unwinding, so a failure to add
    // the part back becomes a warning.
    try {
        vn::interfaceModel::PortInterfaceModifier::addPart(mGraph, mBlock, false);
        const auto* port = dynamic_cast<const NumberedPortBlock*>(mBlock);
        // addPart may give the port another number. If it sat at index 2, mNumber is 3, and a port
        // that came back as 5 is renumbered to 3. With mNumber 0 no port was removed and the
        // number stays.
        if (port != nullptr && mNumber > 0 && port->getPortNumber() != mNumber) {
            vn::interfaceModel::PortInterfaceModifier::renumberPort(mGraph, mBlock->getBlockInterfaceElementType(),
                                                                    port->getPortNumber(), mNumber, false);
        }
    } catch (const fl::except::IException& failure) {
        vnsvReportAsWarning(vnsvCreateDiagnosticFromIException(failure, false));
    }
}

// ---- instantiation ------------------------------------------------------------------------------

void ReferenceBlockInternal::InstantiateReferenceBlock(VNBlock* block, VNBlock** newBlock, bool& replaced,
                                                       BlockMTimeType& time, bool strict)
{
    *newBlock = block;
    // Covers the whole call, so changes made on either path leave the diagram's dirty flag as it
    // was found.
    const PreserveBlockDiagramDirtyFlag keepDirty(diagramOf(block));
    // Checked before the chase and before anything on the block changes.
    if (vnsvDiagnosticImpl* d = CheckForMorphingBlock(block)) {
        vnsvThrowIExceptionFromDiagnostic(d);
    }
    VNBlock* lib = nullptr;
    try {
        lib = ReferenceBlock::ChaseReferenceToBlock(block, &time, strict, true);
    } catch (const fl::except::IException&) {
        // Records the failure on the link and rethrows the same exception; a later successful
        // instantiation clears the flag on either path.
        getBlockLinkInfo(block, true)->failedToResolve = true;
        throw;
    }
    if (lib == nullptr) {
        return; // a pending reference whose times already match: nothing to do
    }
    if (block->getGrIsInPlaceLink()) {
        if (block->getBlockType() == lib->getBlockType()) {
            // The mask comes off before the refill, so library values are not written through it.
            // Ownership then passes by raw pointer to InstantiateLinkedBlockInPlace, which also
            // accepts null.
            std::unique_ptr<VNMaskInterface> mask = block->releaseGrMask();
            if (mask != nullptr) {
                mask->notifyDetached();
            }
            if (vnsvDiagnosticImpl* d = InstantiateLinkedBlockInPlace(block, mask.release(), lib, newBlock)) {
                vnsvThrowIExceptionFromDiagnostic(d);
            }
            return;
        }
        // Reached when the library block has another type, so the block cannot be refilled and
        // must be replaced. An empty reference is first filled with the library block's path, so
        // that the link has a target before the copy is made.
        if (getGrIsEmptyReferenceBlock(block)) {
            block->setGrReferenceBlock(VnGrClasses::GetVNContext().getLibraryBlockFullPath(lib));
            if (vnsvDiagnosticImpl* d = setGrLibraryBlock(block, u"")) {
                vnsvThrowIExceptionFromDiagnostic(d);
            }
        }
    }
    if (vnsvDiagnosticImpl* d = InstantiateReferenceBlockFromLibraryBlock(block, lib, newBlock, &replaced)) {
        vnsvThrowIExceptionFromDiagnostic(d);
    }
}

// Every step runs even when an earlier one gave a diagnostic; the results are joined in all. The
// properties, dialog values and mask values come first, then the instance mask goes back on top,
// then the link record is brought up to date.
vnsvDiagnosticImpl* ReferenceBlockInternal::InstantiateLinkedBlockInPlace(VNBlock* block, VNMaskInterface* mask,
                                                                          VNBlock* lib, VNBlock** newBlock)
{
    // Takes ownership at once, so the mask is freed if a step throws before it is back on the
    // block.
    std::unique_ptr<VNMaskInterface> detached(mask);
    const PreserveBlockDiagramDirtyFlag keepDirty(diagramOf(block));
    vnsvDiagnosticImpl* all = nullptr;
    gather(all, CloneBlockPropertiesFromLibOrRefBlock(block, lib, IN_PLACE_LINK));
    gather(all, CloneDialogValuesFromLibBlock(block, lib));
    gather(all, CloneMaskValuesFromLibBlock(block, lib));
    putMaskOnTop(block, std::move(detached));
    {
        const BlockInCallback inCallback(block);
        // The mask is evaluated again only for these blocks, after the instance mask is back, with
        // the block marked as in a callback; the resulting diagnostic is discarded.
        if (getGrIsMaskSelfModifiable(block) || BlockIsQuillan(block)) {
            vnsvDiscardDiagnostic(VnGrClasses::GetVNContext().initMask(block));
        }
    }
    gather(all, ClonePortCallbackPropertiesFromLibBlock(block, lib));
    LinkInfo* info = getBlockLinkInfo(block, true);
    // The instance data is dropped only after the clone steps have run and the mask is back on the
    // block.
    info->freeGrInstanceData();
    info->failedToResolve = false;
    if (getGrIsEmptyReferenceBlock(block)) {
        block->setGrReferenceBlock(VnGrClasses::GetVNContext().getLibraryBlockFullPath(lib));
        gather(all, setGrLibraryBlock(block, u""));
    }
    // May be null: the lock setting then becomes false.
    const VNRootBD* library = diagramOf(lib);
    info->builtInLibrary = !BlockIsUserLink(block);
    setGrLibraryVersion(block, vnConfigManager::getRevision(library));
    setGrIsLockedLink(block, library != nullptr && library->getLockLinks());
    ReferenceBlock::setSourceLibraryInfo(block, VNRootBDAPI::getLibraryInfo(library, -1), -1);
    info->protectionState = Vantric::ProtectedLibrary::getProtectionState(library);
    vnplugin::RunUpdateDiagramBadgesNotifySignals(EVENT_UPDATE_DIAGRAM_BADGES, block->getHandle());
    *newBlock = block;
    return all;
}

// The old block must stay intact until removeReplacedBlock, because nearly every step after the
// copy still reads from it. replaced is written only near the end, so a failed copy leaves it
// untouched.
vnsvDiagnosticImpl* ReferenceBlockInternal::InstantiateReferenceBlockFromLibraryBlock(VNBlock* block, VNBlock* lib,
                                                                                      VNBlock** newBlock, bool* replaced)
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    vnGraph* graph = block->getGraph();
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    // Opened on the graph that contains the owner of the block's graph; null when there is no
    // graph or no owner.
    const TransactionWrapper transaction(owner == nullptr ? nullptr : owner->getGraph());

    VNBlock* copy = nullptr;
    std::optional<BlockBeingUpdated> updating;
    {
        // Takes the old port part out before the copy enters, so the copy can claim the port. The
        // scope reaches to commit, and each return before that puts the part back.
        PortPartRemoval portPart(block);
        vnsvDiagnosticImpl* d = nullptr;
        {
            // The inner braces end the flag changes right after the copy, before any other step
            // runs.
            const CopyFlagsScope flags(graph, lib->getGrIsIO());
            d = LibraryBlockCopyToGraph(lib, graph, vnsvString(block->getName()), 0, 0, 0, COPY_FROM_LIBRARY, &copy);
        }
        if (d != nullptr) {
            *newBlock = block;
            return d;
        }
        *newBlock = copy;
        // A copy that is no link itself, but sits below a linked block, becomes an implicit link
        // of that parent, and so does its content. Without a linked parent nothing is marked.
        if (!getGrIsBlockLinked(copy)) {
            if (VNBlock* parent = FindNearestLinkedParent(copy)) {
                VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(copy, parent);
                CreateImplicitLinksInBlock(copy);
            }
        }
        updating.emplace(copy);
        // This call reaches the blocks inside the subsystem but not the copy itself, hence the
        // separate reset after it.
        if (vnGraph* inner = subsystemGraphOf(copy)) {
            ReferenceBlock::ResetPromotedParametersForMaskedSubsystemBlocks(inner);
        }
        resetPromoted(copy);
        // The copy must be out of the graph before the return, since portPart's destructor then
        // adds the old block's part back to the same graph.
        if (vnsvDiagnosticImpl* moved = MoveIOBlockToIOSetIfNeeded(block, copy, graph)) {
            // The copy does not take the block's place: it goes, and the old block stays current.
            discardPlacedCopy(copy);
            *newBlock = block;
            return moved;
        }
        portPart.commit();
    }

    // LibraryBlockCopyToGraph named no predecessor for the copy; here the old block is entered as
    // the one it replaces. There is no early return from here on.
    engine.noteBlockReplaces(copy, block);
    vnsvDiagnosticImpl* all = nullptr;
    bool maskNeedsInit = false;
    gather(all, CloneBlockPropertiesFromLibOrRefBlock(copy, block, REPLACEMENT));
    gather(all, CloneDialogValuesFromRefBlockHelper(block, copy).clone(maskNeedsInit));

    // The entries are copied into a vector before the old block's list is cleared below, and
    // applied once only the copy holds them. A null list gives an empty vector.
    VNRootBlockPlatformInfo::setGrLinkData(copy, [&] {
        const int n = VNRootBlockPlatformInfo::getGrNumLinkData(block);
        const VNRootBlockPlatformInfo::LinkData* data = VNRootBlockPlatformInfo::getGrLinkData(block);
        return data == nullptr ? std::vector<VNRootBlockPlatformInfo::LinkData>()
                               : std::vector<VNRootBlockPlatformInfo::LinkData>(data, data + n);
    }());
    VNRootBlockPlatformInfo::setGrLinkData(block, {});
    ApplyLinkData(copy, nullptr);

    // Only the outermost mask moves. With T over B on the old block and L on the copy, the copy
    // ends with T over L and the old block keeps B; an unmasked copy gets T alone.
    if (block->getGrMask() != nullptr) {
        std::unique_ptr<VNMaskInterface> top = block->releaseGrMask();
        std::unique_ptr<VNMaskInterface> base = top->releaseBaseMask();
        putMaskOnTop(copy, std::move(top));
        block->setGrMask(std::move(base));
    }

    {
        const BlockInCallback inCallback(block);
        // maskNeedsInit comes from the dialog-value clone above. The old location is set again
        // after the evaluation, through the block's methods object when it has one.
        if (getGrIsMaskSelfModifiable(copy) || BlockIsQuillan(copy) || maskNeedsInit) {
            vnsvDiscardDiagnostic(engine.initMask(copy));
            if (const auto& methods = copy->getDAMethods()) {
                methods->setLocation(block->getGrLocation());
            } else {
                copy->setGrLocation(block->getGrLocation());
            }
        }
    }

    gather(all, ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(copy, block));
    // Follows the connection update; the events fired further down therefore go out for a copy
    // that already carries the old block's handle.
    SwapBlockHandlesAndQBIs(copy, block);

    if (LinkInfo* info = getBlockLinkInfo(copy, false)) {
        info->failedToResolve = false;
    }
    // Listeners get both blocks, so this has to come before the old block is removed.
    if (graph != nullptr) {
        graph->informActiveListenersAboutBlockUpdate(block, copy);
    }
    // Last use of the old block: nothing below may touch it.
    gather(all, engine.removeReplacedBlock(block, copy));

    vnlinks::fireBlockLinkEvent(copy, VN_EVENT_BLOCK_INSTANTIATED);
    vnlinks::fireBlockInstantiated(copy, VN_EVENT_BLOCK_INSTANTIATION_DONE);
    {
        // The initialisation sees the innermost mask as the block's mask; the braces put the full
        // chain back before the I/O blocks are updated.
        const InnermostMaskScope innermost(copy);
        vnsvReportAsWarning(engine.initAfterInstantiation(copy));
    }
    if (replaced != nullptr) {
        *replaced = true;
    }
    // For an I/O copy that is a subsystem, the I/O blocks inside it are updated as well.
    if (copy->getGrIsIO()) {
        if (vnGraph* inner = subsystemGraphOf(copy)) {
            for (VNBlock* b : vngg::blocksOf(inner, 1)) {
                if (b->getGrIsIO()) {
                    gather(all, engine.updateIOBlock(b));
                }
            }
        }
    }
    return all;
}

// Copies into the temporary graph, takes the copy out again and only then adds it to the target
// graph, so a failed copy does not reach the target. newBlock is written on success alone.
vnsvDiagnosticImpl* ReferenceBlockInternal::LibraryBlockCopyToGraph(VNBlock* lib, vnGraph* graph, const vnsvString& name,
                                                                    unsigned a, int b, int c, CopyRefOption option,
                                                                    VNBlock** newBlock)
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const GcbRestorer restoreCurrentBlock;
    const int opt = GetBlockCreateOptFromBd(graph == nullptr ? nullptr : graph->getBlockDiagram());
    StateAccessorBundleCopyMgr bundle(graph);
    const BundleCopyScope clearMaps(bundle);

    VNBlock* copy = nullptr;
    {
        // Limited to the copy call: the notification scope ends before the copy is moved between
        // graphs.
        const PortInterface::NotifyCopy notify(lib->getGraph(), PortInterface::UniquificationOption::KeepNames);
        if (vnsvDiagnosticImpl* d = engine.copyBlockIntoGraph(lib, VNGrUtil::getTemporaryGraph(), name.ustring(),
                                                              static_cast<int>(a), b, c, static_cast<int>(option),
                                                              opt, &copy)) {
            return d;
        }
    }
    // No diagnostic and no copy is still a failure, since the steps below need a block.
    if (copy == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("LibraryBlockCopyToGraph"), "");
    }
    if (vnsvDiagnosticImpl* d = VNGrUtil::GraphRemoveObject(copy)) {
        engine.discardCopy(copy);
        return d;
    }
    // The predecessor and origin are recorded while the copy is in no graph, before it enters the
    // target.
    engine.noteBlockReplaces(copy, nullptr);
    engine.recordCopyOrigin(copy, lib);
    if (vnsvDiagnosticImpl* d = VNGrUtil::GraphAddObject(graph, copy, 2)) {
        engine.discardCopy(copy);
        return d;
    }
    // Runs only once the copy is in its final graph; on failures the maps are just cleared by
    // clearMaps.
    bundle.doPostBundleCopy();
    *newBlock = copy;
    return nullptr;
}

vnsvDiagnosticImpl* ReferenceBlockInternal::MoveIOBlockToIOSetIfNeeded(const VNBlock* old, VNBlock* replacement,
                                                                      vnGraph* graph)
{
    // Nothing to do when the old block has no I/O type or the new one has its own: old 2 and new 0
    // gives 2, old 2 and new 3 keeps 3.
    if (old == nullptr || replacement == nullptr || old->getGrIOType() == 0 || replacement->getGrIOType() != 0) {
        return nullptr;
    }
    replacement->setGrIOType(old->getGrIOType());
    // With a null graph the type is still carried over, but the block is not filed in a set.
    if (graph != nullptr && vnuBlockBelongsInIOSet(replacement, graph)) {
        return graph->addBlockToIOSet_internal(replacement);
    }
    return nullptr;
}

// ---- promoted parameters ------------------------------------------------------------------------

void ReferenceBlock::ResetPromotedParametersForMaskedSubsystemBlocks(vnGraph* graph)
{
    // Calls itself through ResetPromotedParametersForABlock, so nested subsystems are covered to
    // their full depth.
    for (VNBlock* block : vngg::blocksOf(graph, 1)) {
        ResetPromotedParametersForABlock(block);
    }
}

void ReferenceBlock::ResetPromotedParametersForABlock(VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    // The content is reset before the block's own mask; a block that is no subsystem goes straight
    // to its mask.
    if (vnGraph* inner = subsystemGraphOf(block)) {
        ResetPromotedParametersForMaskedSubsystemBlocks(inner);
    }
    resetPromoted(block);
}

VN_FILE_STATICS();
