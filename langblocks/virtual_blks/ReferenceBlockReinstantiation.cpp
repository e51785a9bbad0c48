// Reinstantiation and uninstantiation of linked blocks: a stale linked block is replaced by a fresh
// copy of its library block, and a linked block whose library cannot be reached by a Reference block
// that remembers the reference. The instance (values, link data, the mask on the link, lines, handle,
// user data) moves to the new block; the engine then removes the old one.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/state_rw/StateAccessorBundleCopyMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ApplyLinkData.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogType.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/diagramgraph/BlockInCallback.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Joins a diagnostic that has items onto the gathered ones; an empty one is released. Whether it had
// items.
bool gather(vnsvDiagnosticImpl*& all, vnsvDiagnosticImpl* d)
{
    if (vnsvGetNumItemsInDiagnostic(d) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(all, d, false);
        return true;
    }
    vnsvDiscardDiagnostic(d);
    return false;
}

// The top mask of a mask-on-link block, taken off (the block keeps the mask it lay on); null for
// any other block.
std::unique_ptr<VNMaskInterface> detachTopMaskOfLink(VNBlock* block)
{
    if (!VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(block) || block->getGrMask() == nullptr) {
        return nullptr;
    }
    std::unique_ptr<VNMaskInterface> top = block->releaseGrMask();
    block->setGrMask(top->releaseBaseMask());
    return top;
}

// Puts a detached top mask back where it was, on the block's present mask (no promoted-parameter
// reset: nothing changed for it).
void restoreTopMask(VNBlock* block, std::unique_ptr<VNMaskInterface> top)
{
    if (top == nullptr) {
        return;
    }
    top->setBaseMask(block->releaseGrMask());
    block->setGrMask(std::move(top));
}

// A copy that entered the old block's graph but has not yet taken the old block's place: unless
// committed, the copy leaves the graph and is discarded, and the old block gets its top mask back,
// so that a stop (or an exception) leaves the old block current and alone.
class PlacedCopy {
public:
    PlacedCopy(VNBlock* old, std::unique_ptr<VNMaskInterface>& top, VNBlock** newBlock) noexcept
        : mOld(old), mTop(top), mNewBlock(newBlock)
    {}
    ~PlacedCopy()
    {
        if (mCommitted) {
            return;
        }
        if (mCopy != nullptr) {
            if (mLinkDataMoved) {
                ReferenceBlockInternal::TransferLinkData(mOld, mCopy);
            }
            vnsvDiscardDiagnostic(VNGrUtil::GraphRemoveObject(mCopy));
            VnGrClasses::GetVNContext().discardCopy(mCopy);
        }
        restoreTopMask(mOld, std::move(mTop));
        if (mNewBlock != nullptr) {
            *mNewBlock = mOld;
        }
    }
    PlacedCopy(const PlacedCopy&) = delete;
    PlacedCopy& operator=(const PlacedCopy&) = delete;

    void placed(VNBlock* copy) noexcept { mCopy = copy; }
    // The old block's link data now lies on the copy: it goes back with a rollback.
    void linkDataMoved() noexcept { mLinkDataMoved = true; }
    void commit() noexcept { mCommitted = true; }

private:
    VNBlock* mOld;
    std::unique_ptr<VNMaskInterface>& mTop;
    VNBlock** mNewBlock;
    VNBlock* mCopy = nullptr;
    bool mLinkDataMoved = false;
    bool mCommitted = false;
};

bool isSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

// Whether the graph is shown in an editor window: not kept hidden and with a window.
bool hasShownWindow(const vnGraph* graph)
{
    return graph != nullptr && !graph->getHidden() && graph->getWindow() != nullptr;
}

// Puts the copy where the old block stands (its graphical methods and its record).
void placeAt(VNBlock* copy, const VNBlock* old)
{
    copy->setGrLocation(old->getGrLocation());
    if (const auto& methods = copy->getDAMethods()) {
        methods->setLocation(old->getGrLocation());
    }
}

} // namespace

