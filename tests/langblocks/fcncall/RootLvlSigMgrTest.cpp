// Root-level signals of export-function models: the source walk, the records the insertion stage
// keys, the callable functions and Function Callers it has the engine insert, the trace, the move
// stage with its group annotation and the execution-order comparator.

#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/ExpFcnMdlRootLvlSigMgr.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Info = VnFcnCallMgr::RootIOFcnCallInfo;
using Mgr = VnFcnCallMgr::ExpFcnMdlRootLvlSigMgr;
using Subsystem = vntest::DiagramBuilder::Subsystem;
constexpr auto VIEWER_BLOCK = static_cast<InternalBlockTypeEnum>(37);
constexpr auto PLAIN_BLOCK = DIFFERENCE_BLOCK; // a block that produces a signal

// Fixture for the manager's two stages: after signal-logging insertion, observers are recorded
// with their sources, and after block sorting, they are moved into their target. The diagram is
// marked as an export-function model from the start, and tests draw lines before they run the
// first stage.
class RootLvlSigTest : public lbtest::LangBlocksTest {
protected:
    RootLvlSigTest()
    {
        b.diagram().setIsExportFcnDiagram(true);
        // The source walk depends on the engine's graphical-source answers, so they are scripted
        // before a test can start one.
        fctest::scriptGraphicalSources(contexts.engine);
    }
    Info& info() { return GetRootIOFcnCallInfo(&b.diagram()); }
    // Dereferences a pointer that is null until the manager is made, so a test calls it after
    // initExpFcnMdlRootLvlSigMgr() or the insertion stage.
    Mgr& mgr() { return *info().getExpFcnMdlRootLvlSigMgr(); }

    // A function-call subsystem at the root (not virtual: its trigger port calls it).
    Subsystem fcnSubsystem(const std::u16string& name, int numOutputs = 1)
    {
        // Without data inputs, so a source walk that arrives at its output finds the subsystem
        // itself as the source.
        Subsystem ss = b.subsystem(name, 0, numOutputs);
        VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
        trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        return ss;
    }
    VNBlock& viewer(const std::u16string& name, int numInputs = 1) { return b.block(VIEWER_BLOCK, name, numInputs, 0); }

    // The engine inserts what it is asked to: a callable function at the root (a plain block here)
    // and Function Callers in the graphs; both answered and kept.
    void scriptInsertions()
    {
        // The new block takes the name the manager asked for, so that the callers' prototypes and
        // the traced paths can be checked against it.
        contexts.engine.rec.answerWith("insertVantricFunctionAtRoot", [this](const vntest::RecordedCall& c) {
            VNBlock& function = b.block(SUBSYSTEM_BLOCK, c.arg<std::u16string>(1), 0, 0);
            insertedFunction = &function;
            return &function;
        });
        contexts.engine.rec.answerWith("insertBlockNextToOutport", [this](const vntest::RecordedCall& c) {
            // The caller goes into the graph passed as the first argument, which is the inside of
            // the source subsystem and not the root.
            VNBlock& caller = b.add(FUNCTIONCALLER_BLOCK, c.arg<std::u16string>(2), 0, 0, c.arg<vnGraph*>(0));
            caller.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
            // Together with the flag above, the passed reason makes the block recognizable as an
            // inserted caller; a Function Caller without them would fail that check.
            caller.setGrSynthesizedInfo(c.arg<int>(3), nullptr, 0);
            insertedCallers.push_back(&caller);
            return &caller;
        });
    }
    // Two function-call subsystems feeding the two inputs of one observer.
    VNBlock& observerOfTwoSubsystems()
    {
        // Kept in members so that a test can compare them with the recorded sources and script
        // answers per subsystem.
        f1 = fcnSubsystem(u"F1");
        f2 = fcnSubsystem(u"F2");
        VNBlock& v = viewer(u"Viewer", 2);
        b.connect(*f1.block, 0, v, 0);
        b.connect(*f2.block, 0, v, 1);
        return v;
    }
    std::vector<std::string> callsOf(const std::string& op) const
    {
        std::vector<std::string> out;
        for (const auto& text : contexts.engine.rec.texts()) {
            // rfind with position 0 tests for a prefix without searching further. The opening
            // parenthesis belongs to it, so an operation whose name merely begins with op is not
            // picked up.
            if (text.rfind(op + "(", 0) == 0) {
                out.push_back(text);
            }
        }
        return out;
    }

