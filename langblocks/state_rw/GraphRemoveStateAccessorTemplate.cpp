#include "langblocks/state_rw/GraphRemoveStateAccessorTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphRemoveStateAccessorTemplate::~GraphRemoveStateAccessorTemplate() = default;

void GraphRemoveStateAccessorTemplate::doCleanupAccessToBlock()
{
    vnGraph* graph = getGraph();
    if (graph == nullptr || graph->GraphGetType() == -1) {
        return; // a scratch graph (copies, the clipboard) has no owner map
    }
    VNRootBD* diagram = graph->getBlockDiagram();
    if (diagram == nullptr) {
        return;
    }
    diagram->getStateAccessorMgr().removeStateAccessorInfo(getBlock());
}

VN_FILE_STATICS();
