/*
 * Detaches a subsystem that leaves its graph from the records kept outside it. The cleanup first
 * clears the configurator cache entries that came from the graph, then walks the subsystem's own
 * graph and takes its state accessors and owners out of the diagram's manager.
 */
#include "langblocks/subsys/GraphRemoveSubsystemTemplate.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"

GraphRemoveSubsystemTemplate::~GraphRemoveSubsystemTemplate() = default;

SubsystemBlock* GraphRemoveSubsystemTemplate::getSubsystemBlock() const
{
    return dynamic_cast<SubsystemBlock*>(getBlock());
}

void GraphRemoveSubsystemTemplate::doCleanupAccessToBlock()
{
    SubsystemBlock* subsystem = getSubsystemBlock();
    vnGraph* source = getGraph();
    // The null test comes first because the next test is given the subsystem. The graph is read
    // unchecked, so setUp must have stored one.
    if (subsystem == nullptr || BlockIsQuillan(subsystem) || source->isScratch()) {
        return;
    }
    for (ConfiguratorBlockMgr* manager : source->getAllConfiguratorBlockMgrs()) {
        if (manager == nullptr) {
            continue;
        }
        const ConfiguratorBlockIndex index = manager->getConfiguratorBlockIndex();
        // An entry that holds another manager did not come from this graph and is kept.
        if (ConfiguratorBlockMgr::getSubsystemCacheEntry(subsystem, index) == manager) {
            ConfiguratorBlockMgr::GrPropagateConfigCache(subsystem, index, nullptr);
        }
    }
    VNRootBD* diagram = source->getBlockDiagram();
    if (diagram != nullptr && !subsystem->getSyntForModelRefRootGraph()) {
        cleanupAccessToBlock(subsystem->get_subsystem_graph(), &diagram->getStateAccessorMgr());
    }
}

void GraphRemoveSubsystemTemplate::cleanupAccessToBlock(vnGraph* graph, BlockAccess::StateAccessorMgr* manager)
{
    if (graph == nullptr || manager == nullptr) {
        // This also ends the recursion for a nested subsystem without a graph.
        return;
    }
    for (VNBlock* b : vngg::getGraphicalBlockIterator(graph, 1)) {
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            vnGraph* inner = b->getOwnedGraph();
            // A block that answers with the graph being walked would otherwise make the recursion
            // endless.
            if (inner != graph) {
                cleanupAccessToBlock(inner, manager);
            }
        } else if (b->getGrIsStateAccessorBlock()) {
            manager->removeStateAccessorInfo(b);
        } else if (b->getGrIsStateOwnerBlock()) {
            manager->removeStateOwnerInfo(b);
        }
    }
}

VN_FILE_STATICS();
