// The edit-time checks of synchronous state semantics: which block kinds are refused, the walk of a
// graph, adding and uncommenting, the environment and badge queries and the control-port icon.

#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "tests/langblocks/config/StateControlTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using cfgtest::Message;
using cfgtest::raised;
using sctest::msg;
using sctest::path;
using sctest::setStateControl;
using vntest::TestBlock;

// Answers for itself that it is unsupported, whatever its kind code is. Clone is overridden so
// that a copy keeps that answer.
class UnsupportedBlock final : public TestBlock {
public:
    using TestBlock::TestBlock;
    VNBlock* Clone() const override { return new UnsupportedBlock(*this); }
    bool isHardwareUnsupportedBlock() const override { return true; }
};

class StateConfiguratorChecksTest : public sctest::StateControlTest {
protected:
    // Runs the check of a single block, without a walk, and turns a refusal into its message; an
    // accepted block gives an empty Message.
    Message typeCheck(const VNBlock& block)
    {
        return raised([&] { StateConfiguratorBlockMgr::grCheckHardwareUnsupportedBlockType(&block); });
    }
    // Call it once the hierarchy holds nothing that would be refused, since the switch checks what
    // is already there. It uses EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    StateConfiguratorBlock& synchronousRoot()
    {
        StateConfiguratorBlock& block = stateControl();
        EXPECT_EQ(setStateControl(block, 1), Message{});
        return block;
    }
};

// The first matching rule decides the message: the type record's mark, the block's own answer, the
// trigger port, From Workspace, the continuous kinds (by code or by type name).
TEST_F(StateConfiguratorChecksTest, RefusedKindsInOrder)
{
    // Static because it is handed over by address and the fixture's blocks live on after the test
    // body has returned.
    static VNBlockTypeRecord markedTrigger;
    markedTrigger.type = TRIGGERPORT_BLOCK;
    markedTrigger.secondField = 1;
    // A trigger port on purpose: it matches a later rule as well, so its message shows that the
    // mark in the record is looked at first.
    auto& marked = b.block(TRIGGERPORT_BLOCK, u"Marked", 0, 0);
    marked.setTypeRecord(&markedTrigger);
    // Shares code 53 with the From Workspace case below; the different message shows that the
    // block's own answer wins over the rule by code.
    auto& unsupported = b.adopt(std::make_unique<UnsupportedBlock>(static_cast<InternalBlockTypeEnum>(53)), u"Own");
    auto& secondOrder = b.block(CONSTANT_BLOCK, u"SecondOrder", 1, 1);
    // The constant kind is not refused by its code, so here the type name in the record alone
    // decides.
    secondOrder.setTypeRecord(VNBlockTypeRecord::get(CONSTANT_BLOCK, vnsvString(u"Second-Order Integrator")));

    struct Case {
        const VNBlock* block;
        const char* key;
    };
    const Case cases[] = {
        {&marked, "BlocksNotSupportedByHardwareSemantics"},
        {&unsupported, "BlocksNotSupportedByHardwareSemantics"},
        {&b.block(TRIGGERPORT_BLOCK, u"Trigger", 0, 0), "TriggerPortBlockNotCompliant"},
        {&b.block(static_cast<InternalBlockTypeEnum>(53), u"FromWs", 0, 1), "FromWorkSpaceBlockNotCompliant"},
        {&secondOrder, "ContinuousBlocksNotSupportedByHardwareSemantics"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typeCheck(*c.block), msg(c.key, {path(*c.block)})) << path(*c.block);
    }
    for (int code : {28, 69, 126, 138, 139, 144, 150}) {
        auto& block = b.block(static_cast<InternalBlockTypeEnum>(code), u"C" + fl::i18n::to_ustring(std::to_string(code)));
        EXPECT_EQ(typeCheck(block), msg("ContinuousBlocksNotSupportedByHardwareSemantics", {path(block)})) << code;
    }
    // Codes close to the refused ones, such as 125 and 127 on either side of 126, have to pass; a
    // check by range in place of single codes would fail here.
    for (int code : {27, 125, 127, 137, 141, 143, 145, 151}) {
        auto& block = b.block(static_cast<InternalBlockTypeEnum>(code), u"D" + fl::i18n::to_ustring(std::to_string(code)));
        EXPECT_EQ(typeCheck(block), Message{}) << code;
    }
}

