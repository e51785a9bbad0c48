/*
 * Carries a change of the port interface over to the diagram: the ports drawn on the parent
 * subsystem, the cached parameters of the port blocks, the block list and open dialogs. The base
 * class handles the parent subsystem and single blocks; the derived class goes from a modeled port
 * to its graph blocks and back. Work on the subsystem's ports is sent to the input side, the
 * output side or nowhere by a tag type derived from the element kind. Once the parent subsystem
 * has taken a change, PortEditScope is told to keep the edit. Interface refreshes and dialog
 * updates are held back while the diagram loads.
 */
#include "langblocks/interface/PortInterfaceVantricHelper.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/NumberedPortCast.hpp"
#include "langblocks/interface/PortBlockEntries.hpp"
#include "langblocks/interface/PortEditScope.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"

namespace vn::interfaceModel {

using mdfcore::interfaceModel::CompositeInportDefinition;
using mdfcore::interfaceModel::CompositeOutportDefinition;
using mdfcore::interfaceModel::Component;
using mdfcore::interfaceModel::PortBlock;
using mdfcore::interfaceModel::PortDefinition;
using mdf::core::Element;

namespace {

// The subsystem block whose contents the graph is; null for a root or scratch graph.
VNBlock* parentSubsystemOf(const vnGraph* graph)
{
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

// Gives a mutable port block from a const one, or null when the block is of another sort; the
// callers here test the result before using it.
NumberedPortBlock* numberedPortBlock(const VNBlock* block)
{
    return numberedPortBlockOf(block);
}

// Takes an int, so that it serves both the compile-time branches and the comparison in
// isBlockConsistent.
constexpr bool isCompositeKind(int kind)
{
    return kind == INTERFACE_ELEMENT_COMPOSITE_INPORT || kind == INTERFACE_ELEMENT_COMPOSITE_OUTPORT;
}

} // namespace

namespace dispatch {

// Port numbers are 1-based while the graph classes count from 0: moving port 3 to place 1 passes 2
// and 0.
template <>
void moveSubsystemPortFromTo<SubsystemInput>(VNBlock* subsystem, int from, int to)
{
    VnGrClasses::GetVNContext().moveSubsystemInputPort(subsystem, from - 1, to - 1);
}

// The same shift from 1-based to 0-based numbers, for the output side.
template <>
void moveSubsystemPortFromTo<SubsystemOutput>(VNBlock* subsystem, int from, int to)
{
    VnGrClasses::GetVNContext().moveSubsystemOutputPort(subsystem, from - 1, to - 1);
}

// Kinds without a place on the subsystem's sides land here, so the callers need no test of their
// own.
template <>
void moveSubsystemPortFromTo<NotSubsystemPort>(VNBlock*, int, int)
{
}

// Unlike the move above, start is already a 0-based position and is passed on as it is.
template <>
void removeSubsystemPorts<SubsystemInput>(VNBlock* subsystem, int start, int count)
{
    subsystem->removeGrInputPorts(start, count);
}

template <>
void removeSubsystemPorts<SubsystemOutput>(VNBlock* subsystem, int start, int count)
{
    subsystem->removeGrOutputPorts(start, count);
}

// Does nothing, for the same reason as the empty move.
template <>
void removeSubsystemPorts<NotSubsystemPort>(VNBlock*, int, int)
{
}

} // namespace dispatch

// ---- helper base ----------------------------------------------------------------------------------

template <class Traits>
bool PortInterfaceVantricHelperBase<Traits>::isShadow(const VNBlock* block) const
{
    return block != nullptr && block->getBlockType() == INPORTSHADOW_BLOCK;
}

// A missing graph, diagram or load record counts as not loading, so in those cases the updates
// that depend on this go ahead.
template <class Traits>
bool PortInterfaceVantricHelperBase<Traits>::isBdBeingLoaded(const vnGraph* graph) const
{
    if (graph == nullptr || graph->getBlockDiagram() == nullptr) {
        return false;
    }
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(graph->getBlockDiagram());
    return record != nullptr && record->isLoading();
}

// The tag type picks the specialisation at compile time; the kind of the subsystem block itself is
// not looked at.
template <class Traits>
void PortInterfaceVantricHelperBase<Traits>::moveSubsystemPortFromTo(VNBlock* subsystem, int from, int to) const
{
    dispatch::moveSubsystemPortFromTo<SubsystemPortSide<Traits>>(subsystem, from, to);
}

template <class Traits>
void PortInterfaceVantricHelperBase<Traits>::removeSubsystemPorts(VNBlock* subsystem, int start, int count) const
{
    dispatch::removeSubsystemPorts<SubsystemPortSide<Traits>>(subsystem, start, count);
}

// Brings the parent subsystem in line after a port changed its number or ports went away. The
// moved port is shifted first and the surplus cut off afterwards, so a removal can be expressed as
// a move to the end followed by a shorter count. Without a parent subsystem only the graph's own
// interface is refreshed.
template <class Traits>
void PortInterfaceVantricHelperBase<Traits>::renumberPortInParentSubsystem(vnGraph* graph, int from, int to,
                                                                           int oldCount, int newCount,
                                                                           bool clearLastCommand) const
{
    if (VNBlock* subsystem = parentSubsystemOf(graph)) {
        // The parent graph's last command is dropped before its ports are touched; the graph that
        // holds the subsystem may be missing, hence the inner test.
        if (clearLastCommand) {
            if (vnGraph* holder = graph->getParentGraph()) {
                holder->setLastCommand(nullptr);
            }
        }
        moveSubsystemPortFromTo(subsystem, from, to);
        // The parent has taken the edit over: it stands, whatever fails from here on.
        PortEditScope::keepCurrent();
        // The surplus sits at the end: going from 5 ports to 3 removes 2 ports starting at
        // position 3, that is the fourth and the fifth.
        if (oldCount > newCount) {
            removeSubsystemPorts(subsystem, newCount, oldCount - newCount);
        }
        VnGrClasses::GetVNContext().subsystemPortsRenumbered(subsystem);
        blk_Invalidate(subsystem);
        // Comes after the move and the removal, so the chart is told about the final port numbers.
        // Null means there is nothing to report; a diagnostic is thrown through the subsystem
        // block and skips the refresh below.
        if (BlockIsChildOfQuillanChart(subsystem)) {
            if (vnsvDiagnosticImpl* diagnostic = vnNotifyQuillanPortNumsChanged(subsystem)) {
                subsystem->ThrowException(diagnostic);
            }
        }
    }
    // Outside the parent branch, because a root graph has an interface to refresh too.
    if (graph != nullptr && !isBdBeingLoaded(graph)) {
        graph->updateGraphicalInterface();
    }
}

// Makes the parent subsystem show as many ports as the graph now has. Blocks that are not numbered
// port blocks change nothing there and return at once.
template <class Traits>
void PortInterfaceVantricHelperBase<Traits>::updateParentSubsystemAfterAddPort(vnGraph* graph, VNBlock* block) const
{
    NumberedPortBlock* port = numberedPortBlock(block);
    if (port == nullptr) {
        return;
    }
    if (VNBlock* subsystem = parentSubsystemOf(graph)) {
        const int shown = port->getNumSubsystemPortsFromBlock(subsystem);
        const int wanted = port->getNumSubsystemPortsFromGraph(graph);
        // A further block of an existing port may need no new port on the subsystem. With 2 shown
        // and 3 wanted the subsystem is brought up to 3; with 3 shown and 3 wanted this step is
        // skipped, and with it the call that keeps the edit.
        if (shown < wanted) {
            VnGrClasses::GetVNContext().bringSubsystemPortsUpTo(block, subsystem, graph, wanted);
            PortEditScope::keepCurrent(); // the parent shows the new port: the edit stands
        }
        // Argument blocks are announced even if the number of ports on the subsystem did not
        // change.
        if constexpr (Traits::mElementType == INTERFACE_ELEMENT_ARG_IN ||
                      Traits::mElementType == INTERFACE_ELEMENT_ARG_OUT) {
            VNGraphicalClasses::getGraphicalClassesContext().notifyArgumentBlock(block, graph);
        }
        blk_Invalidate(subsystem);
    }
    if (graph != nullptr && !isBdBeingLoaded(graph)) {
        graph->updateGraphicalInterface();
    }
}

// The graph is not used, since the block files itself; blocks of other sorts are ignored.
template <class Traits>
void PortInterfaceVantricHelperBase<Traits>::updateBlockInBlockList(vnGraph*, VNBlock* block) const
{
    if (NumberedPortBlock* port = numberedPortBlock(block)) {
        port->updateBlockInBlockList();
    }
}

template <class Traits>
void PortInterfaceVantricHelperBase<Traits>::redrawParentSubsystem(vnGraph* graph) const
{
    if (VNBlock* subsystem = parentSubsystemOf(graph)) {
        blk_Invalidate(subsystem);
    }
}

// ---- helper ---------------------------------------------------------------------------------------

template <class Traits>
mdfcore::interfaceModel::PortBlock PortInterfaceVantricHelper<Traits>::getModeledBlock(const VNBlock* block) const
{
    if (const NumberedPortBlock* port = numberedPortBlock(block)) {
        return port->getModeledBlock();
    }
    if (const auto* subref = dynamic_cast<const PortSubref*>(block)) {
        return subref->getModeledBlock();
    }
    return PortBlock();
}

// Binds the block to the port block, or unbinds it when the handle is empty.
template <class Traits>
void PortInterfaceVantricHelper<Traits>::setModeledBlock(VNBlock* block, const PortBlock& portBlock) const
{
    // Has to come before the change, while the block still holds its old binding.
    PortEditScope::noteBinding(block);
    if (NumberedPortBlock* port = numberedPortBlock(block)) {
        port->setModeledBlock(portBlock);
    } else if (auto* subref = dynamic_cast<PortSubref*>(block)) {
        subref->setModeledBlock(portBlock);
    }
}

// Destroys the modeled side only and does nothing for an unbound block. The binding stored in the
// graph block is not changed here; that is the task of setModeledBlock.
template <class Traits>
void PortInterfaceVantricHelper<Traits>::destroyPortBlock(VNBlock* block) const
{
    if (const PortBlock modeled = getModeledBlock(block); modeled.isValid()) {
        modeled->destroyRecursively(true);
    }
}

template <class Traits>
bool PortInterfaceVantricHelper<Traits>::isInScratch(const vnGraph* graph) const
{
    // A copy buffer has no root graph of a diagram: the top of its chain of graphs is a scratch graph.
    const vnGraph* root = graph == nullptr ? nullptr : graph->getRootGraph();
    // A null graph and a graph without a root both count as scratch.
    return root == nullptr || root->isScratch();
}

namespace {

// The graph blocks of a port's port blocks, in index order, read from the store's entries (no
// handle per block). Refreshing a block's caches or its place in the graph does not touch the map.
template <class F>
void forEachBlockOfPort(const PortDefinition::Impl& port, F&& f)
{
    // The loop runs over the store's own entries, so f must not add or remove port blocks of this
    // port; that would change the collection under the loop.
    for (const auto& entry : portBlockEntries(port)) {
        f(static_cast<const PortBlock::Impl*>(entry.second)->getVNBlock());
    }
}

void updateCachesOfPort(const PortDefinition::Impl& port)
{
    forEachBlockOfPort(port, [](VNBlock* graphBlock) {
        if (NumberedPortBlock* block = numberedPortBlock(graphBlock)) {
            block->updateParamCaches();
        }
    });
}

// Climbs from the port to the component that contains it. The class is tested before the
// static_cast; a port without a container, or inside something else, gives null.
vnGraph* graphOfPort(const PortDefinition::Impl& port)
{
    const Element container = port.getContainer();
    const auto* owner = container.isValid() && mdf::core::isInstanceOf(container.get(), Component::metaClass())
                            ? static_cast<const Component::Impl*>(container.get())
                            : nullptr;
    return owner == nullptr ? nullptr : owner->getVnGraph();
}

// Tests the raw element, so the walk over shifted ports needs no new handle for each port.
bool isCompositePort(const mdf::core::ElementImpl* port)
{
    return mdf::core::isInstanceOf(port, CompositeInportDefinition::metaClass()) ||
           mdf::core::isInstanceOf(port, CompositeOutportDefinition::metaClass());
}

} // namespace

template <class Traits>
void PortInterfaceVantricHelper<Traits>::updateBlocksAssociatedWithPort(const PortDefinition& port) const
{
    if (!port.isValid()) {
        return;
    }
    updateCachesOfPort(*port.get());
}

// Refiles the blocks only. Their cached numbers come from updateBlocksAssociatedWithPort, which
// updateShiftedPorts calls first.
template <class Traits>
void PortInterfaceVantricHelper<Traits>::updateBlocksOfPortInBlockList(const PortDefinition& port) const
{
    if (!port.isValid()) {
        return;
    }
    vnGraph* graph = graphOfPort(*port.get());
    // The this-> is required: the method belongs to a base class that depends on Traits, where an
    // unqualified name would not be looked up.
    forEachBlockOfPort(*port.get(), [&](VNBlock* block) { this->updateBlockInBlockList(graph, block); });
}

// Refreshes the blocks of all ports whose number changed, in two passes. The first updates the
// cached parameters and the dialogs, the second files the blocks in the block list anew. So the
// shifted ports and the moved one have their new numbers in the caches before this method refiles
// any of their blocks.
template <class Traits>
void PortInterfaceVantricHelper<Traits>::updateShiftedPorts(const vnGraph* graph,
                                                            const std::vector<mdf::core::ElementImpl*>& shifted,
                                                            const PortDefinition& moved) const
{
    const bool dialogs = vn::sysarch::compositePortsFeatIsOn() && !this->isBdBeingLoaded(graph);
    // A dialog runs interpreter code, which may change the model: from the first one on, the
    // shifted ports are held so that none of them goes while the walk still needs it.
    std::vector<Element> held;
    // The numbered port blocks met on the way, for the second pass: it then need not walk the
    // model again, nor tell the kind of each block anew (only those are filed in the block list).
    // Its storage is kept for the thread's next walk (a walk run from a dialog takes its own).
    thread_local std::vector<NumberedPortBlock*> spare;
    std::vector<NumberedPortBlock*> blocks;
    // The swap leaves spare empty, so a walk started from a dialog cannot write into the list this
    // one is still filling.
    blocks.swap(spare);
    blocks.clear();
    // One block per port is the usual minimum; composite ports with several blocks make the list
    // grow.
    blocks.reserve(shifted.size());
    // Runs on every way out, also when a dialog throws, and keeps the larger of two storages. If a
    // nested walk left room for 200 blocks and this one has room for 1000, the 1000 go back to
    // spare and the 200 are freed. It is declared after blocks and so destroyed before it.
    struct GiveBack {
        std::vector<NumberedPortBlock*>& blocks;
        ~GiveBack()
        {
            if (blocks.capacity() > spare.capacity()) {
                blocks.clear();
                blocks.swap(spare);
            }
        }
    } giveBack{blocks};
    // The ports lie anywhere in memory: the processor is asked ahead for the parts of the next ones
    // read here (the header, then the number and the port-block collection), so that a walk over
    // thousands does not wait on each in turn.
    static const std::size_t indexSlot = PortDefinition::metaClass().findProperty("index")->getSlot();
    std::size_t blocksSlot = 0;
    // The slot is taken from the first port that is not null and serves the prefetch only; the
    // reads below do not depend on it.
    for (mdf::core::ElementImpl* element : shifted) {
        if (element != nullptr) {
            blocksSlot = portBlocksProperty(*static_cast<const PortDefinition::Impl*>(element)).getSlot();
            break;
        }
    }
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        // The header is asked for twice as far ahead as the slots. For element 8 the header is
        // requested at step 0, the slots at step 4, and the element is read at step 8. The bounds
        // tests stop the requests near the end of the list.
        constexpr std::size_t kHeaderAhead = 8;
        constexpr std::size_t kSlotsAhead = 4;
        if (i + kHeaderAhead < shifted.size()) {
            mdf::core::ElementStore::prefetch(shifted[i + kHeaderAhead]);
        }
        if (i + kSlotsAhead < shifted.size()) {
            mdf::core::ElementStore::prefetchSlot(shifted[i + kSlotsAhead], indexSlot);
            mdf::core::ElementStore::prefetchSlot(shifted[i + kSlotsAhead], blocksSlot);
        }
        mdf::core::ElementImpl* element = shifted[i];
        // Tested at every step, because a dialog run for an earlier port may have destroyed this
        // one.
        if (element == nullptr || !element->isValid()) {
            continue;
        }
        const auto& port = *static_cast<const PortDefinition::Impl*>(element);
        // Read once per port and handed to each of its blocks, which then need not ask their port
        // for it.
        const int number = port.getIndex();
        for (const auto& entry : portBlockEntries(port)) {
            const auto* modeled = static_cast<const PortBlock::Impl*>(entry.second);
            if (NumberedPortBlock* block = numberedPortBlock(modeled->getVNBlock())) {
                blocks.push_back(block);
                block->updateParamCachesFromPort(modeled, number);
            }
        }
        // Comes after the loop over the port's blocks, so the dialog meets caches that already
        // hold the new number.
        if (dialogs && isCompositePort(element)) {
            // Filled just before the first dialog with the whole list, null entries included. From
            // then on a non-empty held also records that a dialog ran, which decides how the
            // second pass works.
            if (held.empty()) {
                held.reserve(shifted.size());
                for (mdf::core::ElementImpl* each : shifted) {
                    held.emplace_back(each);
                }
            }
            updateDialogOfPort(graph, port.getUuid());
        }
    }
    // The moved port is not walked with the others: its caches are refreshed and its blocks
    // refiled here, between the two passes.
    if (moved.isValid()) {
        updateBlocksAssociatedWithPort(moved);
        updateBlocksOfPortInBlockList(moved);
    }
    if (held.empty()) {
        // No dialog ran: the ports and their blocks are as the first pass met them.
        for (NumberedPortBlock* block : blocks) {
            block->updateBlockInBlockList();
        }
        return;
    }
    // A dialog ran, so the block pointers collected above may no longer hold. The blocks are read
    // again from the ports that are still valid.
    vnGraph* owner = nullptr;
    bool ownerKnown = false;
    for (mdf::core::ElementImpl* element : shifted) {
        if (element == nullptr || !element->isValid()) {
            continue;
        }
        const auto& port = *static_cast<const PortDefinition::Impl*>(element);
        // The graph is looked up at the first valid port, as an earlier entry may be null or
        // destroyed.
        if (!ownerKnown) {
            // The shifted ports are siblings: one component, one graph.
            owner = graphOfPort(port);
            ownerKnown = true;
        }
        forEachBlockOfPort(port, [&](VNBlock* block) { this->updateBlockInBlockList(owner, block); });
    }
}

// Addresses the dialog by the port's identifier, not by a handle. The conditions are tested here
// again, so the method can be called without testing them first.
template <class Traits>
void PortInterfaceVantricHelper<Traits>::updateDialogOfPort(const vnGraph* graph, const boost::uuids::uuid& port) const
{
    if (vn::sysarch::compositePortsFeatIsOn() && !this->isBdBeingLoaded(graph)) {
        utils::updateCompositePortDialog(port);
    }
}

// Takes any port and leaves simple ones alone. The cheap conditions come first, and the validity
// test precedes the casts and the access to the identifier.
template <class Traits>
void PortInterfaceVantricHelper<Traits>::updateDialogOfPortIfComposite(const vnGraph* graph,
                                                                       const PortDefinition& port) const
{
    if (!vn::sysarch::compositePortsFeatIsOn() || this->isBdBeingLoaded(graph) || !port.isValid()) {
        return;
    }
    if (CompositeInportDefinition::cast(port).isValid() || CompositeOutportDefinition::cast(port).isValid()) {
        updateDialogOfPort(graph, port->getUuid());
    }
}

// Compares what the graph block says of itself with the element kind and with the modeled port. A
// block that is not a numbered port block has nothing to compare and counts as consistent.
template <class Traits>
bool PortInterfaceVantricHelper<Traits>::isBlockConsistent(const VNBlock* block) const
{
    const NumberedPortBlock* port = numberedPortBlock(block);
    if (port == nullptr) {
        return true;
    }
    constexpr int kind = Traits::mElementType;
    const int own = port->getBlockInterfaceElementType();
    const bool synthesized = port->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED);
    bool kindOk = own == kind;
    // Blocks synthesized for composite port handling are simple inports or outports, though the
    // kind served here is composite, so the equal-kind rule is replaced for them.
    if (synthesized && port->getGrSynthesizedBlockReason() == NumberedPortBlock::SYNTH_REASON_COMPOSITE_PORT_HANDLING) {
        kindOk = own == INTERFACE_ELEMENT_INPORT || own == INTERFACE_ELEMENT_OUTPORT;
    }
    // A synthesized block must not carry the composite mark, whatever the kind; any other block
    // must carry it exactly when the kind is composite.
    const bool compositeOk = synthesized ? !port->getIsComposite() : port->getIsComposite() == isCompositeKind(kind);
    // Stays true for a block that is unbound or whose port block has no port, since there is no
    // number to compare with.
    bool numberOk = true;
    if (const PortBlock modeled = port->getModeledBlock(); modeled.isValid()) {
        if (const PortDefinition definition = modeled->getPort(); definition.isValid()) {
            numberOk = port->getPortNumber() == definition->getIndex();
        }
    }
    return kindOk && compositeOk && numberOk;
}

