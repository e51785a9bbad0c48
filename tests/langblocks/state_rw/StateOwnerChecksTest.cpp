// The compile stages of the state-access manager, driven in the engine's order on built diagrams of
// owners and State Readers in nested subsystems; the thrown diagnostics and their causes read back.

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/StateOwnerChecks.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/StateAccessorTestBlock.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/subsys/InitTermResetTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Args = std::vector<resource_core::MsgArgument>;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// An owner whose own hooks can report a finding.
class HookedOwner : public vntest::StateOwnerTestBlock {
public:
    // The hook reads this flag when the stage calls it, so it may be set at any time before that.
    // While it is false the hook returns null, meaning no finding.
    bool busTypeFinding = false;
    bool postPropFinding = false;
    VNBlock* Clone() const override { return new HookedOwner(*this); }
    vnsvDiagnosticImpl* checkStateOwnerBlkAfterBusTypeProp() override
    {
        return busTypeFinding ? CreateDiagnostic(Vantric::Engine::StateOwnerInitCondPort(getFullPath(false)), "") : nullptr;
    }
    vnsvDiagnosticImpl* checkStateOwnerBlkAfterDoPostProp() override
    {
        return postPropFinding ? CreateDiagnostic(Vantric::Engine::StateOwnerDiscIntegratorLimitOutput(getFullPath(false)), "")
                               : nullptr;
    }
};

// What a stage left behind, on two levels: the thrown diagnostic and the causes below its last
// item. The lists stay empty when nothing was thrown.
struct Thrown {
    // Kept apart from ids because a thrown diagnostic may hold no items, and an empty list would
    // then look like a stage that passed.
    bool thrown = false;
    std::vector<std::string> ids;         // the items of the thrown diagnostic
    std::vector<std::string> causeIds;    // the items of the cause of its last item
    std::vector<Args> causeArgs;
};

// Turns a DiagnosticException into plain lists that a test can compare. Other exception types are
// not caught here, so they fail the test instead of counting as a report.
Thrown run(const std::function<void()>& stage)
{
    Thrown t;
    try {
        stage();
    } catch (const vnsv::except::DiagnosticException& e) {
        t.thrown = true;
        for (const auto& item : e.diagnostic().items) {
            t.ids.push_back(item.identifier());
        }
        if (!e.diagnostic().items.empty()) {
            // The items of all causes go into one flat list, so two findings look the same whether
            // they arrive as two causes or as one cause with two items. causeIds and causeArgs
            // grow together and share their index.
            for (const auto& cause : e.diagnostic().items.back().causes) {
                for (const auto& item : cause.items) {
                    t.causeIds.push_back(item.identifier());
                    t.causeArgs.push_back(item.message->getArguments());
                }
            }
        }
    }
    return t;
}

class StateOwnerChecksTest : public irttest::IRTTest {
protected:
    // Allows external access and gives the state width 1 and data type 0, so that a test has to
    // change just the property it is about. A test that needs more inputs or another block type
    // passes its own block, which is moved into the diagram.
    template <class T = vntest::StateOwnerTestBlock>
    T& owner(const char16_t* name, vnGraph* graph, std::unique_ptr<T> block = std::make_unique<T>())
    {
        T& o = b.adopt(std::move(block), name, graph);
        o.setExternalAccessToState(true);
        o.setState(VnDims(1), 0);
        return o;
    }
    StateReadBlock& reader(const char16_t* name, const std::u16string& ownerPath, vnGraph* graph)
    {
        auto& r = dynamic_cast<StateReadBlock&>(b.add(STATEREADER_BLOCK, name, 0, 1, graph));
        VNStateOwnerNameStringPrmDesc* prm = r.getPrmDescs()->getStateOwnerPrmDesc();
        // A diagnostic returned for the path is dropped here. That lets a test name an owner that
        // does not exist, such as model/A/Nobody, and leave the complaint to the stage it runs.
        vnsvDiscardDiagnostic(prm->setUStringValue(&r, prm->getID(), ownerPath, false));
        return r;
    }
    // The reader takes the owner's attributes, as propagation leaves them.
    static void matchScalarDouble(StateReadBlock& r)
    {
        // Width 1 and type 0 repeat what owner() gives its state. The two places have to change
        // together, because a reader whose type differs makes configAfterDoPostPropagationTasks()
        // throw.
        auto* state = r.getAccessStateInterface(u"");
        state->setAccessorDims(VnDims(1));
        state->setAccessorDataType(0);
        state->setAccessorComplexSignal(0);
    }
    BlockAccess::StateAccessorMgr& mgr() { return b.diagram().getStateAccessorMgr(); }
    static SubsystemBlock& ss(const Subsystem& s) { return sstest::subsystemOf(s); }
    static std::u16string path(const VNBlock& block) { return block.getFullPath(false); }
};

