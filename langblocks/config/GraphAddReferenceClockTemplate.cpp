/*
 * Has a manager made for a reference clock block when the block is added to a graph.
 */
#include "langblocks/config/GraphAddReferenceClockTemplate.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddReferenceClockTemplate::~GraphAddReferenceClockTemplate() = default;

void GraphAddReferenceClockTemplate::doSetupAccessToBlock()
{
    // The cast gives null for a missing block as well as for one that is not a configurator.
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // A block that arrives commented gets no manager.
    ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(getGraph(), block, false);
}

VN_FILE_STATICS();