    vntest::ScopedEngineContexts contexts;
    // At 2 the insertion and move stages do their work; tests of lower values put another scoped
    // value on top of this one.
    vnfeature::ScopedValue logging{*VNFEAT_ExpFcnMdlRootLvlSigLogging, 2};
    Subsystem f1;
    Subsystem f2;
    // Stays null if the engine was not asked for a callable function or its answer was not
    // scripted.
    VNBlock* insertedFunction = nullptr;
    std::vector<VNBlock*> insertedCallers;
};

// Both lower values are tried on a diagram that would otherwise need an insertion, with the engine
// ready to make it, so zero calls can only come from the switch.
TEST_F(RootLvlSigTest, BelowTwoTheSwitchInsertsAndMovesNothing)
{
    VNBlock& v = observerOfTwoSubsystems();
    scriptInsertions();
    for (const int value : {0, 1}) {
        vnfeature::ScopedValue off(*VNFEAT_ExpFcnMdlRootLvlSigLogging, value);
        info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
        info().handleBlkInsForExpFcnMdlRootLvlSigObserver(&v, &v);
        info().handleExpFcnMdlRootLvlSigAfterBlockSorting();
    }
    // The stages return before making a manager, so mgr() must not be used at this point.
    EXPECT_EQ(info().getExpFcnMdlRootLvlSigMgr(), nullptr);
    EXPECT_EQ(contexts.engine.rec.count("getRootLvlSigObserverCandidates"), 0u);
    EXPECT_EQ(contexts.engine.rec.count("insertVantricFunctionAtRoot"), 0u);
    EXPECT_EQ(contexts.engine.rec.count("moveObserverBlocksIntoTarget"), 0u);
    // Making the manager is not switched.
    vnfeature::ScopedValue off(*VNFEAT_ExpFcnMdlRootLvlSigLogging, 1);
    // With the switch still at 1, the direct call makes a manager, whose map starts empty.
    info().initExpFcnMdlRootLvlSigMgr();
    ASSERT_NE(info().getExpFcnMdlRootLvlSigMgr(), nullptr);
    EXPECT_TRUE(mgr().getSigObserverInfoMap().empty());
}

// The manager is made, unlike with the switch below 2, but the search stops before the engine is
// asked for candidates.
TEST_F(RootLvlSigTest, WithoutDatasetLoggingInTheSimulationTypeNothingIsFound)
{
    observerOfTwoSubsystems();
    contexts.engine.rec.answer("simulationTypeSupportsDatasetLogging", false);
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    EXPECT_TRUE(mgr().getSigObserverInfoMap().empty());
    EXPECT_EQ(contexts.engine.rec.count("getRootLvlSigObserverCandidates"), 0u);
}

// F -> Goto ... From -> Viewer: one source, so the viewer moves into F and nothing is inserted.
TEST_F(RootLvlSigTest, AnObserverFedThroughGotoAndFromByOneSubsystemMovesIntoIt)
{
    Subsystem f = fcnSubsystem(u"F");
    VNBlock& gotoBlk = b.block(GOTO_BLOCK, u"Goto", 1, 0);
    auto& from = dynamic_cast<FromBlk&>(b.add(FROM_BLOCK, u"From", 0, 1));
    // The From and the Goto have no line between them; this link lets the walk pass from the
    // viewer's input to F's output.
    from.setGotoBlock(&gotoBlk);
    VNBlock& v = viewer(u"Viewer");
    b.connect(*f.block, 0, gotoBlk, 0);
    b.connect(from, 0, v, 0);
    scriptInsertions();

    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    ASSERT_EQ(mgr().getSigObserverInfoMap().size(), 1u);
    // With one source and no join, the record is keyed by the source subsystem, which is also the
    // target.
    const Mgr::ExpFcnMdlRootLvlSigInfo* record = mgr().findInfo(f.block);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mTarget, f.block);
    EXPECT_EQ(record->mSources, std::vector<VNBlock*>{f.block});
    EXPECT_EQ(record->mObservers, std::vector<VNBlock*>{&v});
    EXPECT_TRUE(record->mInsertedCallers.empty());
    EXPECT_EQ(contexts.engine.rec.count("insertVantricFunctionAtRoot"), 0u);
    EXPECT_EQ(contexts.engine.rec.count("insertBlockNextToOutport"), 0u);
    // Nothing was inserted, so the diagram needs no refresh; the test with inserted blocks expects
    // exactly one.
    EXPECT_EQ(contexts.engine.rec.count("refreshDiagramAfterInsertion"), 0u);

    // A source needs a function-call group for the move to take place, so group 0 is scripted
    // before the second stage runs.
    contexts.engine.rec.answer("getSubsystemRootFcnCallPortGroupIndices", std::vector<int>{0});
    std::vector<VNBlock*> moved;
    contexts.engine.rec.answerWith("moveObserverBlocksIntoTarget", [&](const vntest::RecordedCall& c) {
        moved = *static_cast<const std::vector<VNBlock*>*>(c.arg<const void*>(1));
    });
    info().handleExpFcnMdlRootLvlSigAfterBlockSorting();
    EXPECT_EQ(callsOf("moveObserverBlocksIntoTarget"), std::vector<std::string>{"moveObserverBlocksIntoTarget(F, ptr, ptr)"});
    EXPECT_EQ(moved, std::vector<VNBlock*>{&v});
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(&v), "F0");
    // The move uses up the records, so the map holds nothing once the stage is over.
    EXPECT_TRUE(mgr().getSigObserverInfoMap().empty());
}

