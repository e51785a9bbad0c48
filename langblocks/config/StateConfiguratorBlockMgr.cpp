#include "langblocks/config/StateConfiguratorBlockMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <cstring>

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

bool StateConfiguratorBlockMgr::CheckEnableHigh(const vnSimBlock_tag* simBlock, const void* value, int dataType)
{
    if (value == nullptr) {
        return false;
    }
    switch (dataType) {
    case VN_DTYPE_BOOLEAN:
        return *static_cast<const unsigned char*>(value) != 0;
    case VN_DTYPE_DOUBLE: {
        double v = 0.0;
        std::memcpy(&v, value, sizeof v);
        return v > 0.0;
    }
    case VN_DTYPE_SINGLE: {
        float v = 0.0F;
        std::memcpy(&v, value, sizeof v);
        return v > 0.0F;
    }
    default:
        break;
    }
    const VNBlock* block = simBlock == nullptr ? nullptr : simBlock->block;
    const VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    bool positive = false;
    return table != nullptr && table->isPositiveWithStatus(dataType, 1, value, nullptr, &positive) == 1 && positive;
}

VN_FILE_STATICS();
