#include "langblocks/state_rw/GraphAddStateOwnerTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddStateOwnerTemplate::~GraphAddStateOwnerTemplate() = default;

void GraphAddStateOwnerTemplate::doSetupAccessToBlock()
{
    vnGraph* graph = getGraph();
    if (graph == nullptr || graph->GraphGetType() == -1) {
        return; // a scratch graph (copies, the clipboard) has no owner map
    }
    VNRootBD* diagram = graph->getBlockDiagram();
    if (diagram == nullptr) {
        return;
    }
    // Accessors loaded with the diagram register when their parameters are evaluated.
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    if (loadSave != nullptr && loadSave->isLoading()) {
        return;
    }
    diagram->getStateAccessorMgr().setStateOwnerBlk(getBlock());
}

VN_FILE_STATICS();