// The key of two sources on two inputs is the observer itself: the function is named after its
// SID, and each source subsystem gets a caller next to its first Outport.
TEST_F(RootLvlSigTest, AnObserverOfTwoSubsystemsGetsACallableFunctionAndACallerInEachSource)
{
    VNBlock& v = observerOfTwoSubsystems();
    scriptInsertions();
    // The colon in m:7 becomes the word Colon in the function's name, giving the ending mColon7
    // expected below.
    contexts.engine.rec.answer<std::string>("getBlockSIDText", "m:7");
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();

    const Mgr::ExpFcnMdlRootLvlSigInfo* record = mgr().findInfo(&v);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(insertedFunction, nullptr);
    ASSERT_EQ(insertedCallers.size(), 2u);
    // With two sources neither subsystem can be the target, so the inserted function takes that
    // place and both subsystems call it.
    EXPECT_EQ(record->mTarget, insertedFunction);
    EXPECT_EQ(record->mSources, (std::vector<VNBlock*>{f1.block, f2.block}));
    EXPECT_EQ(record->mInsertedCallers, insertedCallers);
    const std::string name = "FcnInsertedToLogOrViewOutputSigOfSIDmColon7";
    EXPECT_EQ(callsOf("insertVantricFunctionAtRoot"),
              std::vector<std::string>{"insertVantricFunctionAtRoot(model, " + name + ", 44)"});
    // Both callers get the same name; they lie in different graphs, model/F1 and model/F2, so the
    // names do not clash.
    EXPECT_EQ(callsOf("insertBlockNextToOutport"),
              (std::vector<std::string>{
                  "insertBlockNextToOutport(model/F1, FunctionCaller, InsertedFunctionCallerOf" + name + ", 44, Out1)",
                  "insertBlockNextToOutport(model/F2, FunctionCaller, InsertedFunctionCallerOf" + name + ", 44, Out1)"}));
    const std::string callerName = "InsertedFunctionCallerOf" + name;
    // The prototype is the function's name with empty parentheses, a call without arguments, and
    // it has to match the name given to the inserted function.
    EXPECT_EQ(callsOf("setParamByName"),
              (std::vector<std::string>{"setParamByName(" + callerName + ", FunctionPrototype, " + name + "())",
                                        "setParamByName(" + callerName + ", FunctionPrototype, " + name + "())"}));
    // Parameters are evaluated per caller, but the diagram is refreshed once, after both callers
    // exist.
    EXPECT_EQ(contexts.engine.rec.count("evalBlockParams"), 2u);
    EXPECT_EQ(contexts.engine.rec.count("refreshDiagramAfterInsertion"), 1u);
    // The scratch set is shared by the walks, so it has to be empty again or the next observer
    // would inherit these sources.
    EXPECT_TRUE(mgr().getSourceScratchSet().empty());
}

