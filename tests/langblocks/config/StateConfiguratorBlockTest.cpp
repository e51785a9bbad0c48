// The state control block: its factory and parameter, its icon, and what setting the parameter does
// to the managers of the hierarchy.

#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "tests/langblocks/config/StateControlTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using cfgtest::Message;
using sctest::msg;
using sctest::path;
using sctest::setStateControl;
using sctest::stateControlOf;

class StateConfiguratorBlockTest : public sctest::StateControlTest {
protected:
    // Returns the drawing calls of one Draw into a fresh window. The rectangle is given as top 10,
    // left 20, bottom 50, right 100.
    static std::vector<std::string> drawn(StateConfiguratorBlock& block)
    {
        WinRec_tag window;
        const krrect rect{10, 20, 50, 100};
        block.Draw(&window, &rect);
        return window.calls;
    }
};

TEST_F(StateConfiguratorBlockTest, ANewBlockIsClassicPortlessAndHasNoManager)
{
    // The block is never put into a graph, so what follows is the state the factory alone gives
    // it.
    std::unique_ptr<StateConfiguratorBlock> block(
        StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(&b.blockContext()));
    EXPECT_EQ(block->getName(), u"State Control");
    EXPECT_EQ(block->getBlockType(), NAMED_BLOCK);
    EXPECT_TRUE(StateConfiguratorBlockMgr::IsStateConfiguratorBlock(block.get()));
    EXPECT_EQ(block->getGrNumInputPorts(), 0);
    EXPECT_EQ(block->getGrNumOutputPorts(), 0);
    EXPECT_EQ(stateControlOf(*block), 0);
    EXPECT_FALSE(block->getStateControlIsHardwareSemantics(false));
    EXPECT_FALSE(block->getIsInConfiguratorEnvironment());
    EXPECT_EQ(block->getConfiguratorBlockIndex(), CONFIGURATOR_STATE_CONTROL);
    EXPECT_EQ(block->getConfiguratorBlockMgr(), nullptr);
    EXPECT_NE(block->getBlockTypeFlags() & 0x4000U, 0U);

    const vnDialogInfo* dialog = block->getDialogInfo();
    EXPECT_EQ(BlockUtilities::DialogInfoUtilities::gdi_num_dialog_params(dialog), 1);
    EXPECT_EQ(BlockUtilities::DialogInfoUtilities::gdi_param_name(dialog, 0), "StateControl");
    EXPECT_EQ(BlockUtilities::DialogInfoUtilities::gdi_prm_desc_list_object(dialog),
              StateConfiguratorBlockPrmDescs::getInstance());
    EXPECT_EQ(dialog->helpKey, "STATECONTROL");

    const auto calls = drawn(*block);
    // The text is placed at the middle of the rectangle, across first: (20 + 100) / 2 = 60 and (10
    // + 50) / 2 = 30. The alignment is set before the text and changed again after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"FrameAndFillIcon(10, 20, 50, 100)", "SetTextAlignment(1, 2)",
                                               "MoveTo(60, 30)", "DrawString(Classic)", "SetTextAlignment(0, 3)"}));
}

TEST_F(StateConfiguratorBlockTest, TheDescriptorAndItsChoices)
{
    const ConfiguratorEnumMsgIdPrmDesc& desc = sctest::stateControlDesc();
    EXPECT_EQ(desc.getName(), "StateControl");
    EXPECT_EQ(desc.getID(), 0);
    // The whole attribute word is compared, so an extra bit fails the test just as a missing one
    // does.
    EXPECT_EQ(desc.getAttribs().word(), 0x1U | 0x4U | 0x100000000U | 0x200000000U | 0x4000000U | 0x10U | 0x1000000000U);
    EXPECT_EQ(desc.getFeature(), VNFEAT_StateControl);
    const EnumMsgIds& choices = StateConfiguratorBlockPrmDescs::getStateControlChoices();
    ASSERT_EQ(choices.numEntries(), 2);
    EXPECT_EQ(choices.entries()[0].value(), 0);
    EXPECT_EQ(choices.entries()[1].value(), 1);
    // Compared by address: the descriptor refers to the shared list of choices and holds no copy
    // of it.
    EXPECT_EQ(desc.getEnumMsgIdValues(), &choices);
    // A block made with the bare constructor gets its dialog from regBlockDialog.
    StateConfiguratorBlock bare(NAMED_BLOCK, &b.blockContext());
    StateConfiguratorBlockPrmDescs::regBlockDialog(&bare);
    EXPECT_EQ(BlockUtilities::DialogInfoUtilities::gdi_num_dialog_params(bare.getDialogInfo()), 1);
    EXPECT_EQ(stateControlOf(bare), 0);
    EXPECT_TRUE(StateConfiguratorBlockMgr::IsStateConfiguratorBlock(&bare));
    // A copy of the descriptor keeps the block's own setter.
    std::unique_ptr<VNPrmDesc> copy(desc.clone());
    // The clone comes back as a base pointer; the cast shows that the derived type, which carries
    // the setter, has survived the copying.
    EXPECT_NE(dynamic_cast<ConfiguratorEnumMsgIdPrmDesc*>(copy.get()), nullptr);
}

