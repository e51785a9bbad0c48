// The function-call split: factory, parameters and the number-of-outputs setter, the per-port lists,
// pre-compile settings, the engine context's hooks, icon and hit test.

#include "langblocks/fcncall/VnFcnCallSplitBlock.hpp"
#include "langblocks/fcncall/VnFcnCallSplitBlockPrmDescs.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives one function-call split block through its editing, update, pre-compile and drawing entry
// points, and checks both the block's own state and the calls it makes on a recording engine
// context. The fixture adds a split with one input and two outputs, and the two helpers write and
// read the number of outputs as text. Changing that text changes the port count at once, while the
// per-port lists follow at a later parameter check or update, so the order of these calls matters
// in the tests. Expectations on the recorder cover what happened since the fixture was built, and
// an additional engine call can break them.
class FcnCallSplitTest : public lbtest::LangBlocksTest {
protected:
    // Declared before the block so that the engine context is in place when the block is created;
    // members initialise in declaration order.
    vntest::ScopedEngineContexts ctx;
    VnFcnCallSplitBlock& split = static_cast<VnFcnCallSplitBlock&>(b.add(FCNCALLSPLIT_BLOCK, u"Split", 1, 2));

    // Sets "NumOutputPorts" through its descriptor, as the dialog does.
    vnsvDiagnosticImpl* setNumOutputs(const std::u16string& text)
    {
        // The parameter is stored as text, so the descriptor is reached as a string descriptor
        // even though the value is a number.
        const auto* desc = dynamic_cast<const VNStringPrmDesc*>(split.getGrPrmDesc(VnFcnCallSplitBlock::PRM_NUM_OUTPUT_PORTS));
        // Null means the text was accepted. Otherwise the result is a diagnostic that the caller
        // releases with vnsvDiscardDiagnostic.
        return desc->setUStringValue(&split, VnFcnCallSplitBlock::PRM_NUM_OUTPUT_PORTS, text, false);
    }
    std::u16string numOutputsText() const
    {
        // Returns the text as it was typed, blanks and sign included; the number it stands for is
        // seen in getGrNumOutputPorts().
        return split.getGrParamUValue(VnFcnCallSplitBlock::PRM_NUM_OUTPUT_PORTS, false);
    }
};

TEST_F(FcnCallSplitTest, TheDefaultBlock)
{
    EXPECT_EQ(split.getBlockType(), FCNCALLSPLIT_BLOCK);
    // Built straight from the factory and put in no diagram, so the test owns it and sees the
    // values before any edit.
    std::unique_ptr<VnFcnCallSplitBlock> fresh(VnFcnCallSplitBlock::createDefaultBlock(&b.blockContext()));
    EXPECT_EQ(fresh->getName(), u"Function-Call Split");
    EXPECT_EQ(fresh->getGrNumInputPorts(), 1);
    EXPECT_EQ(fresh->getGrNumOutputPorts(), 2);
    EXPECT_NE(fresh->getGrFlagWord() & 0x08u, 0u);
    EXPECT_NE(fresh->getBlockTypeFlags() & 0x4000u, 0u);
    EXPECT_NE(dynamic_cast<VnFcnCallSplitBlock::FcnCallSplitBlockMethod_ToBeDeprecated*>(fresh->getDAMethods().get()),
              nullptr);
    EXPECT_FALSE(fresh->getIconShapeIsDistinctive());
    // The factory's layout value is 1, which the block itself does not count as the default
    // layout, hence the false on the next line.
    EXPECT_EQ(fresh->getGrEnumPrmValue(VnFcnCallSplitBlock::PRM_OUTPUT_PORT_LAYOUT), 1);
    EXPECT_FALSE(fresh->getOutputPortLayoutIsDefault());
    EXPECT_EQ(fresh->getGrParamUValue(VnFcnCallSplitBlock::PRM_NUM_OUTPUT_PORTS, false), u"2");
    EXPECT_EQ(fresh->getBlockIconKey(), "BlockIcon.FcnCallSplitCircle");
    // These two belong together: a virtual block takes no part in execution, so a null execution
    // block is the expected result and not a failure.
    EXPECT_TRUE(fresh->isVirtual());
    EXPECT_EQ(fresh->CreateExecutionBlock(), nullptr);

    const vnDialogInfo* dialog = fresh->getDialogInfo();
    EXPECT_EQ(dialog->helpKey, "functioncallsplit");
    // Fatal on a mismatch because the next lines index the three descriptors, whose order is also
    // part of the check.
    ASSERT_EQ(dialog->prmDescs.size(), 3u);
    EXPECT_EQ(dialog->prmDescs[0]->getName(), "IconShape");
    EXPECT_EQ(dialog->prmDescs[1]->getName(), "NumOutputPorts");
    EXPECT_EQ(dialog->prmDescs[2]->getName(), "OutputPortLayout");
    EXPECT_EQ((*dialog->description->getID())->getName(), "Vantric:dialog:VN_DSCPT_FCNCALL_SPLIT");

    const VnBlockCapabilities* caps = fresh->getCapabilities();
    EXPECT_EQ(caps->set, 1);
    std::vector<int> ids;
    for (const auto& e : caps->entries) {
        ids.push_back(e.capability);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 8, 9, 12}));
    // Both icons are registered from the installation root.
    for (const char* key : {"BlockIcon.FcnCallSplitCircle", "BlockIcon.FcnCallSplitDistinctive"}) {
        ASSERT_NE(VNBlockIcon::findBlockIcon(key), nullptr) << key;
        EXPECT_TRUE(VNBlockIcon::findBlockIcon(key)->path.ends_with(u".svg"));
    }
    // Compares just the end of the path, since the part before it depends on where the
    // installation root lies.
    EXPECT_TRUE(VNBlockIcon::findBlockIcon("BlockIcon.FcnCallSplitDistinctive")
                    ->path.ends_with(u"/toolbox/vantric/vantric/resources/FunctionCallSplitDistinctive.svg"));
}