TEST_F(RootLvlSigTest, AnObserverOfAMuxIsKeyedByTheMuxAndASecondObserverJoinsItsRecord)
{
    f1 = fcnSubsystem(u"F1");
    f2 = fcnSubsystem(u"F2");
    VNBlock& mux = b.block(MUX_BLOCK, u"Mux", 2, 1);
    // Gives the name checked below its ending: the SID text is model:12, so the function ends in
    // modelColon12.
    mux.setSID(12);
    VNBlock& v1 = viewer(u"V1");
    VNBlock& v2 = viewer(u"V2");
    b.connect(*f1.block, 0, mux, 0);
    b.connect(*f2.block, 0, mux, 1);
    b.connect(mux, 0, v1, 0);
    b.connect(mux, 0, v2, 0);
    scriptInsertions();
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();

    // Both viewers lead to the same Mux, so the second finds the existing record and joins it. One
    // record means one function, although there are two observers.
    ASSERT_EQ(mgr().getSigObserverInfoMap().size(), 1u);
    const Mgr::ExpFcnMdlRootLvlSigInfo* record = mgr().findInfo(&mux);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mObservers, (std::vector<VNBlock*>{&v1, &v2}));
    EXPECT_EQ(record->mSources, (std::vector<VNBlock*>{f1.block, f2.block}));
    EXPECT_EQ(callsOf("insertVantricFunctionAtRoot"),
              std::vector<std::string>{"insertVantricFunctionAtRoot(model, FcnInsertedToLogOrViewOutputSigOfSIDmodelColon12, 44)"});
}

// The second case is the one to watch: m:7:2 keeps its later colon and becomes mColon7:2. A SID
// without a colon is appended unchanged.
TEST_F(RootLvlSigTest, TheFunctionNameReplacesOnlyTheFirstColonOfTheSID)
{
    const std::pair<const char*, const char*> cases[] = {
        {"m:7", "FcnInsertedToLogOrViewOutputSigOfSIDmColon7"},
        {"m:7:2", "FcnInsertedToLogOrViewOutputSigOfSIDmColon7:2"},
        {"m", "FcnInsertedToLogOrViewOutputSigOfSIDm"},
    };
    for (const auto& [sid, name] : cases) {
        EXPECT_EQ(Mgr::InsertedFunctionNameForSID(sid), name) << sid;
    }
}

// No group indices are scripted here. The engine is asked once for each of the two sources, and
// since neither yields a function-call group, nothing is moved and the viewer gets no info string.
TEST_F(RootLvlSigTest, SourcesThatAllGiveTheDataGroupLeaveTheRecordInPlace)
{
    VNBlock& v = observerOfTwoSubsystems();
    scriptInsertions();
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    info().handleExpFcnMdlRootLvlSigAfterBlockSorting();
    EXPECT_EQ(contexts.engine.rec.count("getSubsystemRootFcnCallPortGroupIndices"), 2u);
    EXPECT_EQ(contexts.engine.rec.count("moveObserverBlocksIntoTarget"), 0u);
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(&v), "");
}

// F1 serves group 2, F2 groups 0 and 2: the observer serves 0 and 2, in ascending order.
TEST_F(RootLvlSigTest, TheGroupsOfAllSourcesAnnotateTheObserversInAscendingOrder)
{
    VNBlock& v = observerOfTwoSubsystems();
    scriptInsertions();
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    // The answer depends on the subsystem asked about, which is why the fixture keeps f1. The
    // union of {2} and {0, 2} is {0, 2}: group 2 counts once.
    contexts.engine.rec.answerWith("getSubsystemRootFcnCallPortGroupIndices", [this](const vntest::RecordedCall& c) {
        return c.arg<const VNBlock*>(0) == f1.block ? std::vector<int>{2} : std::vector<int>{0, 2};
    });
    info().handleExpFcnMdlRootLvlSigAfterBlockSorting();
    // Groups written in one call are separated by commas, in contrast to separate calls for a
    // block, which append without one.
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(&v), "F0,F2");
    // The observers move into the inserted function, not into F1 or F2. The viewer has no SID set
    // by the test, and its text ends in 0.
    EXPECT_EQ(callsOf("moveObserverBlocksIntoTarget"),
              std::vector<std::string>{"moveObserverBlocksIntoTarget(FcnInsertedToLogOrViewOutputSigOfSIDmodelColon0, ptr, ptr)"});
}

