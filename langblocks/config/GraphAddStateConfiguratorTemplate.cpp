#include "langblocks/config/GraphAddStateConfiguratorTemplate.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddStateConfiguratorTemplate::~GraphAddStateConfiguratorTemplate() = default;

void GraphAddStateConfiguratorTemplate::doSetupAccessToBlock()
{
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // Only a state control of synchronous semantics takes part in the configurator environment and
    // has a manager. A classic one never gets one; with the check flag (flag two) it is refused
    // where the graph already runs under synchronous semantics.
    if (block->getIsInConfiguratorEnvironment()) {
        ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(getGraph(), block, false);
    } else if (getFlagTwo()) {
        StateConfiguratorBlockMgr::GrCheckClassicNestedInsideSynchronous(getGraph(), block);
    }
}

VN_FILE_STATICS();