vnsvDiagnosticImpl* ReferenceBlockInternal::ReinstantiateLinkedBlock(VNBlock* old, VNBlock* lib, VNBlock** newBlock,
                                                                     bool* replaced)
{
    if (newBlock != nullptr) {
        *newBlock = old;
    }
    if (old == nullptr || lib == nullptr) {
        return nullptr;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    vnGraph* graph = old->getGraph();
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(old);
    PreserveBlockDiagramDirtyFlag dirty(diagram);
    dirty.enable();
    TransactionWrapper transaction(graph);
    vnsvDiagnosticImpl* all = nullptr;

    if (const auto& methods = old->getDAMethods()) {
        methods->invalidate();
    }
    std::unique_ptr<VNMaskInterface> top = detachTopMaskOfLink(old);

    if (old->getGrIsInPlaceLink() && old->getBlockType() == lib->getBlockType()) {
        return InstantiateLinkedBlockInPlace(old, top.release(), lib, newBlock);
    }

    std::vector<std::u16string> savedFirst;
    std::vector<std::u16string> savedSecond;
    if (gather(all, engine.saveDiagramState(diagram, savedFirst, savedSecond))) {
        restoreTopMask(old, std::move(top));
        return all;
    }

    PortPartRemoval portPart(old);
    PlacedCopy guard(old, top, newBlock);
    VNBlock* copy = nullptr;
    if (gather(all, LibraryBlockCopyToGraph(lib, graph, vnsvString(old->getName()), 0, 0, 0, COPY_FROM_LIBRARY, &copy)) ||
        copy == nullptr) {
        return all;
    }
    guard.placed(copy);
    if (newBlock != nullptr) {
        *newBlock = copy;
    }

    copy->setGrUpdateInProgress(true);
    if (isSubsystem(copy)) {
        ReferenceBlock::ResetPromotedParametersForMaskedSubsystemBlocks(copy->getOwnedGraph());
    }
    if (VNMaskInterface* mask = const_cast<VNMaskInterface*>(copy->getGrMask())) {
        mask->resetPromotedParameters();
    }
    if (gather(all, MoveIOBlockToIOSetIfNeeded(old, copy, graph))) {
        return all;
    }

    gather(all, CloneBlockPropertiesFromLibOrRefBlock(copy, old, REPLACEMENT));
    getBlockLinkInfo(copy, true)->oldLinkMode = getGrOldLinkMode(old);
    gather(all, CloneDialogValuesFromNonRefSrcToNonRefDst(copy, old));

    if (SubsystemBlock::IsConfigurableSubsystemInstance(copy) && SubsystemBlock::IsConfigurableSubsystemInstance(old)) {
        const auto* oldSubsystem = dynamic_cast<const SubsystemBlock*>(old);
        const std::u16string choice = oldSubsystem == nullptr ? std::u16string() : oldSubsystem->getChoiceUnicode();
        if (gather(all, engine.selectConfigurableChoice(copy, choice))) {
            return all;
        }
        TransferLinkData(copy, old);
        guard.linkDataMoved();
        try {
            ApplyLinkData(copy, nullptr);
        } catch (const fl::except::IException& failure) {
            gather(all, vnsvCreateDiagnosticFromIException(failure, false));
        }
        vnsvClearLastError();
    } else {
        TransferLinkData(copy, old);
        guard.linkDataMoved();
        ApplyLinkData(copy, nullptr);
    }

    if (top != nullptr) {
        ReferenceBlock::ApplyTopMask(copy, top.release());
    }

    {
        BlockInCallback inCallback(old);
        engine.noteBlockReplaces(copy, old);
        if (getGrIsMaskSelfModifiable(copy) || BlockIsQuillan(copy)) {
            vnsvDiscardDiagnostic(engine.initMask(copy));
            placeAt(copy, old);
        }
    }

    VNBlock* eventBlock = old;
    vnlinks::fireBlockLinkEvent(eventBlock, VN_EVENT_BLOCK_UNINSTANTIATED);

    gather(all, ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(copy, old));
    SwapBlockHandlesAndQBIs(copy, old);
    // The copy now stands for the old block (its handle, lines and user data): it stays.
    guard.commit();
    portPart.commit();

    // A window that cannot be opened again does not undo the replacement: the old block still goes
    // and the diagram's state is restored; the failure is returned with the rest.
    if (isSubsystem(old) && isSubsystem(copy) && hasShownWindow(old->getOwnedGraph()) &&
        old->getOwnedGraph()->getVisible()) {
        gather(all, engine.openGraphWindow(copy->getOwnedGraph()));
    }
    if (graph != nullptr && hasShownWindow(graph) && wm_GetCurrentEdit(graph->getWindow()) == old) {
        wm_SetCurrentEdit(graph->getWindow(), copy);
    }

    eventBlock = copy;
    vnlinks::fireBlockLinkEvent(eventBlock, VN_EVENT_BLOCK_INSTANTIATED);
    if (replaced != nullptr) {
        *replaced = true;
    }
    if (isSubsystem(old)) {
        ReferenceBlock::callDeleteCallbackOfScopeBlocks(old->getOwnedGraph());
    }
    if (graph != nullptr) {
        graph->informActiveListenersAboutBlockUpdate(old, copy);
    }
    gather(all, engine.removeReplacedBlock(old, copy));

    if (!gather(all, engine.restoreDiagramState(diagram, savedFirst, savedSecond))) {
        if (isSubsystem(copy)) {
            std::set<StateAccessorBlock*> accessors;
            StateAccessorBundleCopyMgr::getStateAccBlksForOwnersInsideGraph(copy->getOwnedGraph(), accessors);
            StateAccessorBundleCopyMgr::doPostUpdateReference(accessors);
        }
        if (copy->getGrIsIO()) {
            gather(all, engine.updateIOBlock(copy));
        }
    }
    return all;
}

vnsvDiagnosticImpl* ReferenceBlockInternal::UninstantiateReferenceBlock(VNBlock* old, VNBlock** newBlock, bool* replaced)
{
    if (newBlock != nullptr) {
        *newBlock = old;
    }
    if (old == nullptr) {
        return nullptr;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    vnGraph* graph = old->getGraph();
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(old);
    PreserveBlockDiagramDirtyFlag dirty(diagram);
    dirty.enable();
    vnsvDiagnosticImpl* all = nullptr;

    std::unique_ptr<VNMaskInterface> top = detachTopMaskOfLink(old);
    const int opt = GetBlockCreateOptFromBd(diagram);
    const VNBlock* templateBlock = vnBlockRegistry::getDefaultBlock(REFERENCE_BLOCK);
    PortPartRemoval portPart(old);
    PlacedCopy guard(old, top, newBlock);

    VNBlock* ref = nullptr;
    vnsvDiagnosticImpl* copied = engine.copyBlockIntoGraph(templateBlock, graph, old->getName(), 0, 0, 0, 0, opt, &ref);
    if (gather(all, copied) || ref == nullptr) {
        return all;
    }
    guard.placed(ref);

    gather(all, MoveIOBlockToIOSetIfNeeded(old, ref, graph));

    const LinkInfo* info = getBlockLinkInfo(static_cast<const VNBlock*>(old));
    ref->setGrParamValue(ReferenceBlock::PRM_SOURCE_BLOCK,
                         info == nullptr ? std::u16string() : ReferenceBlock::getReferenceString(old));
    ref->setGrParamValue(ReferenceBlock::PRM_SOURCE_TYPE, getBlockDialogTypeStringWithQuillanAndMaskChecks(old));
    ReferenceBlock::setSourceLibraryInfo(ref, ReferenceBlock::getSourceLibraryInfo(old, 0), 0);

    // One input per data input, then one per control-port kind the old block has, in registry
    // order; one output per data output, and one more for a state port.
    InputPortCounts inputs;
    inputs.numInports = old->getGrNumDataInputPorts();
    int numInputs = inputs.numInports;
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        bool has = false;
        for (int i = 0; i < old->getGrNumInputPorts() && !has; ++i) {
            has = old->getGrInputPortUnchecked(i)->getKind() == static_cast<int>(entry->fPortSignalType);
        }
        if (!has) {
            continue;
        }
        ++numInputs;
        switch (entry->fIndex) {
        case CONTROLPORT_ENABLE: inputs.hasEnable = 1; break;
        case CONTROLPORT_TRIGGER: inputs.hasTrigger = 1; break;
        case CONTROLPORT_ACTION: inputs.hasAction = 1; break;
        default: inputs.hasReset = 1; break;
        }
    }
    ref->setGrNumInputPorts(numInputs, &inputs);
    OutputPortCounts_tag outputs;
    outputs.numData = old->getGrNumDataOutputPorts();
    outputs.numState = old->getGrStatePort() != nullptr ? 1 : 0;
    ref->setGrNumOutputPorts(outputs.numData + outputs.numState, &outputs);

    gather(all, CloneBlockPropertiesFromLibOrRefBlock(ref, old, REPLACEMENT));
    gather(all, CloneDialogValuesToRefBlock(ref, old));
    if (top != nullptr) {
        ReferenceBlock::ApplyTopMask(ref, top.release());
    }

    VNBlock* eventBlock = old;
    vnlinks::fireBlockLinkEvent(eventBlock, VN_EVENT_BLOCK_UNINSTANTIATED);
    gather(all, ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(ref, old));
    SwapBlockHandlesAndQBIs(ref, old);
    guard.commit();
    portPart.commit();
    engine.noteBlockReplaces(ref, old);
    if (replaced != nullptr) {
        *replaced = true;
    }
    if (graph != nullptr) {
        graph->informActiveListenersAboutBlockUpdate(ref, old);
    }
    gather(all, engine.removeReplacedBlock(old, ref));
    if (newBlock != nullptr) {
        *newBlock = ref;
    }
    return all;
}

VN_FILE_STATICS();