TEST_F(FcnCallSplitTest, BadNumbersOfOutputsAreRefusedAndTheOldValueKept)
{
    // The large values probe overflow as well as range: 4294967298 is 2^32 + 2 and would pass as 2
    // if cut to 32 bits, the 23-digit number does not fit 64 bits, and 65536 is one above the
    // largest accepted value.
    for (const std::u16string text : {u"1", u"0", u"-2", u"2.5", u"3x", u"", u"  ", u"4294967298", u"1000000000",
                                      u"99999999999999999999999", u"65536"}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        vnsvDiagnosticImpl* diagnostic = setNumOutputs(text);
        ASSERT_EQ(vnsvGetNumItemsInDiagnostic(diagnostic), 1u);
        // The message carries the rejected text unchanged, even when it is empty or blank.
        EXPECT_TRUE(*diagnostic->items[0].message == Vantric::blocks::FcnCallSplitInvalidNumOutputs(text));
        EXPECT_EQ(diagnostic->items[0].handles, std::vector<double>{split.getHandle()});
        vnsvDiscardDiagnostic(diagnostic);
        // Text and port count are checked separately, because a refusal must leave both of them
        // alone.
        EXPECT_EQ(numOutputsText(), u"2");
        EXPECT_EQ(split.getGrNumOutputPorts(), 2);
    }
}

TEST_F(FcnCallSplitTest, GoodNumbersOfOutputsSetTheTextAndThePorts)
{
    struct Case {
        std::u16string text;
        int ports;
    };
    // Surrounding white space and a plus sign are accepted, and 65535 is the upper limit that
    // pairs with the refused 65536.
    for (const Case& c : {Case{u"3", 3}, Case{u" 3 ", 3}, Case{u"+5", 5}, Case{u"\t2\n", 2}, Case{u"65535", 65535}}) {
        ASSERT_EQ(setNumOutputs(c.text), nullptr);
        // No normalising takes place: " 3 " stays stored with its blanks while the port count
        // becomes 3.
        EXPECT_EQ(numOutputsText(), c.text);
        EXPECT_EQ(split.getGrNumOutputPorts(), c.ports);
    }
}