// Classic to Synchronous hands the manager down to S and T; the icon follows; back to Classic the
// graphs inherit nothing again.
TEST_F(StateConfiguratorBlockTest, SwitchingMakesAndRemovesTheManager)
{
    // The block starts classic, so placing it gives the root graph no manager.
    StateConfiguratorBlock& block = stateControl();
    EXPECT_EQ(managerOf(&b.root()), nullptr);

    // setStateControl hands back the message of a refusal, or an empty Message when the value was
    // accepted.
    EXPECT_EQ(setStateControl(block, 1), Message{});
    EXPECT_EQ(stateControlOf(block), 1);
    ConfiguratorBlockMgr* manager = block.getConfiguratorBlockMgr();
    ASSERT_NE(dynamic_cast<StateConfiguratorBlockMgr*>(manager), nullptr);
    // The manager points back at the block that made it, and that block in turn returns the
    // manager.
    EXPECT_EQ(manager->mConfiguratorBlock, &block);
    // The graphs share one manager object, so the addresses are compared; there is no copy for
    // each level.
    EXPECT_EQ(managerOf(&b.root()), manager);
    EXPECT_EQ(managerOf(s.graph), manager);
    EXPECT_EQ(managerOf(t.graph), manager);
    const auto calls = drawn(block);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DrawString(Synchronous)"), calls.end());

    // Synchronous again: checked again, no second manager.
    auto& trigger = b.block(TRIGGERPORT_BLOCK, u"Late", 0, 0, t.graph);
    // The trigger port got into T after the switch, so only setting the value again finds it.
    // Storing the value already held therefore still has to run the checks.
    EXPECT_EQ(setStateControl(block, 1), msg("TriggerPortBlockNotCompliant", {path(trigger)}));
    // removeBlock passes ownership to the caller; held here, the block is destroyed at the end of
    // the test and not leaked.
    std::unique_ptr<VNBlock> gone(t.graph->removeBlock(&trigger));
    EXPECT_EQ(setStateControl(block, 1), Message{});
    // The accepted repeat keeps the existing manager, so pointers taken earlier remain good.
    EXPECT_EQ(block.getConfiguratorBlockMgr(), manager);

    EXPECT_EQ(setStateControl(block, 0), Message{});
    EXPECT_EQ(stateControlOf(block), 0);
    EXPECT_EQ(block.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(managerOf(&b.root()), nullptr);
    EXPECT_EQ(managerOf(s.graph), nullptr);
    EXPECT_EQ(managerOf(t.graph), nullptr);
}

TEST_F(StateConfiguratorBlockTest, ARefusedSwitchToSynchronousChangesNothing)
{
    // Sits two levels below the block being switched, so the refusal also shows that the check
    // reaches nested graphs.
    auto& trigger = b.block(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, t.graph);
    StateConfiguratorBlock& block = stateControl();
    EXPECT_EQ(setStateControl(block, 1), msg("TriggerPortBlockNotCompliant", {path(trigger)}));
    // The check comes before any change: neither the value nor a manager in any of these graphs
    // may be left behind by a refusal.
    EXPECT_EQ(stateControlOf(block), 0);
    EXPECT_EQ(block.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(managerOf(&b.root()), nullptr);
    EXPECT_EQ(managerOf(t.graph), nullptr);
}

// A block in T below a synchronous root block: Classic is refused with T's path (the enclosing
// subsystem); its value and the stores stay.
TEST_F(StateConfiguratorBlockTest, ClassicUnderAnEnclosingSynchronousBlockIsRefused)
{
    StateConfiguratorBlock& outer = stateControl();
    ASSERT_EQ(setStateControl(outer, 1), Message{});
    ConfiguratorBlockMgr* manager = outer.getConfiguratorBlockMgr();
    auto& inner = stateControl(t.graph, u"Inner");
    // Stores 1 without going through setStateControl, so the inner block counts as synchronous
    // while T still holds the outer block's manager.
    inner.setGrEnumPrmValue(1, StateConfiguratorBlockPrmDescs::stateControlPrmId());
    EXPECT_EQ(setStateControl(inner, 0), msg("NoClassicInsideHardwareSemantics", {path(*t.block)}));
    EXPECT_EQ(stateControlOf(inner), 1);
    EXPECT_EQ(managerOf(t.graph), manager);
}

// A block whose graph's manager belongs to an enclosing block: to Classic removes nothing.
TEST_F(StateConfiguratorBlockTest, ClassicOnABlockThatOnlyInheritsRemovesNothing)
{
    StateConfiguratorBlock& outer = stateControl();
    ASSERT_EQ(setStateControl(outer, 1), Message{});
    ConfiguratorBlockMgr* manager = outer.getConfiguratorBlockMgr();
    auto& inheriting = stateControl(s.graph, u"Inheriting");
    inheriting.setGrEnumPrmValue(1, StateConfiguratorBlockPrmDescs::stateControlPrmId());
    // Called directly for the change to classic, because going through the setter would be refused
    // under the enclosing synchronous block, as the test above shows.
    inheriting.TraverseGraphOnParamChange(false);
    EXPECT_EQ(managerOf(&b.root()), manager);
    EXPECT_EQ(managerOf(s.graph), manager);
    EXPECT_EQ(managerOf(t.graph), manager);
    EXPECT_EQ(outer.getConfiguratorBlockMgr(), manager);
    // This block owns no manager, so there was none to withdraw; the one in its graph belongs to
    // the outer block and has to stay in all three graphs.
    EXPECT_EQ(inheriting.getConfiguratorBlockMgr(), nullptr);
}

TEST_F(StateConfiguratorBlockTest, ACommentedBlockStoresWithoutChecks)
{
    b.block(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, t.graph);
    StateConfiguratorBlock& block = stateControl();
    // Has to come before the value is set: the trigger port in T would otherwise make the switch
    // fail.
    block.setCommentedStatus(1);
    EXPECT_EQ(setStateControl(block, 1), Message{});
    EXPECT_EQ(stateControlOf(block), 1);
    // The stored value and the manager part ways here: a commented block can hold 1 and still have
    // no manager.
    EXPECT_EQ(block.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(managerOf(&b.root()), nullptr);
}

// Outside a real graph nothing is checked and no manager changes, but the value is kept, so that a
// synchronous block stays synchronous through copy and paste.
TEST_F(StateConfiguratorBlockTest, ABlockWithoutAGraphOrOnTheClipboardKeepsItsValue)
{
    std::unique_ptr<StateConfiguratorBlock> loose(
        StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(&b.blockContext()));
    EXPECT_EQ(setStateControl(*loose, 1), Message{});
    EXPECT_EQ(stateControlOf(*loose), 1);
    EXPECT_EQ(loose->getConfiguratorBlockMgr(), nullptr);

    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);
    auto copy = std::unique_ptr<StateConfiguratorBlock>(static_cast<StateConfiguratorBlock*>(loose->Clone()));
    // The graph gets a bare pointer while the unique_ptr keeps the ownership, so the block must be
    // taken out again before it is handed on.
    clipboard.addBlock(copy.get());
    EXPECT_EQ(stateControlOf(*copy), 1);
    // Classic is accepted here, and so is the return to synchronous below, each storing its value
    // without making a manager.
    EXPECT_EQ(setStateControl(*copy, 0), Message{});
    EXPECT_EQ(stateControlOf(*copy), 0);
    EXPECT_EQ(setStateControl(*copy, 1), Message{});
    EXPECT_EQ(copy->getConfiguratorBlockMgr(), nullptr);
    // Leaves the scratch graph before the builder adopts it, so the block is never listed in two
    // graphs; its stored value 1 goes along.
    clipboard.removeBlock(copy.get());

    // Pasted into the root graph: the add template gives the synchronous copy its manager.
    auto& pasted = b.adopt(std::move(copy), u"Pasted");
    EXPECT_NE(pasted.getConfiguratorBlockMgr(), nullptr);
    // The manager made on adding is passed down at once, through S to T, with no further call to
    // the setter.
    EXPECT_EQ(managerOf(t.graph), pasted.getConfiguratorBlockMgr());
}

TEST_F(StateConfiguratorBlockTest, ACloneHasNoManager)
{
    StateConfiguratorBlock& block = stateControl();
    ASSERT_EQ(setStateControl(block, 1), Message{});
    std::unique_ptr<VNBlock> copy(block.Clone());
    auto* clone = dynamic_cast<StateConfiguratorBlock*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // The stored value is copied but the manager is not: it points back at the original block, and
    // a shared one would have two blocks claiming it.
    EXPECT_EQ(clone->getConfiguratorBlockMgr(), nullptr);
    EXPECT_TRUE(clone->getStateControlIsHardwareSemantics(false));
}

} // namespace