TEST_F(StateConfiguratorChecksTest, TheWalkSkipsCommentedLinkedAndChartContents)
{
    auto& commented = b.block(TRIGGERPORT_BLOCK, u"Commented", 0, 0, t.graph);
    commented.setCommentedStatus(1);
    // The commented trigger port is already in T, so the success of this switch is itself the
    // proof that the walk skips it.
    StateConfiguratorBlock& block = synchronousRoot();
    ASSERT_NE(block.getConfiguratorBlockMgr(), nullptr);

    // A chart subsystem is checked as a block but its contents are not walked.
    auto chart = b.subsystem(u"Chart", 0, 0);
    // The mask set here is what makes the subsystem a chart; without it the trigger port inside
    // would be refused.
    chart.block->setGrMask(std::make_unique<VNMaskInterface>(u"Quillan", std::vector<std::u16string>{}));
    b.block(TRIGGERPORT_BLOCK, u"Inside", 0, 0, chart.graph);
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::GrCheckHardwareIncompatibleBlocks(&b.root(), &block); }),
              Message{});

    // A linked block is skipped only while the diagram's load-save bit 1 is set; bit 0 accepts all.
    auto& linked = b.block(static_cast<InternalBlockTypeEnum>(53), u"Linked", 0, 1, s.graph);
    linked.setGrLinkState(1);
    vnBlockDiagramLoadSave& loadSave = *vnBlockDiagramLoadSave::get(&b.diagram());
    // Being linked is not enough: with bit 1 clear the block is checked like any other and
    // refused.
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::GrCheckHardwareIncompatibleBlocks(&b.root(), &block); }),
              msg("FromWorkSpaceBlockNotCompliant", {path(linked)}));
    loadSave.flags = 0x2;
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::GrCheckHardwareIncompatibleBlocks(&b.root(), &block); }),
              Message{});
    // The link is undone first, so that only bit 0 can explain why the next walk accepts the
    // block.
    linked.setGrLinkState(0);
    loadSave.flags = 0x1;
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::GrCheckHardwareIncompatibleBlocks(&b.root(), &block); }),
              Message{});
    loadSave.flags = 0;
}

TEST_F(StateConfiguratorChecksTest, AClassicStateControlAnywhereInTheWalkIsRefusedWithItsPath)
{
    auto& classic = stateControl(t.graph, u"Classic");
    StateConfiguratorBlock& block = stateControl();
    // The message names the classic block found in T, not the block whose value is being set.
    EXPECT_EQ(setStateControl(block, 1), msg("NoClassicInsideHardwareSemantics", {path(classic)}));
    EXPECT_EQ(managerOf(&b.root()), nullptr);
}

TEST_F(StateConfiguratorChecksTest, AddingAndUncommenting)
{
    StateConfiguratorBlock& block = synchronousRoot();
    auto* manager = static_cast<StateConfiguratorBlockMgr*>(block.getConfiguratorBlockMgr());

    // The graph library asks the manager in effect before it adds a block.
    TestBlock trigger(TRIGGERPORT_BLOCK, &b.blockContext());
    trigger.setGrName(u"New");
    EXPECT_EQ(raised([&] { manager->GrCheckBlockCanAddToGraph(&trigger, t.graph); }).id,
              "Vantric:StateConfigurator:TriggerPortBlockNotCompliant");
    trigger.setCommentedStatus(1);
    EXPECT_EQ(raised([&] { manager->GrCheckBlockCanAddToGraph(&trigger, t.graph); }), Message{});
    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);
    // Active again, so that only the scratch graph, and not the commenting, can account for the
    // acceptance that follows.
    trigger.setCommentedStatus(0);
    EXPECT_EQ(raised([&] { manager->GrCheckBlockCanAddToGraph(&trigger, &clipboard); }), Message{});

    // Uncommenting under synchronous semantics runs the check then.
    auto& commented = b.block(TRIGGERPORT_BLOCK, u"Commented", 0, 0, t.graph);
    commented.setCommentedStatus(1);
    // The second argument is the status about to be set. The block is still commented during the
    // call, so the check must not skip it for that reason.
    EXPECT_EQ(raised([&] { ConfiguratorBlockMgr::GrUpdateCommentedBlockInConfiguratorEnvironment(&commented, 0); }),
              msg("TriggerPortBlockNotCompliant", {path(commented)}));
    auto& classic = stateControl(t.graph, u"Classic");
    EXPECT_EQ(raised([&] { manager->GrCheckBlockCanUncommentInGraph(&classic); }),
              msg("NoClassicInsideHardwareSemantics", {path(classic)}));

    // The add template with its check flag refuses a classic block under synchronous semantics.
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::GrCheckClassicNestedInsideSynchronous(s.graph, &classic); }),
              msg("NoClassicInsideHardwareSemantics", {path(classic)}));
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::GrCheckClassicNestedInsideSynchronous(&clipboard, &classic); }),
              Message{});
}