TEST_F(FcnCallSplitTest, TheListsFollowTheOutputsAtTheNextUpdate)
{
    ASSERT_EQ(setNumOutputs(u"4"), nullptr);
    EXPECT_TRUE(split.getPortDsts().empty()); // not before the update
    split.UpdateStoredPrmValues(nullptr);
    ASSERT_EQ(split.getPortDsts().size(), 4u);
    for (const auto& list : split.getPortDsts()) {
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(split.getPortBlocks(), (std::vector<const VNBlock*>(4, nullptr)));
    // A single call in total: the update positions the ports, and setting the number of outputs
    // beforehand did not.
    EXPECT_EQ(ctx.engine.rec.count("positionFcnCallSplitPorts"), 1u);

    // The engine fills the lists; the order of the ports is the order handed out.
    vntest::TestBlock& a = b.block(SUBSYSTEM_BLOCK, u"A", 1, 0);
    vntest::TestBlock& c = b.block(SUBSYSTEM_BLOCK, u"C", 1, 0);
    // Blocks A and C alternate over the ports so that a result grouped or sorted by destination
    // block would differ from port order.
    split.getPortDsts()[0].push_back({&a, 0});
    split.getPortDsts()[1].push_back({&c, 0});
    split.getPortDsts()[2].push_back({&a, 1});
    split.getPortDsts()[3].push_back({&c, 2});
    std::vector<VnFcnCallSplitBlock::DestinationList*> ordered;
    split.getFcnCallBlkConnectedToPortsInExecOrder(ordered);
    ASSERT_EQ(ordered.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Compares addresses, so the result must point at the block's own lists and not at copies
        // of them.
        EXPECT_EQ(ordered[i], &split.getPortDsts()[i]);
    }

    // 4 -> 2 drops the lists of ports 3 and 4 and keeps the first two until the update empties them.
    ASSERT_EQ(setNumOutputs(u"2"), nullptr);
    // The parameter check resizes the lists without clearing them, whereas UpdateStoredPrmValues
    // below also empties those that remain.
    split.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    ASSERT_EQ(split.getPortDsts().size(), 2u);
    EXPECT_EQ(split.getPortDsts()[0], (VnFcnCallSplitBlock::DestinationList{{&a, 0}}));
    EXPECT_EQ(split.getPortDsts()[1], (VnFcnCallSplitBlock::DestinationList{{&c, 0}}));
    EXPECT_EQ(split.getPortBlocks().size(), 2u);
    split.UpdateStoredPrmValues(nullptr);
    EXPECT_TRUE(split.getPortDsts()[0].empty());

    // A clone starts with both lists empty.
    std::unique_ptr<VNBlock> clone(split.Clone());
    auto* copy = dynamic_cast<VnFcnCallSplitBlock*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The original still has two (empty) per-port lists here; the clone has none at all, not even
    // for its two outputs.
    EXPECT_TRUE(copy->getPortDsts().empty());
    EXPECT_TRUE(copy->getPortBlocks().empty());
}

TEST_F(FcnCallSplitTest, ACloneInAnotherDiagramPositionsItsOwnPorts)
{
    vntest::DiagramBuilder other(u"other");
    // Clone() hands over a raw pointer, which is wrapped at once and then moved into the other
    // diagram.
    auto& copy = other.adopt(std::unique_ptr<VnFcnCallSplitBlock>(static_cast<VnFcnCallSplitBlock*>(split.Clone())),
                             u"Copy");
    ASSERT_NE(copy.getDAMethods(), nullptr) << "the base copy carries no editor methods";
    EXPECT_NE(copy.getDAMethods(), split.getDAMethods());

    // With the original gone, the clone's methods still reach the engine, with the clone.
    delete &split;
    // The split reference dangles from here on, so nothing below may use it.
    copy.getDAMethods()->positionPorts();
    const vntest::RecordedCall* positioned = ctx.engine.rec.last("positionFcnCallSplitPorts");
    ASSERT_NE(positioned, nullptr);
    EXPECT_EQ(positioned->arg<VNBlock*>(0), &copy);

    // A clone of the clone has its own again.
    std::unique_ptr<VNBlock> second(copy.Clone());
    ASSERT_NE(second->getDAMethods(), nullptr);
    EXPECT_NE(second->getDAMethods(), copy.getDAMethods());
    second->getDAMethods()->positionPorts();
    // Looks at the latest call, as the recorder also holds the one made for the first clone.
    EXPECT_EQ(ctx.engine.rec.last("positionFcnCallSplitPorts")->arg<VNBlock*>(0), second.get());
}

TEST_F(FcnCallSplitTest, ThePortPositioningDiagnosticIsThrown)
{
    ctx.engine.rec.failWith("positionFcnCallSplitPorts", Vantric::General::InternalError("no room"));
    // The scripted failure stays in force for both calls, so the error is seen once through the
    // update and once from the direct call.
    EXPECT_EQ(fctest::firstId([&] { split.UpdateStoredPrmValues(nullptr); }), "Vantric:General:InternalError");
    EXPECT_EQ(fctest::firstId([&] { split.getDAMethods()->positionPorts(); }), "Vantric:General:InternalError");
}

TEST_F(FcnCallSplitTest, PreCompileSettingsAndTheWalksOfTheEngine)
{
    // Three outputs instead of two, so that the loop below also covers a port added after
    // creation.
    ASSERT_EQ(setNumOutputs(u"3"), nullptr);
    split.InitOrCheckPreCompileData();
    EXPECT_EQ(split.getPreCompInputPortDataType(0), 9);
    EXPECT_EQ(split.getPreCompInputPortDims(0), VnDims(1));
    EXPECT_FALSE(split.getPreCompNDSignalCompliant());
    EXPECT_TRUE(split.getPreCompDisableInputScalarExpansion());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(split.getPreCompOutputPortDataType(i), 9);
        EXPECT_EQ(split.getPreCompOutputPortDims(i), VnDims(1));
    }
    VNConnectionInfoToken token;
    split.walkThroughToInputFcn(2, &token, true);
    split.walkThroughToOutputFcn(0, &token, false);
    // The whole record is compared, which also shows that the pre-compile step made no recorded
    // engine call. Pointers are written as "ptr" because addresses vary between runs.
    EXPECT_EQ(ctx.engine.rec.texts(), (std::vector<std::string>{"walkThroughFcnCallSplitToInput(Split, 2, ptr, true)",
                                                                "walkThroughFcnCallSplitToOutput(Split, 0, ptr, false)"}));
}

