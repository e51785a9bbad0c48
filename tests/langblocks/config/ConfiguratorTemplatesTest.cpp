#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A configurator block of a kind, told apart by its type name.
class TestConfigurator final : public ConfiguratorBlock {
public:
    TestConfigurator(const char16_t* typeName, ConfiguratorBlockIndex index, VnBlockContext* context,
                     bool synchronous = true)
        : ConfiguratorBlock(NAMED_BLOCK, context), mTypeName(typeName), mIndex(index), mSynchronous(synchronous)
    {
        setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(typeName)));
    }
    VNBlock* Clone() const override { return new TestConfigurator(mTypeName, mIndex, getBlockContext(), mSynchronous); }
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return mIndex; }
    bool getIsInConfiguratorEnvironment() const override { return mSynchronous; }

private:
    const char16_t* mTypeName;
    ConfiguratorBlockIndex mIndex;
    bool mSynchronous;
};

class ConfiguratorTemplatesTest : public lbtest::LangBlocksTest {
protected:
    std::unique_ptr<TestConfigurator> clock(bool commented = false)
    {
        auto c = std::make_unique<TestConfigurator>(u"IdealClock", CONFIGURATOR_REFERENCE_CLOCK, &b.blockContext());
        c->setCommentedStatus(commented ? 1 : 0);
        return c;
    }
    ConfiguratorBlockMgr* inS() const { return s.graph->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK); }
    ConfiguratorBlockMgr* inT() const { return t.graph->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK); }

    vntest::DiagramBuilder::Subsystem s = b.subsystem(u"S", 0, 0);
    vntest::DiagramBuilder::Subsystem t = b.subsystem(u"T", 0, 0, s.graph);
};

} // namespace

TEST_F(ConfiguratorTemplatesTest, AnAddedConfiguratorsManagerReachesTheGraphsBelowAndLeavesWithIt)
{
    auto& block = b.adopt(clock(), u"Clock", s.graph);
    ConfiguratorBlockMgr* manager = block.getConfiguratorBlockMgr();
    ASSERT_NE(dynamic_cast<ReferenceClockBlockMgr*>(manager), nullptr);
    EXPECT_EQ(manager->mConfiguratorBlock, &block);
    EXPECT_EQ(inS(), manager);
    EXPECT_EQ(ConfiguratorBlockMgr::getSubsystemCacheEntry(t.block, CONFIGURATOR_REFERENCE_CLOCK), manager);
    EXPECT_EQ(inT(), manager);
    EXPECT_TRUE(ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(s.block));
    EXPECT_FALSE(ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(t.block));

    std::unique_ptr<VNBlock> gone(s.graph->removeBlock(&block));
    EXPECT_EQ(static_cast<ConfiguratorBlock&>(*gone).getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(inS(), nullptr);
    EXPECT_EQ(inT(), nullptr);
    EXPECT_EQ(ConfiguratorBlockMgr::getSubsystemCacheEntry(t.block, CONFIGURATOR_REFERENCE_CLOCK), nullptr);
}

TEST_F(ConfiguratorTemplatesTest, CommentedBlocksScratchGraphsAndClassicStateControlsGetNoManager)
{
    auto& commented = b.adopt(clock(true), u"Commented", s.graph);
    EXPECT_EQ(commented.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(inS(), nullptr);
    std::unique_ptr<VNBlock> gone(s.graph->removeBlock(&commented));

    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);
    auto onClipboard = clock();
    clipboard.addBlock(onClipboard.get());
    EXPECT_EQ(onClipboard->getConfiguratorBlockMgr(), nullptr);
    EXPECT_TRUE(clipboard.getAllConfiguratorBlockMgrs().empty());
    clipboard.removeBlock(onClipboard.get());

    auto& classic = b.adopt(std::make_unique<TestConfigurator>(u"StateControl", CONFIGURATOR_STATE_CONTROL,
                                                               &b.blockContext(), false),
                            u"Classic", s.graph);
    EXPECT_EQ(classic.getConfiguratorBlockMgr(), nullptr);
    auto& synchronous = b.adopt(
        std::make_unique<TestConfigurator>(u"StateControl", CONFIGURATOR_STATE_CONTROL, &b.blockContext()),
        u"Synchronous", t.graph);
    EXPECT_NE(dynamic_cast<StateConfiguratorBlockMgr*>(synchronous.getConfiguratorBlockMgr()), nullptr);
    EXPECT_TRUE(StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(t.block));
}
