// The add and remove templates of state owners and accessors: each tells the state-access manager
// of its graph's diagram.

#include "langblocks/state_rw/GraphAddStateAccessorTemplate.hpp"
#include "langblocks/state_rw/GraphAddStateOwnerTemplate.hpp"
#include "langblocks/state_rw/GraphRemoveStateAccessorTemplate.hpp"
#include "langblocks/state_rw/GraphRemoveStateOwnerTemplate.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace {

// The diagram whose manager a block of the graph talks to; none outside a diagram, or for a scratch
// graph (copies, the clipboard), which has no owner map.
VNRootBD* diagramOf(vnGraph* graph)
{
    if (graph == nullptr || graph->GraphGetType() == -1) {
        return nullptr;
    }
    return graph->getBlockDiagram();
}

// The manager an added block registers with: none while the diagram loads, since accessors loaded
// with the diagram register when their parameters are evaluated.
BlockAccess::StateAccessorMgr* managerForAdd(vnGraph* graph)
{
    VNRootBD* diagram = diagramOf(graph);
    if (diagram == nullptr) {
        return nullptr;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    if (loadSave != nullptr && loadSave->isLoading()) {
        return nullptr;
    }
    return &diagram->getStateAccessorMgr();
}

BlockAccess::StateAccessorMgr* managerForRemove(vnGraph* graph)
{
    VNRootBD* diagram = diagramOf(graph);
    return diagram == nullptr ? nullptr : &diagram->getStateAccessorMgr();
}

} // namespace

GraphAddStateAccessorTemplate::~GraphAddStateAccessorTemplate() = default;

void GraphAddStateAccessorTemplate::doSetupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = managerForAdd(getGraph())) {
        manager->addStateAccessorInfo(getBlock());
    }
}

GraphAddStateOwnerTemplate::~GraphAddStateOwnerTemplate() = default;

void GraphAddStateOwnerTemplate::doSetupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = managerForAdd(getGraph())) {
        manager->setStateOwnerBlk(getBlock());
    }
}

GraphRemoveStateAccessorTemplate::~GraphRemoveStateAccessorTemplate() = default;

void GraphRemoveStateAccessorTemplate::doCleanupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = managerForRemove(getGraph())) {
        manager->removeStateAccessorInfo(getBlock());
    }
}

GraphRemoveStateOwnerTemplate::~GraphRemoveStateOwnerTemplate() = default;

void GraphRemoveStateOwnerTemplate::doCleanupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = managerForRemove(getGraph())) {
        manager->removeStateOwnerInfo(getBlock());
    }
}

VN_FILE_STATICS();
