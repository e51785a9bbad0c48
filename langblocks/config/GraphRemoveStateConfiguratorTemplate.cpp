/*
 * Takes the manager of a state control block out of the graph on removal, provided the block is
 * one that can have a manager.
 */
#include "langblocks/config/GraphRemoveStateConfiguratorTemplate.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphRemoveStateConfiguratorTemplate::~GraphRemoveStateConfiguratorTemplate() = default;

void GraphRemoveStateConfiguratorTemplate::doCleanupAccessToBlock()
{
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    // This comes first because the tests below call the block through the cast pointer, which is
    // null for other kinds.
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // Only a synchronous state control has a manager.
    if (block->getIsInConfiguratorEnvironment() && block->getCommentedStatus() == 0) {
        ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(getGraph(), block);
    }
}

VN_FILE_STATICS();
