#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

UnitConfiguratorBlockMgr::~UnitConfiguratorBlockMgr() = default;

void UnitConfiguratorBlockMgr::GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const {}

void UnitConfiguratorBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) {}

void UnitConfiguratorBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock*) {}

ConfiguratorBlockIndex UnitConfiguratorBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_UNIT_CONFIGURATION;
}

bool UnitConfiguratorBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsUnitConfiguratorBlock(block);
}

bool UnitConfiguratorBlockMgr::IsUnitConfiguratorBlock(const VNBlock* block)
{
    static const vnsvString name(u"UnitConfiguration");
    return block != nullptr && block->getBlockTypeName() == name;
}

VN_FILE_STATICS();