TEST_F(StateConfiguratorChecksTest, EnvironmentAndBadges)
{
    auto& inT = b.block(CONSTANT_BLOCK, u"X", 0, 1, t.graph);
    // Taken before any synchronous block exists, as the baseline for the queries below.
    EXPECT_FALSE(StateConfiguratorBlockMgr::BlockIsInHardwareEnvironment(&inT));
    EXPECT_FALSE(StateConfiguratorBlockMgr::ShowGraphHardwareBadge(t.graph));

    // A synchronous block in S: the badge marks S (where synchronous semantics starts), not T.
    StateConfiguratorBlock& inner = stateControl(s.graph, u"Inner");
    ASSERT_EQ(setStateControl(inner, 1), Message{});
    EXPECT_TRUE(StateConfiguratorBlockMgr::BlockIsInHardwareEnvironment(&inT));
    EXPECT_TRUE(StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(s.block));
    // T only inherits the manager of the block in S, and inheriting does not count as having a
    // block of one's own.
    EXPECT_FALSE(StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(t.block));
    EXPECT_TRUE(StateConfiguratorBlockMgr::ShowBlockHardwareBadge(s.block));
    EXPECT_FALSE(StateConfiguratorBlockMgr::ShowBlockHardwareBadge(t.block));
    // The graph query differs from the block query: T's graph shows the badge because the
    // semantics reach it, although T's block does not.
    EXPECT_TRUE(StateConfiguratorBlockMgr::ShowGraphHardwareBadge(t.graph));
    EXPECT_FALSE(StateConfiguratorBlockMgr::ShowGraphHardwareBadge(&b.root()));
    // X lies inside the environment but is no subsystem, so it shows no badge.
    EXPECT_FALSE(StateConfiguratorBlockMgr::ShowBlockHardwareBadge(&inT));

    // Inside another synchronous environment S's own block shows no badge.
    StateConfiguratorBlock& outer = stateControl();
    ASSERT_EQ(setStateControl(outer, 1), Message{});
    EXPECT_TRUE(StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(s.block));
    // S still has its block, but the semantics now begin at the root, so S no longer marks where
    // they start.
    EXPECT_FALSE(StateConfiguratorBlockMgr::ShowBlockHardwareBadge(s.block));

    // Turning the feature off makes the query answer false even though the managers are still in
    // the graphs.
    vnfeature::ScopedValue off(*VNFEAT_StateControl, 0);
    EXPECT_FALSE(StateConfiguratorBlockMgr::BlockIsInHardwareEnvironment(&inT));
}

TEST_F(StateConfiguratorChecksTest, ControlParameterPorts)
{
    const VNPrmDesc& desc = sctest::stateControlDesc();
    auto& block = b.block(CONSTANT_BLOCK, u"Block", 2, 1);
    EXPECT_FALSE(StateConfiguratorBlockMgr::BlockHasControlPrmPorts(&block));
    // A descriptor with index -1 does not count as a port, so setting the parameter alone changes
    // no answer.
    block.setGrResetPrmPort(&desc, -1);
    EXPECT_FALSE(StateConfiguratorBlockMgr::blockHasResetPrmPort(&block));
    block.setGrResetPrmPort(&desc, 1);
    EXPECT_TRUE(StateConfiguratorBlockMgr::blockHasResetPrmPort(&block));
    EXPECT_TRUE(StateConfiguratorBlockMgr::BlockHasControlPrmPorts(&block));
    // Clearing the descriptor removes the reset port even though its index is still 1; a port
    // needs both a descriptor and an index that is not negative.
    block.setGrResetPrmPort(nullptr, 1);
    // Index 0 is a real port, which a test of the index for being nonzero would miss.
    block.setGrEnablePortPrm(&desc, 0);
    EXPECT_TRUE(StateConfiguratorBlockMgr::blockHasEnablePrmPort(&block));
    EXPECT_FALSE(StateConfiguratorBlockMgr::blockHasResetPrmPort(&block));
    EXPECT_TRUE(StateConfiguratorBlockMgr::BlockHasControlPrmPorts(&block));
}

class ControlPortIconTest : public StateConfiguratorChecksTest {
protected:
    // A block at (top 0, left 100, bottom 60, right 140) with two inputs, the reset parameter port on
    // input 1 (mode from the block's parameter 0) and, when asked, the enable parameter port on 0.
    TestBlock& block(int resetMode, bool withEnable)
    {
        TestBlock& blk = b.block(CONSTANT_BLOCK, u"Icon", 2, 1);
        blk.setGrLocation(krrect{0, 100, 60, 140});
        // Points are given as vertical, then horizontal: input 0 is at height 20 and input 1 at
        // 40, both starting on the left edge at 100.
        blk.getGrInputPort(0)->setLocationPoints(krpoint{20, 100}, krpoint{20, 95});
        blk.getGrInputPort(1)->setLocationPoints(krpoint{40, 100}, krpoint{40, 95});
        // The reset mode is read from parameter 0 when the icon is drawn, so it has to be stored
        // before draw() is called.
        blk.setGrEnumParamValue(0, resetMode);
        blk.setGrResetPrmPort(&sctest::stateControlDesc(), 1);
        if (withEnable) {
            blk.setGrEnablePortPrm(&sctest::stateControlDesc(), 0);
        }
        return blk;
    }
    // Each call uses a new window, so the returned list holds the drawing of one block only.
    std::vector<std::string> draw(const VNBlock& blk)
    {
        WinRec_tag window; // string height 10: s = 16
        StateConfiguratorBlockMgr::DrawControlPortIcon(&blk, &window);
        return window.calls;
    }
};

