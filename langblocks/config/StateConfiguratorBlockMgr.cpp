#include "langblocks/config/StateConfiguratorBlockMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

StateConfiguratorBlockMgr::~StateConfiguratorBlockMgr() = default;

void StateConfiguratorBlockMgr::GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const {}

void StateConfiguratorBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) {}

void StateConfiguratorBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock*) {}

ConfiguratorBlockIndex StateConfiguratorBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_STATE_CONTROL;
}

bool StateConfiguratorBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsStateConfiguratorBlock(block);
}

bool StateConfiguratorBlockMgr::IsStateConfiguratorBlock(const VNBlock* block)
{
    static const vnsvString name(u"StateControl");
    return block != nullptr && block->getBlockTypeName() == name;
}

bool StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(const VNBlock* subsystem) noexcept
{
    return getSubsystemCacheEntry(subsystem, CONFIGURATOR_STATE_CONTROL) !=
           getContentGraphMgr(subsystem, CONFIGURATOR_STATE_CONTROL);
}

VN_FILE_STATICS();
