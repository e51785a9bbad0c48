#include "langblocks/config/ConfiguratorBlock.hpp"

#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

namespace {

int liveManagers = 0;

class CountedManager final : public ConfiguratorBlockMgr {
public:
    CountedManager() { ++liveManagers; }
    ~CountedManager() override { --liveManagers; }
    void GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const override {}
    void GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) override {}
    void GrCheckBlockCanUncommentInGraph(const VNBlock*) override {}
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return CONFIGURATOR_UNIT_CONFIGURATION; }
    bool configuratorBlockTypeMatchesMgr(const VNBlock*) const override { return false; }
};

class PlainConfigurator final : public ConfiguratorBlock {
public:
    using ConfiguratorBlock::ConfiguratorBlock;
    VNBlock* Clone() const override { return new PlainConfigurator(this); }
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return CONFIGURATOR_UNIT_CONFIGURATION; }
};

} // namespace

TEST(ConfiguratorBlock, DefaultsAndTheOwnedManager)
{
    vntest::DiagramBuilder builder;
    auto block = std::make_unique<PlainConfigurator>(static_cast<InternalBlockTypeEnum>(156), &builder.blockContext());

    EXPECT_TRUE(block->getIsInConfiguratorEnvironment());
    EXPECT_TRUE(block->isVirtual(VNBlkVirtualQueryType{}));
    EXPECT_EQ(block->getConfiguratorBlockMgr(), nullptr);

    block->InitOrCheckPreCompileData();
    EXPECT_TRUE(block->getPreCompPreserveConstantSampleTime());
    EXPECT_TRUE(block->getPreCompFixedInMinorStep());
    EXPECT_TRUE(block->getPreCompNDSignalCompliant());

    block->setConfiguratorBlockMgr(std::make_unique<CountedManager>());
    ASSERT_EQ(liveManagers, 1);
    std::unique_ptr<VNBlock> copy(block->Clone());
    EXPECT_EQ(static_cast<ConfiguratorBlock&>(*copy).getConfiguratorBlockMgr(), nullptr);
    block.reset();
    EXPECT_EQ(liveManagers, 0);
}