TEST_F(FcnCallSplitTest, TheIconAndTheHitTestByShape)
{
    split.setGrLocation(krrect{0, 0, 40, 40});
    // The circle in this 40 by 40 rectangle has its centre at (20, 20) and radius 20. The corner
    // point is about 25.5 away, outside the circle but inside the rectangle, so it tells the two
    // shapes apart.
    const krpoint corner{2, 2};
    const krpoint centre{20, 20};
    const krpoint outside{50, 20};
    // Round: the corner of the rectangle is off the icon.
    EXPECT_TRUE(split.IsPointOnBlock(centre));
    EXPECT_FALSE(split.IsPointOnBlock(corner));
    EXPECT_FALSE(split.IsPointOnBlock(outside));
    // Distinctive: the whole rectangle.
    split.setGrEnumParamValue(VnFcnCallSplitBlock::PRM_ICON_SHAPE, 0);
    EXPECT_TRUE(split.getIconShapeIsDistinctive());
    EXPECT_EQ(split.getBlockIconKey(), "BlockIcon.FcnCallSplitDistinctive");
    EXPECT_TRUE(split.IsPointOnBlock(corner));
    EXPECT_TRUE(split.IsPointOnBlock(centre));
    EXPECT_FALSE(split.IsPointOnBlock(outside));

    WinRec_tag window;
    // Not zero, so that a missing restore after drawing would show.
    window.font.angle = 0.25;
    // The fields pair as first with third and second with fourth: the text lands at (10 + 50) / 2
    // = 30 across and (10 + 30) / 2 = 20 down, the MoveTo(30, 20) below.
    const krrect rect{10, 10, 30, 50};
    split.Draw(&window, &rect);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillOvalIcon(10, 10, 30, 50)", "SetTextAlignment(1, 2)",
                                                      "MoveTo(30, 20)", "SetFont(10)", "DrawString(f)", "SetFont(10)"}));
    EXPECT_EQ(window.font.angle, 0.25); // restored
    EXPECT_EQ(ctx.engine.rec.texts(), std::vector<std::string>{"drawFcnCallSplit(Split, ptr, ptr)"});
}

} // namespace