// Input 0 from Ground and input 1 from a block of type 21 end there; input 2 comes out of a virtual
// subsystem whose Outport is fed by its Inport, which leads outside, through a
// signal-attribute block, to the producing block.
TEST_F(RootLvlSigTest, TheWalkEndsAtGroundAndType21AndPassesVirtualSubsystemsAndSignalAttributeBlocks)
{
    VNBlock& ground = b.block(GROUND_BLOCK, u"Ground", 0, 1);
    VNBlock& stop = b.block(static_cast<InternalBlockTypeEnum>(21), u"Stop", 0, 1);
    VNBlock& producer = b.block(PLAIN_BLOCK, u"Producer", 0, 1);
    VNBlock& spec = b.block(SIGNALSPECIFICATION_BLOCK, u"Spec", 1, 1);
    Subsystem virt = b.subsystem(u"V", 1, 1, nullptr, true);
    // Inside V the Inport feeds the Outport directly, so the signal passes through and V itself
    // must not be taken for its source.
    b.connect(*virt.inport(0), 0, *virt.outport(0), 0);
    VNBlock& v = viewer(u"Viewer", 3);
    b.connect(ground, 0, v, 0);
    b.connect(stop, 0, v, 1);
    b.connect(producer, 0, spec, 0);
    b.connect(spec, 0, *virt.block, 0);
    b.connect(*virt.block, 0, v, 2);

    // The walk is called directly here, without the insertion stage, so the manager has to be made
    // by hand.
    info().initExpFcnMdlRootLvlSigMgr();
    VNBlock* firstJoin = nullptr;
    for (int i = 0; i < 2; ++i) {
        mgr().GraphicalWalkThroughToFindSignalSources(&v, i, firstJoin);
    }
    // Checked before input 2 is walked, because the scratch set adds up over calls and would
    // otherwise hide a source wrongly found at Ground or Stop.
    EXPECT_TRUE(mgr().getSourceScratchSet().empty());
    mgr().GraphicalWalkThroughToFindSignalSources(&v, 2, firstJoin);
    // The way is Viewer input 2, V's Outport, V's Inport, the line into V, Spec, then Producer,
    // which has no inputs and ends it.
    EXPECT_EQ(mgr().getSourceScratchSet(), std::vector<VNBlock*>{&producer});
    // None of the passed blocks brings several signals together, so no join is reported.
    EXPECT_EQ(firstJoin, nullptr);
}

// Merge <- F and <- From, whose Goto the Merge feeds: the Merge is the first join and the loop ends.
TEST_F(RootLvlSigTest, AMergeIsTheFirstJoinAndAGotoFromLoopEnds)
{
    Subsystem f = fcnSubsystem(u"F");
    VNBlock& merge = b.block(MERGE_BLOCK, u"Merge", 2, 1);
    VNBlock& gotoBlk = b.block(GOTO_BLOCK, u"Goto", 1, 0);
    auto& from = dynamic_cast<FromBlk&>(b.add(FROM_BLOCK, u"From", 0, 1));
    from.setGotoBlock(&gotoBlk);
    VNBlock& v = viewer(u"Viewer");
    b.connect(*f.block, 0, merge, 0);
    b.connect(from, 0, merge, 1);
    // Closes the loop: Merge feeds the Goto, whose From feeds Merge again. A walk that did not
    // notice blocks it had visited would not end.
    b.connect(merge, 0, gotoBlk, 0);
    b.connect(merge, 0, v, 0);

    info().initExpFcnMdlRootLvlSigMgr();
    VNBlock* firstJoin = nullptr;
    mgr().GraphicalWalkThroughToFindSignalSources(&v, 0, firstJoin);
    EXPECT_EQ(firstJoin, &merge);
    // The looping branch contributes nothing, so F is the one source and is listed once.
    EXPECT_EQ(mgr().getSourceScratchSet(), std::vector<VNBlock*>{f.block});
}

