/*
 * Checks how a subsystem keeps track of elapsed time, how it decides whether its states are reset,
 * and how it exchanges function argument records. The elapsed time tests set the maintain flag in
 * the information record, let the subsystem add its work vectors, and then look at indices, widths
 * and flags. The reset tests answer one question in two ways, by walking up the diagram and its
 * callers and by reading the call graph's node records. The last tests copy argument attributes
 * from the argument blocks into call records and back, and then read the maps of a registered
 * function.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelutil/SigXCGStorage.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// The helpers are public because the case tables call them through a reference to this class. A
// test body belongs to a derived class and could not use protected members through such a
// reference.
class SubsystemElapsedTimeTest : public lbtest::LangBlocksTest {
public:
    SubsystemElapsedTimeTest()
    {
        // Trigger ports are built as real TriggerPortBlock objects, which the registration test
        // relies on when it casts the added block to that type.
        b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
    }
    SubsystemInfoRecord& record(const Subsystem& ss) { return *ss.block->getSubsystemInfoRecord(); }
    VNBlock& addControl(const Subsystem& ss, int kind) { return b.addControlPort(ss, kind); }
    // Adds a trigger port and sets its type, which separates a function-call subsystem from one
    // triggered by a signal.
    VNBlock& addTrigger(const Subsystem& ss, int type)
    {
        VNBlock& t = b.addControlPort(ss, CONTROLPORT_TRIGGER);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, type);
        return t;
    }
    // An iterator takes two steps: the block is added to the graph, and then entered in the
    // graph's iterator slot.
    VNBlock& addIterator(const Subsystem& ss, InternalBlockTypeEnum type)
    {
        VNBlock& it = b.add(type, u"Iterator", 0, 0, ss.graph);
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &it);
        return it;
    }
    // Lists the names in index order, so the position in the result can be compared with what the
    // get...DWIdx() calls return.
    std::vector<std::string> dworkNames(const VNBlock& block)
    {
        std::vector<std::string> names;
        for (int i = 0; i < block.getCompNumDWork(); ++i) {
            names.push_back(block.getCompDWorkName(i));
        }
        return names;
    }
};

} // namespace

TEST_F(SubsystemElapsedTimeTest, TheElapsedTimeVectorsHaveTheirWidthsTypesAndCodeProperties)
{
    struct Case {
        int requested;
        int width;
        int type;
    };
    // Requested type 13 gives vectors two wide of type 7, while 0 and 6 are kept as they are with
    // width 1.
    for (const Case& c : {Case{13, 2, 7}, Case{0, 1, 0}, Case{6, 1, 6}}) {
        SCOPED_TRACE(c.requested);
        // A new subsystem for each case: work vectors are added to those a block already has,
        // which would shift the indices.
        const Subsystem ss = b.subsystem(u"S", 0, 0);
        record(ss).maintainElapsedTime = 1;
        EXPECT_EQ(subsystemOf(ss).AddSubsystemElapseTimePrevTimeDWork(c.requested), nullptr);
        ASSERT_EQ(dworkNames(*ss.block), (std::vector<std::string>{"ELAPS_T", "PREV_T"}))
            << "clean-up off, states not reset: the elapsed time before the previous time";
        EXPECT_EQ(subsystemOf(ss).getElapseTimeDWIdx(), 0);
        EXPECT_EQ(subsystemOf(ss).getPrevTimeDWIdx(), 1);
        // Index -1 says that the vector was not made. ResetSubsystemElapsedTime relies on this to
        // leave the work vectors alone.
        EXPECT_EQ(subsystemOf(ss).getResetElapseTimeDWIdx(), -1);
        for (int i = 0; i < 2; ++i) {
            const VNCompBlock::DWork& w = ss.block->getCompDWork(i);
            EXPECT_EQ(ss.block->getCompDWorkWidth(i), c.width);
            EXPECT_EQ(w.dataType, c.type);
            EXPECT_EQ(w.usageFlag, 0);
            EXPECT_TRUE(w.cgIdentifier.empty());
            EXPECT_FALSE(w.resolveIdentifier);
            EXPECT_EQ(w.storageClass, SigXCGStorageNameToStorageId("Auto"));
            EXPECT_TRUE(w.typeQualifier.empty());
        }
        // Looks at three flag bits only: 0x8000 and 0x40000 must be set and 0x20000 clear. Other
        // flags are left out of the comparison.
        EXPECT_EQ(ss.block->getCompFlags() & (0x8000 | 0x20000 | 0x40000), 0x8000U | 0x40000U);
    }
}

TEST_F(SubsystemElapsedTimeTest, CleanUpAddsTheResetVectorAndAClearMaintainFlagAddsNothing)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    record(ss).maintainElapsedTime = 1;
    // With clean-up on, the reset vector goes between the other two: the elapsed time keeps index
    // 0, the reset vector gets 1 and the previous time moves to 2.
    subsystemOf(ss).setUseElapsedTimeCleanup(true);
    EXPECT_EQ(subsystemOf(ss).AddSubsystemElapseTimePrevTimeDWork(13), nullptr);
    EXPECT_EQ(dworkNames(*ss.block), (std::vector<std::string>{"ELAPS_T", "RESET_ELAPS_T", "PREV_T"}));
    EXPECT_EQ(ss.block->getCompDWorkWidth(1), 1);
    EXPECT_EQ(ss.block->getCompDWork(1).dataType, 8);
    EXPECT_EQ(subsystemOf(ss).getResetElapseTimeDWIdx(), 1);
    EXPECT_TRUE(subsystemOf(ss).IsSubsystemElapsedTimeResetable());

    const Subsystem idle = b.subsystem(u"T", 0, 0);
    // This flag is set beforehand because the other path leaves it clear: if it survives, the
    // flags were not touched when the maintain flag is off.
    idle.block->setCompFlags(0x20000);
    EXPECT_EQ(subsystemOf(idle).AddSubsystemElapseTimePrevTimeDWork(13), nullptr);
    EXPECT_EQ(idle.block->getCompNumDWork(), 0);
    EXPECT_EQ(idle.block->getCompFlags(), 0x20000U) << "nothing changes";
    EXPECT_FALSE(subsystemOf(idle).IsSubsystemElapsedTimeResetable());
}

TEST_F(SubsystemElapsedTimeTest, AFailedWorkVectorChangeComesBackAsADiagnosticAndKeepsWhatWasAdded)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    record(ss).maintainElapsedTime = 1;
    subsystemOf(ss).setUseElapsedTimeCleanup(true);
    VNCompBlock::failDWorkNaming(1); // "ELAPS_T" is named, "RESET_ELAPS_T" is not
    vnsvDiagnosticImpl* diagnostic = subsystemOf(ss).AddSubsystemElapseTimePrevTimeDWork(0);
    ASSERT_NE(diagnostic, nullptr);
    ASSERT_FALSE(diagnostic->empty());
    // The failure is thrown while the vector is being named. The subsystem must catch it and
    // return it as a diagnostic, marked as coming from an exception.
    EXPECT_TRUE(diagnostic->items[0].fromException);
    VNBlock::DiscardDiagnostic(diagnostic);
    EXPECT_EQ(ss.block->getCompDWorkName(0), "ELAPS_T") << "the vector added before stays";
    // The indices tell how far the work got: the first vector is recorded, while the second, whose
    // naming failed, and the third, which was not tried, stay at -1.
    EXPECT_EQ(subsystemOf(ss).getElapseTimeDWIdx(), 0);
    EXPECT_EQ(subsystemOf(ss).getResetElapseTimeDWIdx(), -1);
    EXPECT_EQ(subsystemOf(ss).getPrevTimeDWIdx(), -1) << "the operation stopped";
}

TEST_F(SubsystemElapsedTimeTest, WhichKindsKeepElapsedTime)
{
    const sstest::RegistryWithResettable registry(2);
    // The two expected answers belong to the same subsystem, asked once with the clean-up bit set
    // and once with it clear. The setup function gets the fixture as a parameter, so that the
    // table can use its helpers.
    struct Case {
        const char* name;
        std::function<void(SubsystemElapsedTimeTest&, const Subsystem&)> setup;
        bool withCleanup;
        bool withoutCleanup;
    };
    const auto atomic = [](auto&, const Subsystem& s) { s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on"); };
    const auto withReset = [&](auto& t, const Subsystem& s) { t.addControl(s, CONTROLPORT_RESET); };
    // The clean-up bit changes the answer for three kinds: an if action subsystem counts only with
    // the bit set, While and For only with it clear. Adding a reset port to an atomic, an if
    // action or a For Each subsystem makes both answers true.
    const std::vector<Case> cases = {
        {"virtual", [](auto&, const auto&) {}, false, false},
        {"atomic", atomic, false, false},
        {"atomic with reset port", [&](auto& t, const auto& s) { atomic(t, s); withReset(t, s); }, true, true},
        {"enabled", [](auto& t, const auto& s) { t.addControl(s, CONTROLPORT_ENABLE); }, true, true},
        {"triggered", [](auto& t, const auto& s) { t.addTrigger(s, TRIGGER_RISING); }, true, true},
        {"function call", [](auto& t, const auto& s) { t.addTrigger(s, TRIGGER_FUNCTION_CALL); }, true, true},
        {"if action", [](auto& t, const auto& s) { t.addControl(s, CONTROLPORT_ACTION); }, true, false},
        {"if action with reset port",
         [&](auto& t, const auto& s) {
             t.addControl(s, CONTROLPORT_ACTION);
             withReset(t, s);
         },
         true, true},
        {"For Each", [](auto& t, const auto& s) { t.addIterator(s, FOREACH_BLOCK); }, false, false},
        {"For Each with reset port",
         [&](auto& t, const auto& s) {
             t.addIterator(s, FOREACH_BLOCK);
             withReset(t, s);
         },
         true, true},
        {"While", [](auto& t, const auto& s) { t.addIterator(s, WHILEITERATOR_BLOCK); }, false, true},
        {"For", [](auto& t, const auto& s) { t.addIterator(s, FORITERATOR_BLOCK); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Subsystem ss = b.subsystem(u"S", 1, 1);
        c.setup(*this, ss);
        // The bit is set explicitly for both questions, so neither depends on its initial state.
        subsystemOf(ss).setUseElapsedTimeCleanup(true);
        EXPECT_EQ(subsystemOf(ss).IsMaintainElapseTimeSubsystemType(), c.withCleanup) << "clean-up bit set";
        subsystemOf(ss).setUseElapsedTimeCleanup(false);
        EXPECT_EQ(subsystemOf(ss).IsMaintainElapseTimeSubsystemType(), c.withoutCleanup) << "clean-up bit clear";
    }
}

TEST_F(SubsystemElapsedTimeTest, TheSubsystemKeepingElapsedTimeIsFoundOutwardsOrNotAtAll)
{
    const Subsystem outer = b.subsystem(u"O", 0, 0);
    const Subsystem inner = b.subsystem(u"I", 0, 0, outer.graph);
    VNBlock& deep = b.block(GROUND_BLOCK, u"G", 0, 0, inner.graph);
    EXPECT_EQ(SubsystemBlock::getBlockMaintainElapsedT(&deep), nullptr) << "none keeps it: no answer past the top";
    EXPECT_EQ(SubsystemBlock::getBlockMaintainElapsedT(nullptr), nullptr);

    record(outer).maintainElapsedTime = 1;
    // Only the outer subsystem keeps the time here, so both the block inside and the inner
    // subsystem itself are led outwards to it.
    EXPECT_EQ(SubsystemBlock::getBlockMaintainElapsedT(&deep), &subsystemOf(outer));
    EXPECT_EQ(SubsystemBlock::getBlockMaintainElapsedT(inner.block), &subsystemOf(outer));
    // With both flags set the nearer one wins.
    record(inner).maintainElapsedTime = 1;
    EXPECT_EQ(SubsystemBlock::getBlockMaintainElapsedT(inner.block), &subsystemOf(inner)) << "a subsystem starts with itself";
}

TEST_F(SubsystemElapsedTimeTest, ResettingTheElapsedTimeMarksOnlyAnExistingVector)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    record(ss).maintainElapsedTime = 1;
    // One byte stands in for the work vector, so any write by the reset shows as a change from 0.
    std::uint8_t single = 0;
    vnSimBlock_tag simBlock;
    simBlock.dwork = &single;
    ASSERT_EQ(subsystemOf(ss).AddSubsystemElapseTimePrevTimeDWork(0), nullptr);
    ASSERT_EQ(subsystemOf(ss).getResetElapseTimeDWIdx(), -1);
    subsystemOf(ss).ResetSubsystemElapsedTime(&simBlock);
    EXPECT_EQ(single, 0) << "no reset vector was made (index -1): nothing is written";

    subsystemOf(ss).setUseElapsedTimeCleanup(true);
    // Takes back the two vectors of the first round. Without this, the second round would number
    // its vectors after them and the reset vector would not get index 1.
    ss.block->setCompNumDWork(0);
    ASSERT_EQ(subsystemOf(ss).AddSubsystemElapseTimePrevTimeDWork(0), nullptr);
    ASSERT_EQ(subsystemOf(ss).getResetElapseTimeDWIdx(), 1);
    // With a single pointer the byte is written where it points; the reset index 1 is not added to
    // it as an offset.
    subsystemOf(ss).ResetSubsystemElapsedTime(&simBlock);
    EXPECT_EQ(single, 1) << "a single work-vector pointer";

    std::uint8_t vectors[3][2] = {};
    void* array[3] = {vectors[0], vectors[1], vectors[2]};
    vnSimBlock_tag arrayBlock;
    // This flag makes the block use dworks, the array of vector pointers, in place of the single
    // pointer. Now the index counts: 1 picks vectors[1].
    arrayBlock.flags = vnSimBlock_tag::FLAG_DWORK_ARRAY;
    arrayBlock.dworks = array;
    subsystemOf(ss).ResetSubsystemElapsedTime(&arrayBlock);
    EXPECT_EQ(vectors[1][0], 1);
    EXPECT_EQ(vectors[1][1], 0) << "the first byte only";
    EXPECT_EQ(vectors[0][0], 0);

    // The reset index is still 1 from before, so the flag alone has to prevent the write. The byte
    // is set back to 0 first to make a write visible.
    record(ss).maintainElapsedTime = 0;
    vectors[1][0] = 0;
    subsystemOf(ss).ResetSubsystemElapsedTime(&arrayBlock);
    EXPECT_EQ(vectors[1][0], 0) << "maintain flag clear";
}

TEST_F(SubsystemElapsedTimeTest, IndicesFlagsAndTheUserSet)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    SubsystemInfoRecord& r = record(ss);
    SubsystemBlock& s = subsystemOf(ss);
    // Filled with a value that is neither -1 nor 0, so that both a cleared index and one left
    // alone can be recognized afterwards.
    for (int& index : r.workVectorIdx) {
        index = 4;
    }
    r.field16 = 3;
    r.field32 = 5;
    r.maintainElapsedTime = 1;
    s.InitializeDworkIndices();
    // The loop ends just before WV_RUN_BEFORE_TRANSITION, whose index keeps its 4 through the
    // initialization.
    for (int i = 0; i < SubsystemInfoRecord::WV_RUN_BEFORE_TRANSITION; ++i) {
        EXPECT_EQ(r.workVectorIdx[i], -1) << i;
    }
    EXPECT_EQ(s.getRanBCTransitionDworkIdx(), 4) << "left alone";
    EXPECT_EQ(r.field16, 0);
    EXPECT_EQ(r.field32, 0);
    EXPECT_TRUE(s.getMaintainElapseTime()) << "left alone";
    s.setAlgLoopDataDWorkIdx(9);
    EXPECT_EQ(s.getAlgLoopDataDWorkIdx(), 9);

    VNBlock& user = b.block(GROUND_BLOCK, u"U", 0, 0, ss.graph);
    // The user set and both flags are filled first, because one reset call has to clear the three
    // together.
    r.elapsedTimeUsers.insert(&user);
    r.needElapsedTime = 1;
    EXPECT_EQ(s.getUsingElapseT().size(), 1U);
    s.ResetSubsystemNeedElapseT();
    EXPECT_FALSE(s.getMaintainElapseTime());
    EXPECT_FALSE(s.getNeedElapseTime());
    EXPECT_TRUE(s.getUsingElapseT().empty());

    r.behaviourFlags = 0xFFFFFFFFU;
    // 0x6 is binary 110 and its low two bits give 2. They are stored in bits 15 and 16: starting
    // from all ones, the value 2 clears bit 15 and keeps bit 16, and the dropped third bit must
    // not reach bit 17.
    s.setQnReuseRootInpFeedExecAtInitChecked(0x6); // only the low two bits count
    EXPECT_EQ(s.getQnReuseRootInpFeedExecAtInitChecked(), 2U);
    EXPECT_EQ(r.behaviourFlags, 0xFFFFFFFFU & ~(1U << 15)) << "no other bit changes";

    EXPECT_FALSE(s.SysIntroducesTimingContext());
    addIterator(ss, FORITERATOR_BLOCK);
    EXPECT_TRUE(s.SysIntroducesTimingContext());
}

// ---- states reset -------------------------------------------------------------------------------

TEST_F(SubsystemElapsedTimeTest, StatesResetByWalkingTheDiagram)
{
    // In the walk, setting 1 means reset, 0 means no reset, and 2 passes the question outwards.
    // The outer subsystem is still virtual at first and gives no answer of its own, so the model
    // decides.
    const Subsystem outer = b.subsystem(u"O", 0, 0);
    const Subsystem inherit = b.subsystem(u"I", 0, 0, outer.graph);
    subsystemOf(inherit).setStatesResetSetting(2);
    const VNRootBD* root = &b.diagram();

    EXPECT_FALSE(SubsystemBlock::getSystemStatesResetUsingGrWalk(root, &subsystemOf(inherit)))
        << "top model, only virtual subsystems above";
    // The model's answer depends on whether it is referenced: a nonzero target type means reset. A
    // null subsystem asks the model directly.
    b.diagram().setModelRefTargetType(1);
    EXPECT_TRUE(SubsystemBlock::getSystemStatesResetUsingGrWalk(root, &subsystemOf(inherit))) << "referenced model";
    EXPECT_TRUE(SubsystemBlock::getSystemStatesResetUsingGrWalk(root, nullptr));
    b.diagram().setModelRefTargetType(0);
    EXPECT_FALSE(SubsystemBlock::getSystemStatesResetUsingGrWalk(root, nullptr));

    // Once the parent is atomic, the walk stops there and its own setting answers, both for 1 and
    // for 0. The model is no longer asked.
    outer.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    subsystemOf(outer).setStatesResetSetting(1);
    EXPECT_TRUE(SubsystemBlock::getSystemStatesResetUsingGrWalk(root, &subsystemOf(inherit))) << "the atomic parent resets";
    subsystemOf(outer).setStatesResetSetting(0);
    EXPECT_FALSE(SubsystemBlock::getSystemStatesResetUsingGrWalk(root, &subsystemOf(inherit)));
}

TEST_F(SubsystemElapsedTimeTest, AFunctionCallSubsystemInheritsFromItsCallersSystem)
{
    // The caller is atomic with setting 1, so a function-call subsystem that inherits from it must
    // report a reset.
    const Subsystem caller = b.subsystem(u"Caller", 0, 0);
    caller.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    subsystemOf(caller).setStatesResetSetting(1);
    VNBlock& initiator = b.block(CONSTANT_BLOCK, u"Init", 0, 1, caller.graph);
    VNBlock& ground = b.block(GROUND_BLOCK, u"Gnd", 0, 1);

    const Subsystem fc = b.subsystem(u"FC", 0, 0);
    addTrigger(fc, TRIGGER_FUNCTION_CALL);
    subsystemOf(fc).setStatesResetSetting(2);
    b.connect(ground, 0, *fc.block, 0);
    // The diagram has to be compiled before the walk, because conditional execution and the call's
    // sources are looked up in compiled data.
    b.compile();
    ASSERT_TRUE(subsystemOf(fc).IsCondExecSubsystem());
    EXPECT_FALSE(SubsystemBlock::getSystemStatesResetUsingGrWalk(&b.diagram(), &subsystemOf(fc)))
        << "only ground sources: no reset";

    // Called from inside the atomic caller: its setting answers.
    const Subsystem fc2 = b.subsystem(u"FC2", 0, 0, caller.graph);
    addTrigger(fc2, TRIGGER_FUNCTION_CALL);
    subsystemOf(fc2).setStatesResetSetting(2);
    b.connect(initiator, 0, *fc2.block, 0);
    // Compiled a second time, since the new subsystem and its connection did not exist in the
    // first pass.
    b.compile();
    EXPECT_TRUE(SubsystemBlock::getSystemStatesResetUsingGrWalk(&b.diagram(), &subsystemOf(fc2)));
}

TEST_F(SubsystemElapsedTimeTest, FunctionCallSubsystemsCallingEachOtherEndTheWalk)
{
    // Both subsystems inherit, and each is called from a block inside the other, so following the
    // callers alone would go round for ever. The walk has to notice this and fall back on the
    // model's answer.
    const Subsystem a = b.subsystem(u"A", 0, 0);
    addTrigger(a, TRIGGER_FUNCTION_CALL);
    VNBlock& callsB = b.block(CONSTANT_BLOCK, u"GenB", 0, 1, a.graph);
    const Subsystem bb = b.subsystem(u"B", 0, 0);
    addTrigger(bb, TRIGGER_FUNCTION_CALL);
    VNBlock& callsA = b.block(CONSTANT_BLOCK, u"GenA", 0, 1, bb.graph);
    subsystemOf(a).setStatesResetSetting(2);
    subsystemOf(bb).setStatesResetSetting(2);
    b.compile();
    // Each is called from inside the other.
    a.block->getCompilerData()->addActSrc(0, VneActSrc(&callsA, 0, 0, 1, 0, 1));
    bb.block->getCompilerData()->addActSrc(0, VneActSrc(&callsB, 0, 0, 1, 0, 1));
    EXPECT_FALSE(SubsystemBlock::getSystemStatesResetUsingGrWalk(&b.diagram(), &subsystemOf(a)));
    // The same cycle with a nonzero target type: the answer changes with the model, which shows
    // that the walk ends there and does not simply return false.
    b.diagram().setModelRefTargetType(2);
    EXPECT_TRUE(SubsystemBlock::getSystemStatesResetUsingGrWalk(&b.diagram(), &subsystemOf(a)));
}

TEST_F(SubsystemElapsedTimeTest, StatesResetAndGuardInTheCallGraph)
{
    using Node = VnFcnCallMgr::VnCallGraphNode;
    // The call graph is built by hand below. Before that both questions must answer false rather
    // than fail on the absent node.
    const Subsystem a = b.subsystem(u"A", 0, 0);
    a.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    const Subsystem first = b.subsystem(u"A0", 0, 0);
    first.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    const Subsystem member = b.subsystem(u"M", 0, 0);
    VNCompBD& compiled = b.compile();
    SubsystemBlock& A = subsystemOf(a);
    EXPECT_FALSE(A.getSystemStatesReset()) << "no call graph";
    EXPECT_FALSE(A.getSystemGuardAgainstStateReset());

    // A reuses the system of A0, whose record lists M as its other instance.
    A.setCompInfo(compiled.getCompInfoOfGraph(a.graph));
    // The nodes are locals whose addresses are stored in the compile information and in each
    // other, so they have to stay alive until the pointers are taken back at the end.
    Node root(&b.diagram());
    Node firstNode(&root, first.block, -1);
    Node memberNode(&root, member.block, -1);
    Node node(&root, a.block, -1);
    // Creates the info record of each node, which every step below writes to.
    for (Node* n : {&root, &firstNode, &memberNode, &node}) {
        n->initCompCallGraphNodeInfo(0);
    }
    firstNode.info->sysIdx = 3;
    ASSERT_EQ(firstNode.addInstance(&memberNode), nullptr);
    // From here the node of A refers to that of A0 for its instances. A resetting member listed
    // there must therefore count for A, although A's own setting is off.
    node.info->setReusedInstanceOf(&firstNode, 1);
    ASSERT_EQ(gcg_SubsystemNode(a.block, &b.diagram()), &node);

    EXPECT_FALSE(A.getSystemStatesReset());
    subsystemOf(member).setStatesResetSetting(1);
    EXPECT_TRUE(A.getSystemStatesReset()) << "the first instance's record (own index -1) lists a resetting member";
    // The member stays in the list, but the count of 0 puts it out of reach: the search goes by
    // the count, not by what the list still holds.
    firstNode.info->instanceCount = 0;
    EXPECT_FALSE(A.getSystemStatesReset()) << "only the counted members";
    // A's own setting is enough, even while no member is counted.
    A.setStatesResetSetting(1);
    EXPECT_TRUE(A.getSystemStatesReset());
    EXPECT_TRUE(A.getStatesReset());

    EXPECT_FALSE(A.getSystemGuardAgainstStateReset());
    // Brings the member back into the count for the guard flag, which is searched through the same
    // instance list.
    firstNode.info->instanceCount = 1;
    memberNode.info->setFlag(CompCGNodeInfo::FLAG_GUARD_AGAINST_STATE_RESET, true);
    EXPECT_TRUE(A.getSystemGuardAgainstStateReset());
    memberNode.info->setFlag(CompCGNodeInfo::FLAG_GUARD_AGAINST_STATE_RESET, false);
    EXPECT_FALSE(A.getSystemGuardAgainstStateReset());
    // The node's own record now.
    node.info->instances = nullptr;
    node.info->instanceCount = 0;
    node.info->sysIdx = 0;
    EXPECT_FALSE(A.getSystemGuardAgainstStateReset());
    node.info->setFlag(CompCGNodeInfo::FLAG_GUARD_AGAINST_STATE_RESET, true);
    EXPECT_TRUE(A.getSystemGuardAgainstStateReset());
    // The compile information outlives the local nodes, so both pointers are cleared before the
    // nodes are destroyed.
    compiled.getCompInfoOfGraph(a.graph)->setCallGraphNode(nullptr);
    compiled.getRootCompInfo()->setCallGraphNode(nullptr);
}

// ---- function arguments -----------------------------------------------------------------------------

TEST_F(SubsystemElapsedTimeTest, ArgumentRecordsComeFromAndGoBackToTheArgumentBlocks)
{
    const Subsystem ss = b.subsystem(u"F", 0, 0);
    // The directions are reversed at the blocks: an input argument enters the function through the
    // output port of its block, an output argument leaves through an input port. That is why x is
    // set and read on its output side and y on its input side.
    VNBlock& x = b.block(ARGIN_BLOCK, u"x", 0, 1, ss.graph);
    VNBlock& y = b.block(ARGOUT_BLOCK, u"y", 1, 0, ss.graph);
    // The counts and lookups of argument blocks go through the graph's port map, so adding the
    // blocks to the graph is not enough.
    ss.graph->getPortMap().setArgIn(0, &x);
    ss.graph->getPortMap().setArgOut(0, &y);
    SubsystemBlock& F = subsystemOf(ss);
    // Says that input 0 and output 0 are the same argument. The pair must turn up unchanged in the
    // filled record.
    F.getFcnCallArgSpecs().fInOutMap[0] = 0;
    EXPECT_EQ(F.getNumArginBlocks(), 1);
    EXPECT_EQ(F.getArgoutBlock(0), &y);
    EXPECT_EQ(F.getArginBlock(1), nullptr);

    x.setPreCompOutputPortDataType(0, VN_DTYPE_SINGLE);
    x.setPreCompOutputPortDims(0, VnDims(3));
    x.setPreCompOutputPortComplexSignal(0, 1);
    // Only the symbolic dimensions of y are set, so its complexity must come out as -1, the value
    // for unset.
    y.setPreCompInputPortSymbolicDims(0, 4);
    VnFcnCallCompArgs args;
    args.fInputArgs.resize(5); // emptied first
    // The second argument chooses the source of the attributes: true reads those from before
    // compilation, false the compiled ones.
    F.populateFcnCallCompArgsWithArgInfo(args, true);
    ASSERT_EQ(args.fInputArgs.size(), 1U);
    ASSERT_EQ(args.fOutputArgs.size(), 1U);
    EXPECT_EQ(args.fInputArgs[0].dataType, VN_DTYPE_SINGLE);
    EXPECT_EQ(args.fInputArgs[0].dims.getWidth(), 3);
    EXPECT_EQ(args.fInputArgs[0].complexity, 1);
    // Direction 1 marks an input record and 2 an output record.
    EXPECT_EQ(args.fInputArgs[0].direction, 1);
    EXPECT_EQ(args.fInputArgs[0].extra, 0);
    EXPECT_EQ(args.fOutputArgs[0].symbolicDims, 4);
    EXPECT_EQ(args.fOutputArgs[0].direction, 2);
    EXPECT_EQ(args.fOutputArgs[0].complexity, -1);
    EXPECT_EQ(args.fInOutMap, (std::unordered_map<std::uint64_t, std::uint64_t>{{0, 0}}));

    // Compiled attributes: complexity from the compiled port's two-bit field.
    b.compile();
    // The compiled values differ from the earlier ones, int8 in place of single and 0 in place of
    // 1, so a read from the wrong source would be noticed. The same record is filled again and
    // must not keep the old values.
    x.setCompOutputPortDataType(0, VN_DTYPE_INT8);
    x.setCompOutputPortComplexSignal(0, 0);
    F.populateFcnCallCompArgsWithArgInfo(args, false);
    EXPECT_EQ(args.fInputArgs[0].dataType, VN_DTYPE_INT8);
    EXPECT_EQ(args.fInputArgs[0].complexity, 0);
    EXPECT_EQ(args.fOutputArgs[0].complexity, -1) << "unset";

    // Written back as pre-compile attributes.
    VnFcnCallCompArgs back;
    back.fInputArgs.resize(1);
    back.fInputArgs[0].dataType = VN_DTYPE_BOOLEAN;
    back.fInputArgs[0].dims = VnDims(2);
    back.fOutputArgs.resize(1);
    back.fOutputArgs[0].dataType = VN_DTYPE_UINT8;
    back.fOutputArgs[0].complexity = 0;
    // The records are matched to the blocks by position: entry 0 of the inputs goes to x, entry 0
    // of the outputs to y.
    F.setVantricFunctionPortAttribsFromFcnCallCompArgs(back);
    EXPECT_EQ(x.getPreCompOutputPortDataType(0), VN_DTYPE_BOOLEAN);
    EXPECT_EQ(x.getPreCompOutputPortDims(0).getWidth(), 2);
    EXPECT_EQ(y.getPreCompInputPortDataType(0), VN_DTYPE_UINT8);
    EXPECT_EQ(y.getPreCompInputPortComplexSignal(0), 0);
}

TEST_F(SubsystemElapsedTimeTest, RegistrationRecordsAndTheCompiledFunctionsMaps)
{
    const Subsystem ss = b.subsystem(u"F", 0, 0);
    // The cast to a reference throws if the factory did not build a real trigger port. The
    // parameter set next marks the subsystem as a Vantric function.
    auto& trigger = dynamic_cast<TriggerPortBlock&>(addTrigger(ss, TRIGGER_FUNCTION_CALL));
    trigger.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    SubsystemBlock& F = subsystemOf(ss);
    // The prototype has two inputs and one output, but the graph has no argument blocks, so the
    // records of the registration below can only come from these names.
    F.getFcnCallArgSpecs().fFunctionName = "fun";
    F.getFcnCallArgSpecs().fInputArgNames = {"u", "v"};
    F.getFcnCallArgSpecs().fOutputArgNames = {"w"};

    VnFcnCallCompArgs registration;
    F.createFcnCallCompArgsForRegistration(registration, true);
    EXPECT_EQ(registration.fInputArgs.size(), 2U) << "completed from the prototype";
    EXPECT_EQ(registration.fOutputArgs.size(), 1U);
    EXPECT_EQ(registration.fOutputArgs[0].direction, 2);

    VNCompBD& compiled = b.compile();
    // The diagram is compiled, but "fun" is not in the catalog yet. Looking it up gives null,
    // which must end in an internal error that quotes the failed condition.
    VnFcnCallCompArgs args;
    try {
        F.getFcnCallCompArgsFromVantricFunctionPortAttribs(args, true);
        // Records the failure without leaving the test, so the part with the registered function
        // is still run.
        ADD_FAILURE() << "no internal error";
    } catch (const vnsv::except::DiagnosticException& e) {
        ASSERT_FALSE(e.diagnostic().empty());
        EXPECT_EQ(*e.diagnostic().items[0].message, Vantric::General::InternalError("subsys/SubsystemBlock: vnFcn!=nullptr"));
    }

    // Registered under the name given in the prototype, since the lookup goes by that name.
    vn::fcncall::CompVantricFunction* f = compiled.getCompFunctionCatalog().RegisterFunctionDefinition("fun", ss.block);
    // The two maps and the return index get different values, so that swapped maps or a default
    // index would show in the copies below.
    f->getArgMap(0)[1] = 0;
    f->getArgMap(1)[2] = 2;
    f->setReturnArgIdx(1);
    F.getFcnCallCompArgsFromVantricFunctionPortAttribs(args, true);
    EXPECT_EQ(args.fCompMaps[0], (vn::fcncall::ArgIndexMap{{1, 0}}));
    EXPECT_EQ(args.fCompMaps[1], (vn::fcncall::ArgIndexMap{{2, 2}}));
    EXPECT_EQ(args.fReturnArgIdx, 1);
}
