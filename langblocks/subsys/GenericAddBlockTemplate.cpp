/*
 * Enters a newly added block in its graph's records, then brings the owner block's input ports and
 * drawing up to date. The block's type picks the record, with control ports and observer ports
 * recognised only when no listed type matches. The second step takes its port count from the
 * graph, not from the added block.
 */
#include "langblocks/subsys/GenericAddBlockTemplate.hpp"

#include "langblocks/config/EventDomainConfigBlock.hpp"
#include "langblocks/subsys/GraphBlockBookkeeping.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

namespace {

void addToSet(utSet* set, VNBlock* block)
{
    // A false result is raised as an exception, so a failed insertion cannot pass unnoticed.
    if (!utAddElementToSet(set, block)) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
}

bool isControlPort(const VNBlock* block)
{
    // A block without a type record counts as no control port.
    const VNBlockTypeRecord* record = block->getTypeRecord();
    return record != nullptr && record->isControlPort;
}

// The generic types that never change the owner's input ports.
bool keepsOwnerPorts(InternalBlockTypeEnum type)
{
    switch (type) {
    case GRAPH_SET_BLOCK:
    case EVENTDOMAINCONFIG_BLOCK:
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

GenericAddBlockTemplate::~GenericAddBlockTemplate() = default;

void GenericAddBlockTemplate::doSetupAccessToBlock()
{
    VNBlock* block = getBlock();
    vnGraph* graph = getGraph();
    switch (block->getBlockType()) {
    case GRAPH_SET_BLOCK:
        if (!graph->isScratch()) {
            addToSet(graph->getGraphSetBlocks(), block);
        }
        break;
    case EVENTDOMAINCONFIG_BLOCK:
        if (auto* config = dynamic_cast<EventDomainConfigBlock*>(block)) {
            config->addToGraph(graph);
        }
        break;
    case FORITERATOR_BLOCK:
    case FOREACH_BLOCK:
    case WHILEITERATOR_BLOCK:
        AddIteratorBlockToGraph(block, graph);
        break;
    case GOTOTAGVISIBILITY_BLOCK:
        if (!graph->isScratch()) {
            addToSet(graph->getGotoTagVisibilityBlocks(), block);
        }
        break;
    default:
        // The control-port test comes first, so a block meeting both tests is handled as a control
        // port only.
        if (isControlPort(block)) {
            AddControlPortBlockToGraph(block, graph);
        } else if (IsObserverPortBlock(block)) {
            ObserverPortBlockAddedToGraphCB(block, graph);
        }
        break;
    }
}

void GenericAddBlockTemplate::doUpdateGraphicalInterface()
{
    VNBlock* block = getBlock();
    vnGraph* graph = getGraph();
    if (VNBlock* owner = graph->GraphGetOwner()) {
        // Both conditions are needed: a listed type leaves the owner's ports alone even if its
        // type record marks it as a control port.
        if (isControlPort(block) && !keepsOwnerPorts(block->getBlockType())) {
            // Two Inport blocks and one control port give 3.
            const int count = graph->getPortMap().nInports() + graph->getControlPortCount();
            const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(graph->getBlockDiagram());
            const bool loading = loadSave != nullptr && loadSave->isLoading();
            // During loading the count can only grow: with 3 called for, an owner with 1 is raised
            // to 3, while one with 4 keeps its ports. Otherwise the count is set each time, even
            // if that lowers it.
            if (!loading || owner->getGrNumInputPorts() < count) {
                const InputPortCounts counts = vnGetInputPortCountsUsingGraph(graph);
                owner->setGrNumInputPorts(count, &counts, 1);
            }
        }
        blk_Invalidate(owner);
    }
    // Runs for a graph without an owner too.
    graph->updateGraphicalInterface();
}

VN_FILE_STATICS();