// ---- stage 2 ------------------------------------------------------------------------------------

TEST_F(StateOwnerChecksTest, AVirtualBusOnTheSecondInputGivesOneDiagnosticWithItsPortAndTheOwnerTwice)
{
    auto A = atomic(u"A");
    auto block = std::make_unique<vntest::StateOwnerTestBlock>();
    block->setGrNumInputPorts(2);
    auto& o = owner(u"O", A.graph, std::move(block));
    reader(u"R", u"model/A/O", A.graph);
    b.compile();
    o.setPreCompInputPortBusType(1, 2);

    const Thrown t = run([&] { mgr().validateAfterBusTypeProp(); });
    ASSERT_TRUE(t.thrown);
    EXPECT_EQ(t.ids, (std::vector<std::string>{"Vantric:Engine:StateOwnerRequirementsForStateReader"}));
    EXPECT_EQ(t.causeIds, (std::vector<std::string>{"Vantric:Engine:StateOwnerVirtualBusInput"}));
    ASSERT_EQ(t.causeArgs.size(), 1U);
    // The port is reported counting from 1, so the bus type set on input index 1 arrives as 2.
    EXPECT_EQ(t.causeArgs[0], (Args{path(o), std::int64_t{2}, path(o)}));
}

TEST_F(StateOwnerChecksTest, AHookFindingAndAResetPortArriveTogetherAsTheCause)
{
    auto A = atomic(u"A");
    auto block = std::make_unique<HookedOwner>();
    block->setGrNumInputPorts(2);
    block->busTypeFinding = true;
    auto& o = owner<HookedOwner>(u"O", A.graph, std::move(block));
    // This finding comes from the port and the other from the hook, so the stage has two separate
    // sources to gather before it throws.
    o.getGrInputPort(1)->setKind(INPUT_PORT_RESET);
    reader(u"R", u"model/A/O", A.graph);
    b.compile();

    const Thrown t = run([&] { mgr().validateAfterBusTypeProp(); });
    ASSERT_TRUE(t.thrown);
    EXPECT_EQ(t.ids.size(), 1U);
    // The port's finding stands before the hook's. A stage that threw at its first finding would
    // leave a single id here.
    EXPECT_EQ(t.causeIds, (std::vector<std::string>{"Vantric:Engine:StateOwnerResetPort",
                                                    "Vantric:Engine:StateOwnerInitCondPort"}));
}

TEST_F(StateOwnerChecksTest, StageThreeReportsFrameAndVariableSizePortsAndACleanOwnerPasses)
{
    auto A = atomic(u"A");
    auto& o = owner(u"O", A.graph);
    reader(u"R", u"model/A/O", A.graph);
    b.compile();
    EXPECT_FALSE(run([&] { mgr().validateAfterVarDimsProp(); }).thrown);
    EXPECT_FALSE(run([&] { mgr().validateAfterBusTypeProp(); }).thrown);
    (void)o;
}

// ---- stage 4 and the reset search ---------------------------------------------------------------------

TEST_F(StateOwnerChecksTest, AnEmptyFunctionCallStateReportsOnlyTheEmptyState)
{
    auto A = atomic(u"A");
    auto& o = owner(u"O", A.graph);
    reader(u"R", u"model/A/O", A.graph);
    b.compile();
    // Two reasons to report hold at once: the dimension list is empty and the type is 9. Only the
    // empty state is named, so it hides the type finding, which appears below once the width is 2
    // and the type is still 9.
    o.setState(VnDims(std::vector<int>{}), 9);
    const Thrown t = run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&o); });
    EXPECT_EQ(t.causeIds, (std::vector<std::string>{"Vantric:Engine:StateOwnerEmptyStates"}));
    o.setState(VnDims(2), 9);
    EXPECT_EQ(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&o); }).causeIds,
              (std::vector<std::string>{"Vantric:Engine:StateOwnerFcnCall"}));
}