TEST_F(RootLvlSigTest, ATwoInputMuxIsTheFirstJoinAOneInputMuxIsNot)
{
    Subsystem f = fcnSubsystem(u"F");
    VNBlock& mux1 = b.block(MUX_BLOCK, u"Mux1", 1, 1);
    VNBlock& ground = b.block(GROUND_BLOCK, u"Ground", 0, 1);
    VNBlock& mux2 = b.block(MUX_BLOCK, u"Mux2", 2, 1);
    VNBlock& v = viewer(u"Viewer");
    b.connect(*f.block, 0, mux1, 0);
    b.connect(mux1, 0, mux2, 0);
    b.connect(ground, 0, mux2, 1);
    b.connect(mux2, 0, v, 0);
    info().initExpFcnMdlRootLvlSigMgr();
    VNBlock* firstJoin = nullptr;
    // Starting at mux2's own input leaves mux2 out of the walk; it passes mux1 and reaches F,
    // which shows that a one-input Mux is not a join.
    mgr().GraphicalWalkThroughToFindSignalSources(&mux2, 0, firstJoin);
    EXPECT_EQ(firstJoin, nullptr);
    mgr().GraphicalWalkThroughToFindSignalSources(&v, 0, firstJoin);
    // Starting at the viewer, mux2 is met first and has two inputs, so it is reported.
    EXPECT_EQ(firstJoin, &mux2);
    // The set was not cleared between the two walks and both reach F, yet F is listed once. Ground
    // adds no source.
    EXPECT_EQ(mgr().getSourceScratchSet(), std::vector<VNBlock*>{f.block});
}

// The way up from a block to the root may pass virtual subsystems only, so the viewer in V counts
// and the one in the function-call subsystem A does not. When A itself is the compiled top, the
// way up ends there and its viewer counts too.
TEST_F(RootLvlSigTest, ObserversLieAtTheRootOrInVirtualSubsystemsUpToTheCompiledTopSubsystem)
{
    Subsystem virt = b.subsystem(u"V", 0, 0, nullptr, true);
    Subsystem atomic = fcnSubsystem(u"A", 0);
    VNBlock& inVirtual = b.add(VIEWER_BLOCK, u"InVirtual", 1, 0, virt.graph);
    VNBlock& inAtomic = b.add(VIEWER_BLOCK, u"InAtomic", 1, 0, atomic.graph);
    // Needed before the designated subsystem can be set, since that is done on the compiled
    // diagram.
    b.compile();
    EXPECT_TRUE(Info::IsExpFcnMdlRootLvlSigObserver(&inVirtual, &b.diagram()));
    EXPECT_FALSE(Info::IsExpFcnMdlRootLvlSigObserver(&inAtomic, &b.diagram()));
    b.diagram().getCompBD()->setDesignatedSubsystem(atomic.block);
    EXPECT_TRUE(Info::IsExpFcnMdlRootLvlSigObserver(&inAtomic, &b.diagram()));
}

TEST_F(RootLvlSigTest, TheTraceListsEachRecordWithItsTargetCallersAndObservers)
{
    Subsystem f = fcnSubsystem(u"F");
    VNBlock& v = viewer(u"Solo");
    // The type record supplies the word Scope that the trace prints in parentheses after the path.
    v.setTypeRecord(VNBlockTypeRecord::get(VIEWER_BLOCK, vnsvString(u"Scope")));
    b.connect(*f.block, 0, v, 0);
    // Gives a second record of the other kind, with a function and callers, so the trace covers
    // both forms.
    VNBlock& v2 = observerOfTwoSubsystems();
    v2.setTypeRecord(VNBlockTypeRecord::get(VIEWER_BLOCK, vnsvString(u"Scope")));
    scriptInsertions();
    vnfeature::ScopedValue print(*VNFEAT_PrintExpFcnMdlRootLvlSigInfo, 1);
    vntest::CapturedOutput out;
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    // The observer's SID is 0 because the test sets none, so the SID text model:0 becomes
    // modelColon0.
    const std::string name = "FcnInsertedToLogOrViewOutputSigOfSIDmodelColon0";
    // The first record prints the same path as key and as target and has no caller lines. The
    // second is keyed by its viewer, targets the inserted function and lists one caller in F1 and
    // one in F2.
    EXPECT_EQ(out.text(), "---------------------------------------------------\n"
                          "START OF fOrigBlkToSigObserverInfoMap -------------\n\n"
                          "  # Hash table entry [1 / 2] --\n"
                          "  -- Block that outputs/inputs the signal: [model/F] --\n"
                          "  -- Function-Call SS to move into: [model/F] --\n"
                          "  -- Block to move:    [model/Solo (Scope)] --\n"
                          "\n"
                          "  # Hash table entry [2 / 2] --\n"
                          "  -- Block that outputs/inputs the signal: [model/Viewer] --\n"
                          "  -- Function-Call SS to move into: [model/" +
                              name +
                              "] --\n"
                              "  ---- Function Caller inserted:    [model/F1/InsertedFunctionCallerOf" +
                              name +
                              "] --\n"
                              "  ---- Function Caller inserted:    [model/F2/InsertedFunctionCallerOf" +
                              name +
                              "] --\n"
                              "  -- Block to move:    [model/Viewer (Scope)] --\n"
                              "\n"
                              "END OF fOrigBlkToSigObserverInfoMap -----------------\n"
                              "-----------------------------------------------------\n");
}

