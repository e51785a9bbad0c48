// The compliance walk before compilation: what may stand under synchronous state semantics, how
// synchronous and classic parts nest in conditionally executed subsystems, blocks with states in
// subsystems that run output and update together, and the marks left on the compiled diagram.

#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/config/StateControlTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using cfgtest::Message;
using cfgtest::raised;
using sctest::msg;
using sctest::path;
using sctest::setStateControl;
using vntest::TestBlock;
using Rate = BlockSamplingInfo::SampleTimeHandle;
using vnexec::execspec::sampletime::SampleTime;

class ComplianceTest : public sctest::StateControlTest {
protected:
    Message walk()
    {
        return raised([&] { StateConfiguratorBlockMgr::CompCheckHardwareSemanticCompliance(&b.root()); });
    }
    std::uint32_t marks() { return b.diagram().getCompBD()->getAttribWord(); }
    void synchronous(vnGraph* graph, const std::u16string& name = u"State Control")
    {
        ASSERT_EQ(setStateControl(stateControl(graph, name), 1), Message{});
    }
    // A block with states: attribute bit 5 and a work vector of usage 1.
    static void giveStates(VNBlock& block)
    {
        block.setAttribWord(block.getAttribWord() | 0x20);
        block.setCompNumDWork(1);
        block.setCompDWorkUsageFlag(0, 1);
    }
    static Rate rate(std::uint8_t kind) { return std::make_shared<const SampleTime>(kind, kind == 1 ? 0.0 : 0.1, 0.0); }

    vntest::ScopedEngineContexts contexts;
};

TEST_F(ComplianceTest, WithoutSynchronousSemanticsOnlySynchronousOnlyBlocksAreRefused)
{
    auto& trigger = b.block(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, t.graph);
    auto& stateful = b.block(CONSTANT_BLOCK, u"Stateful", 0, 1, s.graph);
    b.compile();
    giveStates(stateful);
    EXPECT_EQ(walk(), Message{});
    EXPECT_EQ(marks(), 0U);

    trigger.setPreCompStateExecSemantics(1);
    EXPECT_EQ(walk(), msg("OnlySynchronousStateSemantics", {path(trigger)}));
}

TEST_F(ComplianceTest, MarksAndStatesUnderSynchronousSemantics)
{
    synchronous(nullptr);
    auto& stateless = b.block(CONSTANT_BLOCK, u"Stateless", 0, 1, t.graph);
    auto& stateful = b.block(CONSTANT_BLOCK, u"Stateful", 0, 1, s.graph);
    b.compile();
    EXPECT_EQ(walk(), Message{});
    EXPECT_EQ(marks(), 0x20000U);

    // A work vector of usage 2 is no state; without attribute bit 5 or 8 nothing is looked at.
    stateless.setCompNumDWork(1);
    stateless.setCompDWorkUsageFlag(0, 2);
    stateless.setAttribWord(0x100);
    stateful.setCompNumDWork(1);
    stateful.setCompDWorkUsageFlag(0, 1);
    EXPECT_EQ(walk(), Message{});
    EXPECT_EQ(marks(), 0x20000U);
    stateful.setAttribWord(0x20);
    EXPECT_EQ(walk(), Message{});
    EXPECT_EQ(marks(), 0x30000U);
}