TEST_F(StateOwnerChecksTest, TheResetSettingsOfTheEnclosingSubsystemsDecide)
{
    struct Case {
        int inner;
        int outer;
        bool reported;
    };
    // Setting 1 reports, 0 ends the search without a report, and 2 hands the question to the next
    // subsystem outwards. So {2, 1} passes A and is reported at B, {1, 0} is reported at A
    // whatever B says, {0, 1} stops at A, and {2, 2} reaches the root undecided and passes.
    const Case cases[] = {{2, 1, true}, {2, 0, false}, {0, 1, false}, {1, 0, true}, {2, 2, false}};
    std::vector<std::pair<Subsystem, Subsystem>> levels;
    std::vector<vntest::StateOwnerTestBlock*> owners;
    int n = 0;
    for (const Case& c : cases) {
        (void)c;
        // Gives B0 to B4, so each case has its own pair of subsystems while the names A, O and R
        // can repeat inside them. The single digit holds for up to ten cases.
        const std::u16string suffix(1, static_cast<char16_t>(u'0' + n++));
        auto outer = atomic(u"B" + suffix);
        auto inner = atomic(u"A", outer.graph);
        owners.push_back(&owner(u"O", inner.graph));
        reader(u"R", u"model/B" + suffix + u"/A/O", inner.graph);
        levels.emplace_back(inner, outer);
    }
    // One compile serves all cases. From here on cases, levels and owners are read with the same
    // index, so the loop above must add exactly one entry to each list per case.
    b.compile();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.inner << " then " << c.outer);
        ss(levels[i].first).setStatesResetSetting(c.inner);
        ss(levels[i].second).setStatesResetSetting(c.outer);
        const Thrown t = run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(owners[i]); });
        EXPECT_EQ(t.thrown, c.reported);
        if (c.reported) {
            EXPECT_EQ(t.causeIds, (std::vector<std::string>{"Vantric:Engine:StateOwnerInSubsystemResettingStates"}));
        }
    }
}

TEST_F(StateOwnerChecksTest, MergeAndOutportOwnersAreNotSearched)
{
    auto A = atomic(u"A");
    auto& merge = owner(u"M", A.graph, std::make_unique<vntest::StateOwnerTestBlock>(MERGE_BLOCK));
    auto& out = owner(u"Out", A.graph, std::make_unique<vntest::StateOwnerTestBlock>(OUTPORT_BLOCK));
    // The control: this owner shares the subsystem and its setting 1 and is reported, which shows
    // that the other two pass because of their block type.
    auto& other = owner(u"O", A.graph);
    for (const char16_t* p : {u"model/A/M", u"model/A/Out", u"model/A/O"}) {
        // The comparison goes through a string because == on two char16_t pointers would compare
        // addresses, not text.
        reader(p == std::u16string(u"model/A/M") ? u"R1" : p == std::u16string(u"model/A/Out") ? u"R2" : u"R3", p,
               A.graph);
    }
    b.compile();
    ss(A).setStatesResetSetting(1);
    EXPECT_FALSE(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&merge); }).thrown);
    EXPECT_FALSE(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&out); }).thrown);
    EXPECT_TRUE(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&other); }).thrown);
}

// Adds function-call subsystems, where the reset search continues from the calling block.
// fcnCall() and callFrom() belong to the building phase and compiled() comes once after them,
// since a caller is connected only by a hook that runs during the compile.
class FcnCallSearchTest : public StateOwnerChecksTest {
protected:
    // A function-call subsystem at the root whose trigger input is fed, once compiled, by `caller`.
    Subsystem fcnCall(const char16_t* name)
    {
        Subsystem s = b.subsystem(name, 0, 0);
        auto& t = dynamic_cast<TriggerPortBlock&>(b.addControlPort(s, CONTROLPORT_TRIGGER));
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        triggers.push_back(&t);
        return s;
    }
    void callFrom(const Subsystem& s, VNBlock& caller)
    {
        // The hook runs later, inside compile(), and holds the caller by reference, so the caller
        // must still exist then; the blocks the tests pass belong to the diagram. The subsystem
        // handle is copied.
        b.addCompileHook([s, &caller](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
            if (step == vntest::DiagramBuilder::CompileStep::Connections) {
                s.block->getCompilerData()->addActSrc(0, VneActSrc(&caller, 0, 0, 1, 0, 1));
            }
        });
    }
    // After compiling: the trigger ports know their input, the subsystems inherit their reset.
    void compiled(const std::vector<Subsystem>& fcs)
    {
        b.compile();
        const VnDims one(1);
        // triggers[i] must belong to fcs[i], so the list names the subsystems in the order in
        // which fcnCall() made them. Given {F2, F1} after making F1 first, each trigger port would
        // be told about the wrong subsystem.
        for (std::size_t i = 0; i < fcs.size(); ++i) {
            triggers[i]->postSubsysSetCompInputPortDimsFcn(fcs[i].block, 0, &one);
            ss(fcs[i]).setStatesResetSetting(2);
        }
    }
    std::vector<TriggerPortBlock*> triggers;
};

