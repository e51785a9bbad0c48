// The action port: its parameter list, the action type of its driving block, its resolution before
// and after propagation, the states setting, the insertion rules, its drawing and its copy; then an
// if block driving an action subsystem in a built diagram.

#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/ActionPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/blocks.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using trigtest::throwsMessage;
using A = ActionPortBlockPrmDescs;

// Compares the whole recorded text, arguments included, at any position among the calls. It says
// nothing about the order of drawing.
bool drew(const WinRec_tag& window, const std::string& call)
{
    return std::find(window.calls.begin(), window.calls.end(), call) != window.calls.end();
}

class ActionPortBlockTest : public lbtest::LangBlocksTest {
protected:
    // The cast to a reference throws if the builder made another kind of block, so a test cannot
    // go on with a wrong port.
    ActionPortBlock& action(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return dynamic_cast<ActionPortBlock&>(b.addControlPort(ss, CONTROLPORT_ACTION));
    }
    lbtest::HookLog log;
    vntest::ScopedEngineContexts contexts;
};

TEST_F(ActionPortBlockTest, TheListNumbersItsParametersFromZeroAndSetsTheDefaults)
{
    const A& list = *A::getInstance();
    // ASSERT, because the lookups that follow use the list's own numbers as indexes.
    ASSERT_EQ(list.getNumPrmDescs(), A::NUM_PARAMS);
    EXPECT_EQ(list.getPrmDesc(A::INITIALIZE_STATES)->getName(), "InitializeStates");
    EXPECT_EQ(list.getPrmDesc(A::PROPAGATE_VAR_SIZE)->getName(), "PropagateVarSize");
    EXPECT_EQ(list.getPrmDesc(A::DISALLOW_CONST_TS_AND_PRM_TS)->getName(), "DisallowConstTsAndPrmTs");
    EXPECT_EQ(list.getPrmDesc(A::ACTION_TYPE)->getName(), "ActionType");
    // The descriptor's ID is compared with the block's constant, which is a different thing from
    // its position in the list above.
    EXPECT_EQ(ActionPortBlock::GetPropagateVarSizePrmDesc()->getID(), ActionPortBlock::PRM_PROPAGATE_VAR_SIZE);

    // The caller owns this block and it joins no graph. The defaults below are read from a second
    // port that sits in a subsystem.
    std::unique_ptr<VNBlock> made(ActionPortBlock::CreateDefaultBlock(&b.blockContext()));
    EXPECT_EQ(made->getName(), u"Action Port");
    EXPECT_EQ(made->getBlockType(), ACTIONPORT_BLOCK);
    auto ss = b.subsystem(u"S", 1, 1);
    ActionPortBlock& a = action(ss);
    EXPECT_EQ(a.getDlgPrmInitStatesSetting(), 0);
    EXPECT_EQ(a.getDlgPrmVarSizeType(), 2);
    EXPECT_FALSE(a.DisallowConstTsAndPrmTs());
    EXPECT_EQ(a.getDlgPrmActionType(), A::ACTION_UNSET);
    // An unset type still has a label: "Action" is the entry for 5 in the table of the next test.
    EXPECT_EQ(std::u16string(a.getDlgPrmActionTypeStr()), u"Action");
}

TEST_F(ActionPortBlockTest, TheLabelsOfTheActionTypes)
{
    const struct {
        int type;
        const char16_t* label;
    } cases[] = {{0, u"if { }"},      {1, u"elseif { }"},   {2, u"else { }"},
                 {3, u"case: { }"},   {4, u"default: { }"}, {5, u"Action"}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::u16string(A::getActionTypeLabel(c.type)), c.label) << c.type;
    }
    // The table covers 0 to 5; one step past either end gives null instead of a text.
    EXPECT_EQ(A::getActionTypeLabel(6), nullptr);
    EXPECT_EQ(A::getActionTypeLabel(-1), nullptr);
}

