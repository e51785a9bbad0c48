#include "langblocks/state_rw/GraphRemoveStateOwnerTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphRemoveStateOwnerTemplate::~GraphRemoveStateOwnerTemplate() = default;

void GraphRemoveStateOwnerTemplate::doCleanupAccessToBlock()
{
    vnGraph* graph = getGraph();
    if (graph == nullptr || graph->GraphGetType() == -1) {
        return; // a scratch graph (copies, the clipboard) has no owner map
    }
    VNRootBD* diagram = graph->getBlockDiagram();
    if (diagram == nullptr) {
        return;
    }
    diagram->getStateAccessorMgr().removeStateOwnerInfo(getBlock());
}

VN_FILE_STATICS();
