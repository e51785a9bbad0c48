/*
 * Takes a leaving block out of the records its graph keeps, then brings the look of the graph's
 * owner up to date. The cleanup step picks one removal path by block type; the interface step may
 * take an input port off the owner and redraws it. Both read the block and graph through the
 * inherited accessors and use them without a null test, so these must be set beforehand.
 */
#include "langblocks/subsys/GenericRemoveBlockTemplate.hpp"

#include "langblocks/config/EventDomainConfigBlock.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/GraphBlockBookkeeping.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

namespace {

bool isControlPort(const VNBlock* block)
{
    // A block without a type record counts as no control port.
    const VNBlockTypeRecord* record = block->getTypeRecord();
    return record != nullptr && record->isControlPort;
}

// The types whose removal leaves the owner's input ports alone (type 48 as well as the generic
// types that are not control ports).
bool keepsOwnerPorts(InternalBlockTypeEnum type)
{
    switch (static_cast<int>(type)) {
    case GRAPH_SET_BLOCK:
    case EVENTDOMAINCONFIG_BLOCK:
    case 48:
    case FORITERATOR_BLOCK:
    case GOTOTAGVISIBILITY_BLOCK:
    case FOREACH_BLOCK:
    case WHILEITERATOR_BLOCK:
        return true;
    default:
        return false;
    }
}

} // namespace

GenericRemoveBlockTemplate::~GenericRemoveBlockTemplate() = default;

void GenericRemoveBlockTemplate::doCleanupAccessToBlock()
{
    VNBlock* block = getBlock();
    vnGraph* graph = getGraph();
    switch (block->getBlockType()) {
    case GRAPH_SET_BLOCK:
        if (!graph->isScratch()) {
            utRemoveElementFromSet(graph->getGraphSetBlocks(), block);
        }
        break;
    case EVENTDOMAINCONFIG_BLOCK:
        if (auto* config = dynamic_cast<EventDomainConfigBlock*>(block)) {
            config->deleteFromGraph(graph);
        }
        break;
    case FORITERATOR_BLOCK:
    case FOREACH_BLOCK:
    case WHILEITERATOR_BLOCK:
        RemoveIteratorBlockFromGraph(block, graph);
        break;
    case GOTOTAGVISIBILITY_BLOCK:
        if (!graph->isScratch()) {
            utRemoveElementFromSet(graph->getGotoTagVisibilityBlocks(), block);
        }
        break;
    default:
        // The types named above never get this far, even if their type record marks them as
        // control ports: they are kept in a set or in the iterator slot, not in a counted slot.
        if (isControlPort(block)) {
            RemoveControlPortBlockFromGraph(block, graph);
        } else if (IsObserverPortBlock(block)) {
            ObserverPortBlockRemovedFromGraphCB(block, graph);
        }
        break;
    }
}

void GenericRemoveBlockTemplate::doUpdateGraphicalInterface()
{
    VNBlock* block = getBlock();
    vnGraph* graph = getGraph();
    if (VNBlock* owner = graph->GraphGetOwner()) {
        // The mark in the type record is not enough by itself: a for-iterator block that carries
        // it still leaves the owner's ports as they are.
        if (isControlPort(block) && !keepsOwnerPorts(block->getBlockType())) {
            if (const auto* port = dynamic_cast<const ControlPortBlock*>(block)) {
                owner->removeGrInputPorts(port->getGrSubsysPortIndex(owner), 1);
            }
        }
        blk_Invalidate(owner);
    }
    // Runs for a graph without an owner too, where the steps above are skipped.
    graph->updateGraphicalInterface();
}

VN_FILE_STATICS();
