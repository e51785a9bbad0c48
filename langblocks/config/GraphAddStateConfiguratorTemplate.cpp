#include "langblocks/config/GraphAddStateConfiguratorTemplate.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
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
    // has a manager; a classic one never gets one (its check against an enclosing synchronous one,
    // asked for by flag two, is the state control's own).
    if (block->getIsInConfiguratorEnvironment()) {
        ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(getGraph(), block, false);
    }
}

VN_FILE_STATICS();