TEST_F(ActionPortBlockTest, TheDrivingBlockDecidesTheActionType)
{
    auto& ifBlock = b.block(IF_BLOCK, u"If", 1, 2);
    auto& switchCase = b.block(SWITCHCASE_BLOCK, u"Case", 1, 3);
    // Named Gain but made as a constant block: it stands for a source that is neither an if nor a
    // switch-case block.
    auto& gain = b.block(CONSTANT_BLOCK, u"Gain", 1, 1);
    // A missing driving block is allowed and gives the unset type, the same answer as for a
    // foreign block.
    EXPECT_EQ(ActionPortBlock::mapPortToType(nullptr, 0), A::ACTION_UNSET);
    EXPECT_EQ(ActionPortBlock::mapPortToType(&gain, 0), A::ACTION_UNSET);
    EXPECT_EQ(ActionPortBlock::mapPortToType(&ifBlock, 0), A::ACTION_THEN);
    // This if block has two outputs and no elseif between them: port 0 is the "then" branch and
    // the last port, 1, is "else".
    EXPECT_EQ(ActionPortBlock::mapPortToType(&ifBlock, 1), A::ACTION_ELSE);
    EXPECT_EQ(ActionPortBlock::mapPortToType(&switchCase, 0), A::ACTION_CASE);
    // The flag sits on the driving block and overrides its kind: port 0 gave a case one line
    // earlier and now gives unset.
    switchCase.setBlockFlag(ActionPortBlock::BLK_FLAG_NO_ACTION_TYPE, true);
    EXPECT_EQ(ActionPortBlock::mapPortToType(&switchCase, 0), A::ACTION_UNSET);
}

TEST_F(ActionPortBlockTest, AnUnconnectedOrForeignSourceResolvesToUnset)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ActionPortBlock& a = action(ss);
    // Starting from 0, the type of "if { }", proves that the resolution writes the unset value and
    // does not merely find it there.
    a.setGrEnumParamValue(A::ACTION_TYPE, 0);
    // Null is the absence of a diagnostic: an unconnected port is no error.
    EXPECT_EQ(a.resolveActionType(), nullptr);
    EXPECT_EQ(a.getDlgPrmActionType(), A::ACTION_UNSET);
    EXPECT_EQ(std::u16string(a.getDlgPrmActionTypeStr()), u"Action");

    // A source that is no if or switch-case block, as the engine's lookup reports it.
    auto& gain = b.block(CONSTANT_BLOCK, u"Gain", 0, 1);
    // The prepared answer writes the source block and its port through arguments 2 and 3 and
    // returns no diagnostic. The casts must match the parameter types of the engine call, since
    // the arguments arrive as untyped pointers.
    contexts.engine.rec.answerWith("findSourceOfInputPort", [&](const vntest::RecordedCall& call) {
        *static_cast<VNBlock**>(call.arg<void*>(2)) = &gain;
        *static_cast<int*>(call.arg<void*>(3)) = 0;
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    // The first half left the type unset, so it is put back to 0 before the second resolution,
    // which runs through the parameter check.
    a.setGrEnumParamValue(A::ACTION_TYPE, 0);
    a.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    EXPECT_EQ(a.getDlgPrmActionType(), A::ACTION_UNSET);
}

TEST_F(ActionPortBlockTest, EvaluationOfTheSubsystemSetsTheStatesAndForgetsTheActionBlock)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ActionPortBlock& a = action(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    // A block and port are filled in by hand so that there is something to forget; the end of the
    // test expects null and -1.
    a.setActionBlock(ss.block, 1);
    a.setGrEnumParamValue(A::INITIALIZE_STATES, 1);
    // The call goes to the subsystem's decorator list, not to the port. The port's setting of 1
    // reaches the subsystem this way.
    S.getDecoratorList().PostEvalParams(&S);
    EXPECT_EQ(S.getStatesResetSetting(), 1);
    EXPECT_EQ(a.getActionBlock(), nullptr);
    EXPECT_EQ(a.getActionBlockPort(), -1);
}

TEST_F(ActionPortBlockTest, Insertion)
{
    // The factory has to be in place before the enable port is added two lines further down.
    b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
    // This port stays outside every graph: checkCanAddToGraph is asked about a possible insertion,
    // so one object serves both subsystems.
    ActionPortBlock loose(&b.blockContext());
    auto enabled = b.subsystem(u"E", 1, 1);
    b.addControlPort(enabled, CONTROLPORT_ENABLE);
    // An enable port already in the subsystem rules out an action port; a second action port is
    // refused with a message of its own.
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, enabled.graph); },
                              Vantric::blocks::InvActionPort(enabled.graph->getFullPath(false))));
    auto other = b.subsystem(u"A", 1, 1);
    action(other);
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, other.graph); },
                              Vantric::blocks::ActionPortExists(other.graph->getFullPath(false))));
}