TEST_F(ControlPortIconTest, TheSquareBesideThePort)
{
    TestBlock& blk = block(1, false);
    WinRec_tag window;
    // a = min(16, 60 / 2) = 16, left edge on the block's, centred on the port's point (40 - 8).
    krrect r = StateConfiguratorBlockMgr::controlPortIconRect(&blk, &window, 1);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{32, 100, 48, 116}));
    blk.setGrOrientation(2);
    r = StateConfiguratorBlockMgr::controlPortIconRect(&blk, &window, 1);
    // Orientation 2 moves the square to the right edge: 140 - 16 = 124. Its height is still taken
    // from the port.
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{32, 124, 48, 140}));
    blk.setGrOrientation(1); // width 40 / 2 = 20 > 16; top edge on the block's, centred on h = 100
    r = StateConfiguratorBlockMgr::controlPortIconRect(&blk, &window, 1);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{0, 92, 16, 108}));
    blk.setGrOrientation(3);
    r = StateConfiguratorBlockMgr::controlPortIconRect(&blk, &window, 1);
    // Orientation 3 puts the square on the bottom edge, 60 - 16 = 44, and centres it across on
    // 100, from 92 to 108.
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{44, 92, 60, 108}));
}

TEST_F(ControlPortIconTest, SymbolsByResetModeAndEnable)
{
    // The last argument carries the reset mode: 1 is passed on as 1, mode 2 as -1 and mode 3 as 0.
    EXPECT_EQ(draw(block(1, false)), (std::vector<std::string>{"DrawTriggerIcon(32, 100, 48, 116, 1)"}));
    EXPECT_EQ(draw(block(2, false)), (std::vector<std::string>{"DrawTriggerIcon(32, 100, 48, 116, -1)"}));
    EXPECT_EQ(draw(block(3, false)), (std::vector<std::string>{"DrawTriggerIcon(32, 100, 48, 116, 0)"}));
    // The level glyph: x0 = 100 + 1, L = 12, base at 32 + 12 = 44, tops at 32 + 4 = 36.
    const std::vector<std::string> level = {"MoveTo(102, 44)", "LineTo(111, 44)", "MoveTo(104, 44)",
                                            "LineTo(104, 36)", "MoveTo(107, 44)", "LineTo(107, 36)",
                                            "MoveTo(109, 44)", "LineTo(109, 36)"};
    EXPECT_EQ(draw(block(4, false)), level);
    std::vector<std::string> sampled = level;
    // Mode 5 draws the level glyph of mode 4 and then joins the tops of the first and last
    // uprights, from 104 to 109 at height 36.
    sampled.insert(sampled.end(), {"MoveTo(104, 36)", "LineTo(109, 36)"});
    EXPECT_EQ(draw(block(5, false)), sampled);
    // Mode 6, like mode 0, draws nothing even though the reset port is set and there is room.
    EXPECT_TRUE(draw(block(6, false)).empty());
    EXPECT_TRUE(draw(block(0, false)).empty());

    // The enable symbol, shrunk by int(0.08 * 16) = 1 on every side, before the reset symbol.
    EXPECT_EQ(draw(block(1, true)), (std::vector<std::string>{"DrawEnableIcon(13, 101, 27, 115)",
                                                              "DrawTriggerIcon(32, 100, 48, 116, 1)"}));
}

TEST_F(ControlPortIconTest, NothingWithoutPortsOrRoom)
{
    // Has the same two inputs, but neither of them is a control parameter port.
    EXPECT_TRUE(draw(b.block(CONSTANT_BLOCK, u"Plain", 2, 1)).empty());
    TestBlock& small = block(1, false);
    small.setGrLocation(krrect{0, 100, 32, 140}); // height 32 is not above 2s = 32
    EXPECT_TRUE(draw(small).empty());
    // The height is back at 60, so this time only the width can be what stops the drawing.
    small.setGrLocation(krrect{0, 100, 60, 119}); // width 19 is not above s + 3 = 19
    EXPECT_TRUE(draw(small).empty());
    small.setGrOrientation(1); // down: needs width above 2s and height above s + 3
    // Width 32 would do in the first orientation, which asks only for more than 19; turned down,
    // the width has to exceed 32, so nothing is drawn although the height of 60 is ample.
    small.setGrLocation(krrect{0, 100, 60, 132});
    EXPECT_TRUE(draw(small).empty());
}

} // namespace