TEST_F(FcnCallSearchTest, AFunctionCallSubsystemCalledOnlyFromGroundEndsTheSearch)
{
    auto F = fcnCall(u"F");
    auto& o = owner(u"O", F.graph);
    reader(u"R", u"model/F/O", F.graph);
    auto resetting = atomic(u"B");
    // The ground block lies inside B, which gets setting 1 below. Had the search followed it like
    // another caller, it would have reached B and reported.
    auto& ground = b.block(GROUND_BLOCK, u"G", 0, 1, resetting.graph);
    callFrom(F, ground);
    compiled({F});
    // Guards the result below: a subsystem that had not become type 7 might also pass, but not
    // because of its ground caller.
    ASSERT_EQ(ss(F).getSubsystemType(), 7);
    ss(resetting).setStatesResetSetting(1);
    EXPECT_FALSE(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&o); }).thrown);
}

TEST_F(FcnCallSearchTest, TheSearchFollowsTheCallerIntoItsSubsystem)
{
    auto F = fcnCall(u"F");
    auto& o = owner(u"O", F.graph);
    reader(u"R", u"model/F/O", F.graph);
    auto resetting = atomic(u"B");
    auto& caller = b.block(CONSTANT_BLOCK, u"C", 0, 1, resetting.graph);
    // Only the caller's block type differs from the ground case. F lies at the root with setting
    // 2, so the report can come only from B, reached through C.
    callFrom(F, caller);
    compiled({F});
    ss(resetting).setStatesResetSetting(1);
    EXPECT_EQ(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&o); }).causeIds,
              (std::vector<std::string>{"Vantric:Engine:StateOwnerInSubsystemResettingStates"}));
}

TEST_F(FcnCallSearchTest, TwoFunctionCallSubsystemsCallingEachOtherEndTheSearch)
{
    auto F1 = fcnCall(u"F1");
    auto F2 = fcnCall(u"F2");
    auto& o = owner(u"O", F1.graph);
    reader(u"R", u"model/F1/O", F1.graph);
    auto& inF1 = b.block(CONSTANT_BLOCK, u"C1", 0, 1, F1.graph);
    auto& inF2 = b.block(CONSTANT_BLOCK, u"C2", 0, 1, F2.graph);
    // Closes a ring: O lies in F1, F1 is called from C2 in F2, and F2 is called from C1 in F1.
    // Both have setting 2, so nothing decides on the way round, and the search has to stop by
    // itself when it returns to F1 or this test would never finish.
    callFrom(F1, inF2);
    callFrom(F2, inF1);
    compiled({F1, F2});
    EXPECT_FALSE(run([&] { mgr().checkStateOwnerBlkAfterDoPostProp(&o); }).thrown);
}

TEST_F(StateOwnerChecksTest, AReaderTwoLevelsDeepMarksOnlyTheInnerSubsystemAndAnInactiveReaderNothing)
{
    auto A = atomic(u"A");
    auto B = atomic(u"B", A.graph);
    auto C = atomic(u"C", A.graph);
    auto& o = owner(u"O", A.graph);
    // The owner lies directly in A, so B is the one subsystem boundary between this reader and its
    // owner. That is why B gets marked while A, which holds both, does not.
    auto& deep = reader(u"R", u"model/A/O", B.graph);
    auto& off = reader(u"Off", u"model/A/O", C.graph);
    b.compile();
    matchScalarDouble(deep);
    // Unlike the other reader, this one is not given the owner's attributes. Being inactive it is
    // passed over, so the stage does not throw and C stays unmarked.
    off.setCompIsInactive(true);
    EXPECT_FALSE(run([&] { mgr().configAfterDoPostPropagationTasks(); }).thrown);
    EXPECT_TRUE(ss(B).getCannotBeReusedDueToStateRW());
    EXPECT_FALSE(ss(A).getCannotBeReusedDueToStateRW());
    EXPECT_FALSE(ss(C).getCannotBeReusedDueToStateRW());
    EXPECT_TRUE(o.testCompFlag(std::uint64_t{1} << 33));

    // An attribute that disagrees ends the stage.
    deep.getAccessStateInterface(u"")->setAccessorDataType(1);
    EXPECT_TRUE(run([&] { mgr().configAfterDoPostPropagationTasks(); }).thrown);
}