TEST_F(RootLvlSigTest, AFailingCallerEvaluationIsThrownAndTheBlocksInsertedBeforeItStay)
{
    observerOfTwoSubsystems();
    scriptInsertions();
    // The first evaluation fails. By then the function and F1's caller exist; F2's caller has not
    // been asked for, which is why one caller is counted below.
    contexts.engine.rec.failWith("evalBlockParams", Vantric::General::InternalError("bad prototype"));
    EXPECT_EQ(fctest::firstId([&] { info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion(); }),
              "Vantric:General:InternalError");
    EXPECT_NE(insertedFunction, nullptr);
    EXPECT_EQ(insertedCallers.size(), 1u);
    // The error leaves the stage before its refresh, and the blocks already inserted are not taken
    // back.
    EXPECT_EQ(contexts.engine.rec.count("refreshDiagramAfterInsertion"), 0u);
}

// scriptInsertions() is left out on purpose, so the request for a callable function yields no
// block and the stage has to report it instead of going on with null.
TEST_F(RootLvlSigTest, AnInsertionTheEngineDoesNotMakeIsAnInternalError)
{
    observerOfTwoSubsystems();
    EXPECT_EQ(fctest::firstId([&] { info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion(); }),
              "Vantric:General:InternalError");
}

TEST_F(RootLvlSigTest, ABlockInsertedForAnObserverJoinsTheFirstRecordThatHoldsIt)
{
    Subsystem f = fcnSubsystem(u"F");
    VNBlock& v = viewer(u"Viewer");
    b.connect(*f.block, 0, v, 0);
    VNBlock& extra = b.block(PLAIN_BLOCK, u"Extra", 1, 1);
    info().initExpFcnMdlRootLvlSigMgr();
    // The manager exists but has no records, so the call must return quietly; Extra is connected
    // to nothing and would not be found by the later walk.
    info().handleBlkInsForExpFcnMdlRootLvlSigObserver(&v, &extra); // no records yet: nothing
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    info().handleBlkInsForExpFcnMdlRootLvlSigObserver(&extra, &extra); // not an observer: nothing
    // The first argument is the observer to look for, the second the block to add. Extra is put
    // behind the viewer in the record of F and will move together with it.
    info().handleBlkInsForExpFcnMdlRootLvlSigObserver(&v, &extra);
    EXPECT_EQ(mgr().findInfo(f.block)->mObservers, (std::vector<VNBlock*>{&v, &extra}));
}

