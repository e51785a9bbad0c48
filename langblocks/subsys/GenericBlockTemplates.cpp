// The add and remove templates of the generic kinds: one walk over the kinds, told which way the
// block goes, so that what a kind joins on adding is what it leaves on removing.

#include "langblocks/config/EventDomainConfigBlock.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/GenericAddBlockTemplate.hpp"
#include "langblocks/subsys/GenericRemoveBlockTemplate.hpp"
#include "langblocks/subsys/GraphBlockBookkeeping.hpp"
#include "langblocks/subsys/GraphTemplateKinds.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

namespace {

// One direction of the generic kinds' bookkeeping: how a block joins (or leaves) the graph's block
// sets and slots.
struct GenericMembership {
    void (*blockSet)(utSet* set, VNBlock* block);
    void (EventDomainConfigBlock::*eventDomainConfig)(vnGraph* graph);
    void (*iterator)(VNBlock* block, vnGraph* graph);
    void (*controlPort)(VNBlock* block, vnGraph* graph);
    void (*observerPort)(VNBlock* block, vnGraph* graph);
    bool removing;
};

void addToSet(utSet* set, VNBlock* block)
{
    if (!utAddElementToSet(set, block)) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
}

void removeFromSet(utSet* set, VNBlock* block)
{
    utRemoveElementFromSet(set, block);
}

const GenericMembership kJoin{&addToSet,
                              &EventDomainConfigBlock::addToGraph,
                              &AddIteratorBlockToGraph,
                              &AddControlPortBlockToGraph,
                              &ObserverPortBlockAddedToGraphCB,
                              false};

const GenericMembership kLeave{&removeFromSet,
                               &EventDomainConfigBlock::deleteFromGraph,
                               &RemoveIteratorBlockFromGraph,
                               &RemoveControlPortBlockFromGraph,
                               &ObserverPortBlockRemovedFromGraphCB,
                               true};

bool isControlPort(const VNBlock* block)
{
    const VNBlockTypeRecord* record = block->getTypeRecord();
    return record != nullptr && record->isControlPort;
}

// Scratch graphs keep no block sets.
void updateMembership(VNBlock* block, vnGraph* graph, const GenericMembership& how)
{
    switch (block->getBlockType()) {
    case GRAPH_SET_BLOCK:
        if (!graph->isScratch()) {
            how.blockSet(graph->getGraphSetBlocks(), block);
        }
        break;
    case EVENTDOMAINCONFIG_BLOCK:
        if (auto* config = dynamic_cast<EventDomainConfigBlock*>(block)) {
            (config->*how.eventDomainConfig)(graph);
        }
        break;
    case FORITERATOR_BLOCK:
    case FOREACH_BLOCK:
    case WHILEITERATOR_BLOCK:
        how.iterator(block, graph);
        break;
    case GOTOTAGVISIBILITY_BLOCK:
        if (!graph->isScratch()) {
            how.blockSet(graph->getGotoTagVisibilityBlocks(), block);
        }
        break;
    default:
        if (isControlPort(block)) {
            how.controlPort(block, graph);
        } else if (IsObserverPortBlock(block)) {
            how.observerPort(block, graph);
        }
        break;
    }
}

// The generic block types never change the owner's input ports, nor does removing a block of
// type 48.
bool keepsOwnerPorts(InternalBlockTypeEnum type, const GenericMembership& how)
{
    return graphtemplates::isGenericBlockType(type) || (how.removing && static_cast<int>(type) == 48);
}

// A control port of a kind that changes them has `adjustOwnerPorts` bring the owner's input ports
// up to date; the owner is redrawn and the graph's interface brought up to date in any case.
template <class AdjustOwnerPorts>
void updateOwnerInterface(VNBlock* block, vnGraph* graph, const GenericMembership& how,
                          AdjustOwnerPorts adjustOwnerPorts)
{
    if (VNBlock* owner = graph->GraphGetOwner()) {
        if (isControlPort(block) && !keepsOwnerPorts(block->getBlockType(), how)) {
            adjustOwnerPorts(owner);
        }
        blk_Invalidate(owner);
    }
    graph->updateGraphicalInterface();
}

} // namespace

GenericAddBlockTemplate::~GenericAddBlockTemplate() = default;

void GenericAddBlockTemplate::doSetupAccessToBlock()
{
    updateMembership(getBlock(), getGraph(), kJoin);
}

void GenericAddBlockTemplate::doUpdateGraphicalInterface()
{
    vnGraph* graph = getGraph();
    updateOwnerInterface(getBlock(), graph, kJoin, [graph](VNBlock* owner) {
        const int count = graph->getPortMap().nInports() + graph->getControlPortCount();
        const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(graph->getBlockDiagram());
        const bool loading = loadSave != nullptr && loadSave->isLoading();
        if (!loading || owner->getGrNumInputPorts() < count) {
            const InputPortCounts counts = vnGetInputPortCountsUsingGraph(graph);
            owner->setGrNumInputPorts(count, &counts, 1);
        }
    });
}

GenericRemoveBlockTemplate::~GenericRemoveBlockTemplate() = default;

void GenericRemoveBlockTemplate::doCleanupAccessToBlock()
{
    updateMembership(getBlock(), getGraph(), kLeave);
}

void GenericRemoveBlockTemplate::doUpdateGraphicalInterface()
{
    VNBlock* block = getBlock();
    updateOwnerInterface(block, getGraph(), kLeave, [block](VNBlock* owner) {
        if (const auto* port = dynamic_cast<const ControlPortBlock*>(block)) {
            owner->removeGrInputPorts(port->getGrSubsysPortIndex(owner), 1);
        }
    });
}

VN_FILE_STATICS();
