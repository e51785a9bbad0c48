/*
 * Keeps a graph's configurator managers in step with its blocks: one template acts when a block is
 * added, the other when it is removed. Neither holds state; both pass the graph and the block to
 * static functions of ConfiguratorBlockMgr.
 */
#include "langblocks/config/GraphConfiguratorTemplates.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddConfiguratorTemplate::~GraphAddConfiguratorTemplate() = default;

void GraphAddConfiguratorTemplate::doSetupAccessToBlock()
{
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // A block that arrives commented gets no manager.
    ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(getGraph(), block, false);
}

GraphRemoveConfiguratorTemplate::~GraphRemoveConfiguratorTemplate() = default;

void GraphRemoveConfiguratorTemplate::doCleanupAccessToBlock()
{
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    // The same test as on adding, so a block passed over there for its type or for a scratch graph
    // is passed over here too.
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // A commented block has no manager to take out.
    if (block->getCommentedStatus() == 0) {
        ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(getGraph(), block);
    }
}

VN_FILE_STATICS();