// An S-Function block is judged by the conservative detection, work vectors or not.
TEST_F(ComplianceTest, SFunctionsAreJudgedConservatively)
{
    const std::pair<const char*, std::function<void(VNBlock&)>> cases[] = {
        {"continuous states", [](VNBlock& blk) { blk.setCompNumContStates(1); }},
        {"discrete states", [](VNBlock& blk) { blk.setCompNumDiscStates(2); }},
        {"modes", [](VNBlock& blk) { blk.setCompNumModes(1); }},
        {"work vector", [](VNBlock& blk) {
             blk.setCompNumDWork(1);
             blk.setCompDWorkUsageFlag(0, 0);
         }},
        {"state output", [](VNBlock& blk) {
             blk.setCompOutputPortAttribBit(36, 0, true);
             blk.setCompOutputPortAttribBit(39, 0, true);
         }},
    };
    for (const auto& [what, give] : cases) {
        lbtest::LangBlocksHost host2;
        vntest::DiagramBuilder& b2 = host2.builder();
        auto& control = b2.adopt(std::unique_ptr<StateConfiguratorBlock>(
                                     StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(&b2.blockContext())),
                                 u"State Control");
        ASSERT_EQ(setStateControl(control, 1), Message{});
        auto& sfcn = b2.block(SFUNCTION_BLOCK, u"SFcn", 0, 1);
        b2.compile();
        StateConfiguratorBlockMgr::CompCheckHardwareSemanticCompliance(&b2.root());
        EXPECT_EQ(b2.diagram().getCompBD()->getAttribWord(), 0x20000U) << what;
        give(sfcn);
        StateConfiguratorBlockMgr::CompCheckHardwareSemanticCompliance(&b2.root());
        EXPECT_EQ(b2.diagram().getCompBD()->getAttribWord(), 0x30000U) << what;
    }
    // One output attribute bit alone is no state output.
    auto& half = b.block(SFUNCTION_BLOCK, u"Half", 0, 1);
    b.compile();
    half.setCompOutputPortAttribBit(36, 0, true);
    EXPECT_FALSE(StateConfiguratorBlockMgr::compDetectBlockHasPotentialStates(&half));
    EXPECT_TRUE(StateConfiguratorBlockMgr::useConservativeCheckStates(&half));
}

// In S, enabled under synchronous semantics: a reset parameter port is refused unless
// VNFEAT_StateControl is 2, so is a block with states that supports only classic semantics, and a
// multi-rate block.
TEST_F(ComplianceTest, InsideASynchronousEnabledSubsystem)
{
    b.addControlPort(s, CONTROLPORT_ENABLE);
    synchronous(nullptr);
    auto& stateless = b.block(CONSTANT_BLOCK, u"Stateless", 0, 1, t.graph);
    auto& resettable = b.block(CONSTANT_BLOCK, u"Resettable", 1, 1, s.graph);
    b.compile();
    EXPECT_EQ(walk(), Message{});

    resettable.setGrResetPrmPort(&sctest::stateControlDesc(), 0);
    EXPECT_EQ(walk(), msg("NoResetPortInsideHardwareCondExecSubsys", {path(resettable), path(*s.block)}));
    {
        vnfeature::ScopedValue two(*VNFEAT_StateControl, 2);
        EXPECT_EQ(walk(), Message{});
    }
    resettable.setGrResetPrmPort(nullptr, -1);
    resettable.setPreCompStateExecSemantics(3);
    EXPECT_EQ(walk(), msg("NoResetPortInsideHardwareCondExecSubsys", {path(resettable), path(*s.block)}));
    resettable.setPreCompStateExecSemantics(-1);

    // States are fine here (the subsystem does not run output and update together) and marked.
    giveStates(stateless);
    EXPECT_EQ(walk(), Message{});
    EXPECT_EQ(marks(), 0x30000U);
    stateless.setPreCompStateExecSemantics(0);
    EXPECT_EQ(walk(), msg("OnlyClassicStateSemantics", {path(stateless)}));
    {
        vnfeature::ScopedValue two(*VNFEAT_StateControl, 2);
        EXPECT_EQ(walk(), Message{});
    }
    stateless.setPreCompStateExecSemantics(-1);

    BlockSamplingInfo::setBlockRate(nullptr, &stateless, rate(10), false);
    EXPECT_EQ(walk(), msg("NoMultirateInsideCondExecSystemWithSynchronous", {path(stateless), path(*s.block)}));
}