// The engine put Z's contents into a synthesized subsystem S (reason 1) holding B, A and the
// hidden H: Z first, S dropped, its visible contents appended in graph order.
TEST_F(RootLvlSigTest, ASynthesizedObserverSubsystemMovesByItsVisibleContents)
{
    Subsystem f = fcnSubsystem(u"F");
    VNBlock& z = viewer(u"Z");
    b.connect(*f.block, 0, z, 0);
    Subsystem s = b.subsystem(u"S", 0, 0);
    s.block->setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    // The reason tells this subsystem apart from one the user drew; together with the synthesized
    // flag it has the move take the contents instead of the block.
    s.block->setGrSynthesizedInfo(Mgr::kSynthesizedObserverSubsystemReason, nullptr, 0);
    VNBlock& inB = b.add(PLAIN_BLOCK, u"B", 1, 1, s.graph);
    VNBlock& inA = b.add(PLAIN_BLOCK, u"A", 1, 1, s.graph);
    b.add(PLAIN_BLOCK, u"H", 1, 1, s.graph);
    contexts.engine.rec.answerWith("isBlockHiddenFromObserverMove",
                                   [](const vntest::RecordedCall& c) { return c.arg<const VNBlock*>(0)->getName() == u"H"; });
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    // The record now holds Z and S; S is resolved into its contents later, when the blocks are
    // moved.
    info().handleBlkInsForExpFcnMdlRootLvlSigObserver(&z, s.block);
    contexts.engine.rec.answer("getSubsystemRootFcnCallPortGroupIndices", std::vector<int>{1});
    std::vector<VNBlock*> moved;
    contexts.engine.rec.answerWith("moveObserverBlocksIntoTarget", [&](const vntest::RecordedCall& c) {
        moved = *static_cast<const std::vector<VNBlock*>*>(c.arg<const void*>(1));
    });
    info().handleExpFcnMdlRootLvlSigAfterBlockSorting();
    // Z, S becomes Z, B, A. B stands before A because it was added to the graph first, and H is
    // left out as hidden.
    EXPECT_EQ(moved, (std::vector<VNBlock*>{&z, &inB, &inA}));
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(&z), "F1");
    // S is not moved, so it gets no info string, while Z carries F1 for the scripted group 1.
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(s.block), "");
}

// Larger second number first; on a tie the inserted caller last; else the smaller first number.
TEST_F(RootLvlSigTest, TheExecutionOrderOfASourcePutsTheInsertedCallerLastAmongEquals)
{
    Subsystem g = fcnSubsystem(u"G");
    VNBlock& producer = b.block(PLAIN_BLOCK, u"Producer", 0, 1);
    VNBlock& mux = b.block(MUX_BLOCK, u"Mux", 2, 1);
    VNBlock& v = viewer(u"Viewer");
    b.connect(producer, 0, mux, 0);
    b.connect(*g.block, 0, mux, 1);
    b.connect(mux, 0, v, 0);
    scriptInsertions();
    info().handleExpFcnMdlRootLvlSigAfterSigLogInsertion();
    // Only the subsystem among the two sources gets a caller.
    ASSERT_EQ(insertedCallers.size(), 1u);
    VNBlock* caller = insertedCallers.front();
    EXPECT_EQ(caller->getGraph(), g.graph);

    auto add = [&](const char16_t* name, int first, int second) -> VNBlock* {
        VNBlock& block = b.add(PLAIN_BLOCK, name, 0, 0, g.graph);
        // The pair is the ordering numbers the engine reports for the block; the second is
        // compared first.
        contexts.engine.orderingNumbers[&block] = {first, second};
        return &block;
    };
    // The caller ties with TieLate and TieEarly on the second number 1 and has the smallest first
    // number, 0. By numbers alone it would come before both, so its place after them proves the
    // tie rule.
    contexts.engine.orderingNumbers[caller] = {0, 1};
    VNBlock* low = add(u"Low", 5, 0);
    VNBlock* tieLate = add(u"TieLate", 4, 1);
    VNBlock* tieEarly = add(u"TieEarly", 2, 1);
    VNBlock* high = add(u"High", 9, 3);
    contexts.engine.execOrderLists[g.block] = {caller, low, tieLate, tieEarly, high};
    // The producer's list is given in an order that sorting would reverse, 0 before 3, so a sort
    // applied to it by mistake would show.
    contexts.engine.execOrderLists[&producer] = {low, high};
    info().handleExpFcnMdlRootLvlSigAfterBlockSorting();
    // High leads with second number 3. At 1 come TieEarly with first number 2, TieLate with 4,
    // then the caller. Low is last with 0, although its first number 5 is larger than theirs.
    EXPECT_EQ(contexts.engine.execOrderLists[g.block], (std::vector<VNBlock*>{high, tieEarly, tieLate, caller, low}));
    EXPECT_EQ(contexts.engine.execOrderLists[&producer], (std::vector<VNBlock*>{low, high})); // not a subsystem
    // A sort needs a strict order: a block is not less than itself, and of two different blocks at
    // most one is less, as the next two checks show in both directions.
    EXPECT_FALSE(Mgr::ExecOrderLess(tieEarly, tieEarly));
    EXPECT_FALSE(Mgr::ExecOrderLess(caller, tieLate));
    EXPECT_TRUE(Mgr::ExecOrderLess(tieLate, caller));
}

} // namespace
