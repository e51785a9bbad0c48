// The add and remove templates of the real configurator kinds, made by the graph template
// factories as the engine asks for them.

#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/config/StateConfiguratorBlock.hpp"
#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/config/StateControlTestSupport.hpp"
#include "tests/langblocks/config/UnitConfigTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using cfgtest::Message;
using Names = std::vector<std::string>;

class ConfiguratorKindTemplatesTest : public sctest::StateControlTest {
protected:
    std::unique_ptr<UnitConfiguratorBlock> newUnitBlock()
    {
        return std::unique_ptr<UnitConfiguratorBlock>(
            UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(&b.blockContext()));
    }
    static std::string text(const UnitConfiguratorBlock& u)
    {
        return fl::i18n::to_string(UnitConfiguratorBlock::getUnitSystemsStr(&u));
    }
    // Every kind's entry of the graphs root, S and T.
    std::vector<ConfiguratorBlockMgr*> stores() const
    {
        std::vector<ConfiguratorBlockMgr*> v;
        for (const vnGraph* g : {&b.root(), s.graph, t.graph}) {
            for (int k = 0; k < 4; ++k) {
                v.push_back(g->getConfiguratorBlockMgr(static_cast<ConfiguratorBlockIndex>(k)));
            }
        }
        return v;
    }

    vntest::ScopedEngineContexts ctx;
};

TEST_F(ConfiguratorKindTemplatesTest, AUnitBlockTakesOverTheConfigurationInEffectEvenWhenCommented)
{
    auto& outer = b.adopt(newUnitBlock(), u"Outer");
    ASSERT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsStr(&outer, u"SI,English")), Message{});
    ASSERT_FALSE(outer.getAllUnitSystemsAllowed());

    auto& inner = b.adopt(newUnitBlock(), u"Inner", s.graph);
    EXPECT_EQ(unittest::names(inner), (Names{"SI", "English"}));
    EXPECT_FALSE(inner.getAllUnitSystemsAllowed());
    // The text form follows the copied list, so that it reads back as the same list.
    EXPECT_EQ(text(inner), "SI,English");
    EXPECT_NE(inner.getConfiguratorBlockMgr(), nullptr);

    auto commented = newUnitBlock();
    commented->setCommentedStatus(1);
    auto& c = b.adopt(std::move(commented), u"Commented", t.graph);
    EXPECT_EQ(c.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(unittest::names(c), (Names{"SI", "English"}));
    EXPECT_FALSE(c.getAllUnitSystemsAllowed());
    // T still inherits S's manager.
    EXPECT_EQ(t.graph->getConfiguratorBlockMgr(CONFIGURATOR_UNIT_CONFIGURATION), inner.getConfiguratorBlockMgr());
}

TEST_F(ConfiguratorKindTemplatesTest, ACommentedListenerGetsNoManagerAndItsRemovalChangesNothing)
{
    vnfeature::ScopedValue initTerm(*VNFEAT_InitTermSubsystems, 1);
    auto listener = std::unique_ptr<EventListenerBlock>(
        EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext()));
    listener->setCommentedStatus(1);
    auto& l = b.adopt(std::move(listener), u"Listener", s.graph);
    EXPECT_EQ(l.getConfiguratorBlockMgr(), nullptr);
    const std::vector<ConfiguratorBlockMgr*> before = stores();
    EXPECT_EQ(before, std::vector<ConfiguratorBlockMgr*>(12, nullptr));
    auto remove = GraphRemoveBlockTemplate::create(s.graph, &l, false);
    remove->doCleanupAccessToBlock();
    EXPECT_EQ(stores(), before);
}

TEST_F(ConfiguratorKindTemplatesTest, OnlyTheGenericFactoryChecksAClassicStateControlBelowASynchronousOne)
{
    StateConfiguratorBlock& root = stateControl();
    ASSERT_EQ(sctest::setStateControl(root, 1), Message{});
    ASSERT_NE(s.graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL), nullptr);

    std::unique_ptr<StateConfiguratorBlock> classic(
        StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(&b.blockContext()));
    ASSERT_FALSE(classic->getIsInConfiguratorEnvironment());
    const std::vector<ConfiguratorBlockMgr*> before = stores();

    auto plain = GraphAddBlockTemplate::create(&b.diagram(), s.graph, classic.get(), false, false);
    EXPECT_EQ(cfgtest::raised([&] { plain->doSetupAccessToBlock(); }), Message{});
    auto generic = GraphAddBlockTemplate::createGenericTemplate(&b.diagram(), s.graph, classic.get());
    EXPECT_EQ(cfgtest::raised([&] { generic->doSetupAccessToBlock(); }).id,
              "Vantric:StateConfigurator:NoClassicInsideHardwareSemantics");
    EXPECT_EQ(classic->getConfiguratorBlockMgr(), nullptr);

    // Removing a classic state control touches no store.
    auto remove = GraphRemoveBlockTemplate::createGenericTemplate(s.graph, classic.get());
    remove->doCleanupAccessToBlock();
    EXPECT_EQ(stores(), before);
}

TEST_F(ConfiguratorKindTemplatesTest, ScratchGraphsChangeNoStore)
{
    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);
    auto outer = b.adopt(newUnitBlock(), u"Outer").getConfiguratorBlockMgr();
    ASSERT_NE(outer, nullptr);
    auto unit = newUnitBlock();
    auto add = GraphAddBlockTemplate::create(&b.diagram(), &clipboard, unit.get(), false, false);
    add->doSetupAccessToBlock();
    EXPECT_EQ(unit->getConfiguratorBlockMgr(), nullptr);
    EXPECT_TRUE(clipboard.getAllConfiguratorBlockMgrs().empty());
    EXPECT_TRUE(unittest::names(*unit).empty());
    auto remove = GraphRemoveBlockTemplate::create(&clipboard, unit.get(), false);
    remove->doCleanupAccessToBlock();
    EXPECT_TRUE(clipboard.getAllConfiguratorBlockMgrs().empty());
    EXPECT_EQ(b.root().getConfiguratorBlockMgr(CONFIGURATOR_UNIT_CONFIGURATION), outer);
}

} // namespace