// U, a For iterator subsystem, runs output and update together: below it a block without states
// passes, one with states is refused with U's path (the nearest such subsystem), and so is a model
// block whose referenced model has states.
TEST_F(ComplianceTest, StatesInASubsystemThatRunsOutputAndUpdateTogether)
{
    auto u = b.subsystem(u"U", 0, 0);
    u.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &b.block(FORITERATOR_BLOCK, u"For", 0, 0, u.graph));
    auto v = b.subsystem(u"V", 0, 0, u.graph);
    synchronous(nullptr);
    auto& inner = b.block(CONSTANT_BLOCK, u"Inner", 0, 1, v.graph);
    b.compile();
    ASSERT_TRUE(dynamic_cast<SubsystemBlock&>(*u.block).RequiresCombinedOutputUpdate());
    EXPECT_EQ(walk(), Message{});
    giveStates(inner);
    EXPECT_EQ(walk(), msg("BlockWithStateNotCompliantHardwareForCombinedOutputUpdate", {path(inner), path(*u.block)}));
    inner.setAttribWord(0);

    auto& model = b.block(MODELREFERENCE_BLOCK, u"Model", 0, 0, v.graph);
    auto& outside = b.block(MODELREFERENCE_BLOCK, u"Outside", 0, 0);
    contexts.engine.rec.answerWith("refModelHasStates", [&](const vntest::RecordedCall& call) {
        return call.arg<const VNBlock*>(0) == &outside;
    });
    EXPECT_EQ(walk(), Message{});
    contexts.engine.rec.answer<bool>("refModelHasStates", true);
    EXPECT_EQ(walk(), msg("BlockWithStateNotCompliantHardwareForCombinedOutputUpdateMdlRef", {path(model)}));
}

TEST_F(ComplianceTest, ASynchronousSubsystemInsideAClassicTriggeredOneIsRefusedWithBothPaths)
{
    b.addControlPort(s, CONTROLPORT_TRIGGER);
    synchronous(t.graph);
    b.compile();
    EXPECT_EQ(walk(), msg("NoHardwareInsideCondExecSystemWithClassic", {path(*t.block), path(*s.block)}));

    // A model block with a synchronous referenced model is refused the same way.
    auto u = b.subsystem(u"U", 0, 0);
    b.addControlPort(u, CONTROLPORT_TRIGGER);
    auto& model = b.block(MODELREFERENCE_BLOCK, u"Model", 0, 0, u.graph);
    std::unique_ptr<VNBlock> gone(s.graph->removeBlock(t.block));
    EXPECT_EQ(walk(), Message{});
    contexts.engine.rec.answer<bool>("refModelUsesSynchronousSemantics", true);
    EXPECT_EQ(walk(), msg("NoHardwareInsideCondExecSystemWithClassicMdlRef", {path(model), path(*u.block)}));
}

// One action block drives two synchronous action subsystems and a classic one.
TEST_F(ComplianceTest, ActionSubsystemsOfOneActionBlockMayNotMixSemantics)
{
    auto& action = b.block(IF_BLOCK, u"If", 1, 3);
    std::vector<VNBlock*> branches;
    for (const char16_t* name : {u"P1", u"P2", u"P3"}) {
        auto p = b.subsystem(name, 0, 0);
        b.addControlPort(p, CONTROLPORT_ACTION);
        dynamic_cast<ActionPortBlock&>(*p.controlPort(CONTROLPORT_ACTION)).setActionBlock(&action, 0);
        branches.push_back(p.block);
    }
    synchronous(branches[0]->getOwnedGraph());
    synchronous(branches[1]->getOwnedGraph());
    b.compile();
    EXPECT_EQ(walk(), Message{}); // the engine names none
    contexts.engine.rec.answer<std::vector<VNBlock*>>("getActionSubsystemsOfActionBlock", branches);
    const std::string p1 = path(*branches[0]);
    const std::string p2 = path(*branches[1]);
    const std::string p3 = path(*branches[2]);
    EXPECT_EQ(walk(), msg("NoClassicAndSynchronousBranches", {path(action), "'" + p1 + "', '" + p2 + "'", "'" + p3 + "'"}));

    // All synchronous: accepted.
    synchronous(branches[2]->getOwnedGraph());
    EXPECT_EQ(walk(), Message{});
}