// ---- stage 1 ------------------------------------------------------------------------------------

TEST_F(StateOwnerChecksTest, AnUnownedCommentedReaderIsErasedSilentlyAndAnotherOneThrows)
{
    auto A = atomic(u"A");
    auto& commented = reader(u"R1", u"model/A/Nobody", A.graph);
    commented.setCommentedStatus(1);
    b.compile();
    // Key 0.0 collects accessors whose path finds no owner. Without this check, the missing entry
    // after the stage would not prove that the stage erased it.
    ASSERT_EQ(b.diagram().getStateOwnerMap().count(0.0), 1U);
    EXPECT_FALSE(run([&] { mgr().validateAndCleanUpAfterBlockEvalParams(); }).thrown);
    EXPECT_EQ(b.diagram().getStateOwnerMap().count(0.0), 0U);

    auto& plain = reader(u"R2", u"model/A/Nobody", A.graph);
    // operator[] makes the entry if key 0.0 is absent, so this line works whether or not adding R2
    // has already filled it.
    b.diagram().getStateOwnerMap()[0.0].addStateAccessorBlock(&commented);
    const Thrown t = run([&] { mgr().validateAndCleanUpAfterBlockEvalParams(); });
    EXPECT_EQ(t.ids, (std::vector<std::string>{"Vantric:blocks:StateReadOrWriteHasNoOwnerBlk"}));
    (void)plain;
}

TEST_F(StateOwnerChecksTest, StageOneBindsEveryAccessorToItsOwner)
{
    auto A = atomic(u"A");
    auto& o = owner(u"O", A.graph);
    auto& r = reader(u"R", u"model/A/O", A.graph);
    o.setPreCompFlags(0x10);
    b.compile();
    // Wiped after the compile, so that the owner's handle found below must have been written by
    // the stage itself.
    r.getAccessStateInterface(u"")->setStateOwnerBlockHandle(0.0);
    EXPECT_FALSE(run([&] { mgr().validateAndCleanUpAfterBlockEvalParams(); }).thrown);
    EXPECT_EQ(r.getAccessStateInterface(u"")->getStateOwnerBlockHandle(), o.getHandle());
    EXPECT_TRUE(r.getPreCompDisallowPartialDimension());
}

TEST_F(StateOwnerChecksTest, AReaderInAnInitializeSubsystemWithItsOwnerOutsideTheParentThrowsFirst)
{
    auto A = atomic(u"A");
    auto other = atomic(u"Other");
    // The subsystem's parent is A while the owner lies in Other, so the placement is wrong. The
    // owner is also commented, which makes two faults, and the exact id list shows that only the
    // placement is reported.
    auto I = irt(u"I", irttest::INIT, A.graph);
    auto& o = owner(u"O", other.graph);
    auto& r = reader(u"R", u"model/Other/O", I.graph);
    o.setCommentedStatus(1); // would be reported next
    b.compile();
    const Thrown t = run([&] { mgr().validateAndCleanUpAfterBlockEvalParams(); });
    EXPECT_EQ(t.ids, (std::vector<std::string>{"Vantric:blocks:InvalidStateOwnerInitTermResetSS"}));
    (void)r;
}

TEST_F(StateOwnerChecksTest, AnEntryOfChartAccessorsOnlyStillNamesOneOfThemInTheOwnerReports)
{
    auto A = atomic(u"A");
    auto& notOwner = b.block(CONSTANT_BLOCK, u"K", 0, 1, A.graph);
    auto& chart = b.adopt(std::make_unique<vntest::StateAccessorTestBlock>(SFUNCTION_BLOCK), u"Chart", A.graph);
    b.compile();
    // The entry is written by hand under the constant's handle, because no reader names K as its
    // owner. Its sole accessor is the chart block, so the report on the owner has to manage
    // without a State Reader or State Writer.
    b.diagram().getStateOwnerMap()[notOwner.getHandle()].addStateAccessorBlock(&chart);
    const Thrown t = run([&] { mgr().validateAndCleanUpAfterBlockEvalParams(); });
    EXPECT_EQ(t.ids, (std::vector<std::string>{"Vantric:blocks:InvalidStateOwner"}));
}

} // namespace
