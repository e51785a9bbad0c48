/*
 * Keeps a graph's slots, control-port count and observer flag in step with the blocks that enter
 * and leave it. The add functions fill a slot, and the remove functions act only if the slot still
 * holds the leaving block, so a block that was replaced cannot clear its successor. Slot changes
 * then go to the decorators of the owning subsystem, and the owner, if there is one, is redrawn.
 * Observer ports have no slot: their flag is settled by searching the graph and the subsystems
 * below it.
 */
#include "langblocks/subsys/GraphBlockBookkeeping.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

namespace {

// The subsystem whose decorators follow the graph: the owner block, or for a root graph the
// diagram's root subsystem; whether the owner is to be redrawn.
SubsystemBlock* decoratedSubsystem(const vnGraph* graph, bool& invalidate)
{
    invalidate = false;
    if (VNBlock* owner = graph->GraphGetOwner()) {
        invalidate = true;
        return dynamic_cast<SubsystemBlock*>(owner);
    }
    // A root graph has no owner block, so the decorators of the root subsystem are updated but no
    // redraw is asked for.
    if (graph->getOwnerKind() == vnGraph::OWNER_ROOT && graph->getBlockDiagram() != nullptr) {
        return dynamic_cast<SubsystemBlock*>(graph->getBlockDiagram()->getRootSubsystem());
    }
    return nullptr;
}

// Whether an observer port other than the one given is in the graph or below it.
bool holdsObserverPortOtherThan(const vnGraph* graph, const VNBlock* leaving)
{
    for (VNBlock* b : vngg::getGraphicalBlockIterator(graph, 1)) {
        if (b != leaving && IsObserverPortBlock(b)) {
            return true;
        }
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            const vnGraph* inner = b->getOwnedGraph();
            // The test against the graph itself stops an endless recursion when a subsystem
            // reports the graph that holds it.
            if (inner != nullptr && inner != graph && holdsObserverPortOtherThan(inner, leaving)) {
                return true;
            }
        }
    }
    return false;
}

void decoratorsFollow(VNBlock* block, vnGraph* graph, bool added)
{
    bool invalidate = false;
    SubsystemBlock* subsystem = decoratedSubsystem(graph, invalidate);
    if (subsystem != nullptr) {
        if (added) {
            subsystem->UpdateDecoratorListWhenBlockAdded(block);
        } else {
            subsystem->UpdateDecoratorListWhenBlockDeleted(block);
        }
    }
    // Independent of the decorator update: an owner that is no SubsystemBlock is redrawn all the
    // same.
    if (invalidate) {
        blk_Invalidate(graph->GraphGetOwner());
    }
}

} // namespace

void AddIteratorBlockToGraph(VNBlock* block, vnGraph* graph)
{
    if (block == nullptr || graph == nullptr) {
        return;
    }
    graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, block);
    // The owner may have become a For Each subsystem: what lies below it finds its closest one again.
    VNImplicitIterSSUtil::ClearClosestForEachSSCache(graph->GraphGetOwner());
    decoratorsFollow(block, graph, true);
}

void RemoveIteratorBlockFromGraph(VNBlock* block, vnGraph* graph)
{
    // If iterator B has taken the slot from A, removing A ends here and B stays registered.
    if (block == nullptr || graph == nullptr || graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) != block) {
        return;
    }
    // Emptied before the cache and the decorators are dealt with, so that they find the graph
    // without the block.
    graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, nullptr);
    VNImplicitIterSSUtil::ClearClosestForEachSSCache(graph->GraphGetOwner());
    decoratorsFollow(block, graph, false);
}

void AddControlPortBlockToGraph(VNBlock* block, vnGraph* graph)
{
    const int slot = GetControlPortRegistryIndex(block);
    // A negative index means the block is no control port. A null block gives -1 as well, so it
    // needs no test of its own.
    if (slot < 0 || graph == nullptr) {
        return;
    }
    // With an empty slot and a count of 0, block A makes the count 1. A second block B of that
    // kind takes the slot and the count stays 1. Removing A then changes nothing, and removing B
    // brings the count back to 0.
    if (graph->getControlPortBlock(slot) == nullptr) {
        graph->setControlPortCount(graph->getControlPortCount() + 1);
    }
    graph->setControlPortBlock(slot, block);
    decoratorsFollow(block, graph, true);
}

void RemoveControlPortBlockFromGraph(VNBlock* block, vnGraph* graph)
{
    const int slot = GetControlPortRegistryIndex(block);
    if (slot < 0 || graph == nullptr || graph->getControlPortBlock(slot) != block) {
        return;
    }
    graph->setControlPortBlock(slot, nullptr);
    // Cannot count a block out twice: after the first removal the slot is null and the test above
    // returns.
    graph->setControlPortCount(graph->getControlPortCount() - 1);
    decoratorsFollow(block, graph, false);
}

void ObserverPortBlockAddedToGraphCB(VNBlock*, vnGraph* graph)
{
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    // A graph without an owner, such as a root graph, is never flagged here.
    if (owner != nullptr && !graph->isChildOfObserverSubsystem()) {
        graph->setHasObserverPort(true);
        blk_Invalidate(owner);
    }
}

void ObserverPortBlockRemovedFromGraphCB(VNBlock* block, vnGraph* graph)
{
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    // The graph runs the remove template while the leaving block is still in it: it does not count.
    if (owner != nullptr && !holdsObserverPortOtherThan(graph, block)) {
        graph->setHasObserverPort(false);
        blk_Invalidate(owner);
    }
}

bool containsNoObserverPortBlock(vnGraph* graph)
{
    // Null matches no block in the graph, so no observer port is left out of the search.
    return !holdsObserverPortOtherThan(graph, nullptr);
}

bool IsObserverPortBlock(const VNBlock* block)
{
    static const vnsvString name(u"ObserverPortBlock");
    // The type is tested before the name, so the names are compared only for blocks of the named
    // type.
    return block != nullptr && block->getBlockType() == NAMED_BLOCK && block->getBlockTypeName() == name;
}

int GetControlPortRegistryIndex(const VNBlock* block)
{
    if (block == nullptr) {
        return -1;
    }
    // The block's own answer comes first; the table search below is for blocks of a control-port
    // type that have another class.
    if (const auto* port = dynamic_cast<const ControlPortBlock*>(block)) {
        return static_cast<int>(port->getRegistryIndex());
    }
    // The upper bound is included, and the loop relies on the kinds being numbered without gaps
    // from enable to reset.
    for (unsigned kind = CONTROLPORT_ENABLE; kind <= CONTROLPORT_RESET; ++kind) {
        const ControlPortMgr::RegistryEntry& entry = ControlPortMgr::entryForKind(kind);
        if (static_cast<unsigned>(block->getBlockType()) == entry.fBlockType) {
            return static_cast<int>(entry.fIndex);
        }
    }
    return -1;
}

VN_FILE_STATICS();