TEST_F(ComplianceTest, SampleTimesSignalsAndPorts)
{
    synchronous(nullptr);
    auto& blk = b.block(CONSTANT_BLOCK, u"Block", 3, 1, s.graph);
    auto& commented = b.block(TRIGGERPORT_BLOCK, u"Commented", 0, 0, s.graph);
    commented.setCommentedStatus(1);
    b.compile();
    BlockSamplingInfo::setInputPortRate(&blk, 0, rate(3));
    BlockSamplingInfo::setInputPortRate(&blk, 1, rate(1));
    BlockSamplingInfo::setInputPortRate(&blk, 2, rate(3));
    EXPECT_EQ(walk(), msg("ContinuousSampleTimeNotSupportedByHardwareSemantics", {path(blk)}));
    // With one rate for the whole block only the block rate counts.
    blk.getSamplingInfo()->setUsesSingleRate(true);
    EXPECT_EQ(walk(), Message{});
    BlockSamplingInfo::setBlockRate(nullptr, &blk, rate(2), false);
    EXPECT_EQ(walk(), msg("ContinuousSampleTimeNotSupportedByHardwareSemantics", {path(blk)}));
    BlockSamplingInfo::setBlockRate(nullptr, &blk, rate(3), false);

    const auto onPort = [&](const char* op, int port) {
        b.blockContext().rec.answerWith(op, [&blk, port](const vntest::RecordedCall& call) {
            return call.arg<const VNBlock*>(0) == &blk && call.arg<int>(1) == port;
        });
    };
    onPort("isInputPortFrameBased", 2);
    EXPECT_EQ(walk(), msg("FrameSignalsNotSupportedByHardwareSemantics", {path(blk)}));
    onPort("isInputPortVariableSize", 2); // variable size is asked first
    EXPECT_EQ(walk(), msg("VariableSizeSignalsNotSupportedByHardwareSemantics", {path(blk)}));
    onPort("isInputPortFrameBased", -1);
    onPort("isInputPortVariableSize", -1);
    onPort("isOutputPortFrameBased", 0);
    EXPECT_EQ(walk(), msg("FrameSignalsNotSupportedByHardwareSemantics", {path(blk)}));
    onPort("isOutputPortFrameBased", -1);

    blk.getGrOutputPort(0)->comp().attribWord = std::uint64_t{2} << 25;
    EXPECT_EQ(walk(), msg("MessagePortNotSupportedByHardwareSemantics", {path(blk)}));
    blk.getGrOutputPort(0)->comp().attribWord = std::uint64_t{1} << 25;
    EXPECT_EQ(walk(), Message{});

    blk.setCompUsesElapsedTime(true);
    EXPECT_EQ(walk(), msg("ElapseTimeBlockNotCompliant", {path(blk)}));
    blk.setCompUsesElapsedTime(false);

    // The edit-time kinds are refused here too.
    auto& fromWs = b.block(static_cast<InternalBlockTypeEnum>(53), u"FromWs", 0, 1, t.graph);
    EXPECT_EQ(walk(), msg("FromWorkSpaceBlockNotCompliant", {path(fromWs)}));
}

TEST_F(ComplianceTest, TheSearchesAtTheTopOfTheModel)
{
    auto& top = b.block(CONSTANT_BLOCK, u"Top", 0, 1);
    EXPECT_EQ(findCombinedOutputUpdateSubsys(&top), nullptr);
    EXPECT_EQ(findCondExecSubsysWithDiffStateSemantics(&top), nullptr);
    auto& inner = b.block(CONSTANT_BLOCK, u"Inner", 0, 1, t.graph);
    EXPECT_EQ(findCondExecSubsysWithDiffStateSemantics(&inner), nullptr);
    b.addControlPort(s, CONTROLPORT_TRIGGER);
    EXPECT_EQ(findCondExecSubsysWithDiffStateSemantics(&inner), s.block);
    EXPECT_EQ(findCombinedOutputUpdateSubsys(&inner), s.block);

    // A stateful block in a combined subsystem at the top: the message names the root graph.
    StateConfiguratorBlockMgr::compCheckStatesForHardwareCompliance(&top, false, false);
    giveStates(top);
    EXPECT_EQ(raised([&] { StateConfiguratorBlockMgr::compCheckStatesForHardwareCompliance(&top, true, false); }),
              msg("BlockWithStateNotCompliantHardwareForCombinedOutputUpdate",
                  {path(top), fl::i18n::to_string(b.root().getFullPath(false))}));
}

} // namespace
