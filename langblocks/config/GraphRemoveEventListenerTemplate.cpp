/*
 * Takes the manager of an event listener block out of the graph when the block is removed.
 */
#include "langblocks/config/GraphRemoveEventListenerTemplate.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphRemoveEventListenerTemplate::~GraphRemoveEventListenerTemplate() = default;

void GraphRemoveEventListenerTemplate::doCleanupAccessToBlock()
{
    // A block that is not a configurator gives null here, and the null test comes before the graph
    // is looked at.
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // A commented block has no manager to take out.
    if (block->getCommentedStatus() == 0) {
        ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(getGraph(), block);
    }
}

VN_FILE_STATICS();