TEST_F(ActionPortBlockTest, IconAndPortLabel)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ActionPortBlock& a = action(ss);
    a.setGrEnumParamValue(A::ACTION_TYPE, 0);
    WinRec_tag window;
    const krrect rect{0, 0, 21, 31};
    a.Draw(&window, &rect);
    EXPECT_TRUE(drew(window, "MoveTo(15, 10)"));
    EXPECT_TRUE(drew(window, "DrawString(if { })"));

    // A type outside the table draws no label.
    a.setGrEnumParamValue(A::ACTION_TYPE, 9);
    WinRec_tag none;
    a.Draw(&none, &rect);
    a.drawIconInRect(&none, &rect);
    // Both drawing methods wrote to the same window, so one search covers the icon's text and the
    // port label.
    EXPECT_TRUE(std::none_of(none.calls.begin(), none.calls.end(),
                             [](const std::string& c) { return c.starts_with("DrawString") || c.starts_with("DrawPortLabel"); }));

    a.setGrEnumParamValue(A::ACTION_TYPE, 2);
    // The orientation is set on the subsystem, not on the port: the label is drawn on the outer
    // block and turns with it.
    ss.block->setGrOrientation(1);
    WinRec_tag port;
    a.drawIconInRect(&port, &rect);
    EXPECT_TRUE(drew(port, "SetTextRotation(90)"));
    EXPECT_TRUE(drew(port, "DrawPortLabel(else { })"));
    // The rotation of 90 was recorded, yet the window ends at 0: it is undone after the label, or
    // later drawing in the window would be turned too.
    EXPECT_EQ(port.textRotation, 0);
    EXPECT_EQ(port.font.size, 10.0);
}

TEST_F(ActionPortBlockTest, ACopyResolvesItsTypeAgain)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ActionPortBlock& a = action(ss);
    a.setGrEnumParamValue(A::ACTION_TYPE, 3);
    std::unique_ptr<VNBlock> copy(a.Clone());
    auto& c = dynamic_cast<ActionPortBlock&>(*copy);
    // The type is not copied: 3 in the original becomes unset in the copy, while the original
    // keeps its 3.
    EXPECT_EQ(c.getDlgPrmActionType(), A::ACTION_UNSET);
    EXPECT_EQ(c.getSecondFlagByte() & 0x01, 0x01);
    EXPECT_EQ(a.getDlgPrmActionType(), 3);
}

// End to end: an if block drives an action subsystem; after compilation the port takes its type from
// the engine's answer for the driving port.
TEST_F(ActionPortBlockTest, AnIfBlockDrivesAnActionSubsystem)
{
    auto& ifBlock = b.block(IF_BLOCK, u"If", 0, 2);
    auto ss = b.subsystem(u"S", 1, 1);
    auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1);
    b.connect(data, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    auto& a = dynamic_cast<ActionPortBlock&>(b.add(ACTIONPORT_BLOCK, u"Action", 0, 0, ss.graph));
    SubsystemBlock& S = sstest::subsystemOf(ss);
    // Adding the action port gave the subsystem a second input after its one data input. Port 1
    // must exist before the if block can be connected to it.
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 2);
    b.connect(ifBlock, 1, *ss.block, 1);

    S.getDecoratorList().PostEvalParams(&S);
    b.compile();
    const VnDims one(1);
    // The port is told by hand of a width of 1 at its own input, whose index it looks up from the
    // subsystem.
    a.postSubsysSetCompInputPortDimsFcn(&S, a.getGrSubsysPortIndex(&S), &one);
    // By its port number alone, output 1 of a two-output if block would map to "else". The
    // engine's answer differs on purpose, so the result shows which source is used, and it must be
    // set before the tasks run.
    contexts.engine.rec.answer<int>("getActionTypeOfOutputPort", A::ACTION_ELSEIF);
    a.DoPostPropagationTasks();
    EXPECT_EQ(a.getDlgPrmActionType(), A::ACTION_ELSEIF);
    EXPECT_EQ(std::u16string(a.getDlgPrmActionTypeStr()), u"elseif { }");
    EXPECT_NE(a.getCompFlags() & 0x200, 0U);
}

} // namespace