// With the composite switch on, a numbered port block answers by its composite mark. Otherwise,
// and for other blocks, the block type alone decides: only the two subref types qualify.
template <class Traits>
bool PortInterfaceVantricHelper<Traits>::doesSupportElementwiseAccess(const VNBlock* block) const
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        if (const NumberedPortBlock* port = numberedPortBlock(block)) {
            return port->getIsComposite();
        }
    }
    return block != nullptr &&
           (block->getBlockType() == INPORTSUBREF_BLOCK || block->getBlockType() == OUTPORTSUBREF_BLOCK);
}

template <class Traits>
void PortInterfaceVantricHelper<Traits>::propagatePortNameChange(vnGraph* graph, const std::u16string& oldName,
                                                                 const std::u16string& newName) const
{
    // Only composite kinds pass the new name on. A null diagnostic means nothing went wrong; any
    // other is thrown, so the caller must expect the rename to stop here.
    if constexpr (isCompositeKind(Traits::mElementType)) {
        if (vnsvDiagnosticImpl* diagnostic =
                VNLangBlocksUtil::propagatePortNameChange(graph, Traits::mElementType, oldName, newName)) {
            vnsvThrowIExceptionFromDiagnostic(diagnostic);
        }
    } else {
        // Marks the parameters as used in the instantiations for simple kinds, where the other
        // branch is dropped.
        static_cast<void>(graph);
        static_cast<void>(oldName);
        static_cast<void>(newName);
    }
}

// Instantiating the derived helper does not instantiate all members of its base, so both are
// listed for each of the six kinds. The bodies live in this source, and a kind left out would fail
// at link time.
template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_INPORT>>;
template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;
template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>;
template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel

VN_FILE_STATICS();
