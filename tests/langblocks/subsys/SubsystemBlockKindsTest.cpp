/*
 * Builds small diagrams and checks how a subsystem derives its kind, names and permissions from
 * the blocks in its graph, its parameters and the managers set on the graph. The fixture's helpers
 * place control ports and iterators, after which the tests question the SubsystemBlock or its
 * static helpers, often changing one input and asking again. Some answers also depend on state
 * outside the diagram: the registry guard, a feature switch, the loading flag and the recorded
 * warnings. Tests that use these set them up first, and the order of those steps matters.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// The helpers change a subsystem's kind by adding blocks to its graph, not by touching the
// subsystem block. They are public because the setup lambdas in the KindCase table, which are not
// members, call them.
class SubsystemKindsTest : public lbtest::LangBlocksTest {
public:
    VNBlock& addControl(const Subsystem& ss, int kind) { return b.addControlPort(ss, kind); }
    // A trigger port of the type (the type is its "TriggerType" parameter).
    VNBlock& addTrigger(const Subsystem& ss, int triggerType)
    {
        VNBlock& t = b.addControlPort(ss, CONTROLPORT_TRIGGER);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, triggerType);
        return t;
    }
    // The hardware flag decides whether the enable port makes the subsystem conditionally
    // executed. With true, the port alone yields an atomic subsystem (3); with false, an enabled
    // one (4).
    VNBlock& addEnable(const Subsystem& ss, bool hardware)
    {
        VNBlock& e = b.addControlPort(ss, CONTROLPORT_ENABLE);
        e.setIsInHardwareEnvironment(hardware);
        return e;
    }
    VNBlock& addIterator(const Subsystem& ss, InternalBlockTypeEnum type)
    {
        VNBlock& it = b.add(type, u"Iterator", 0, 0, ss.graph);
        // Adding the block to the graph is one step and entering it in the iterator slot another;
        // this helper does both, so callers need not know about the slot.
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &it);
        return it;
    }
    // A callable-function trigger port: a trigger port block of type function call with
    // "IsVantricFunction" on.
    TriggerPortBlock& addCallableTrigger(const Subsystem& ss)
    {
        // The block is built as a real TriggerPortBlock and adopted by the builder, so the slot
        // has to be filled by hand below; the other trigger helper leaves that to addControlPort.
        auto& t = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", ss.graph);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
        ss.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &t);
        return t;
    }
};

// The expected values for one graph content. Conditional execution has its own column because the
// kind does not settle it: kind 9, the iterator, occurs with both answers.
struct KindCase {
    const char* name;
    std::function<void(SubsystemKindsTest&, const Subsystem&)> setup;
    bool condExec;
    int kind;
    const char* text;
};

} // namespace

TEST_F(SubsystemKindsTest, TheKindFollowsTheBlocksInTheGraph)
{
    // Must outlive the loop: the reset row gets its atomic kind only while the reset port kind is
    // registered, as the next test shows.
    const sstest::RegistryWithResettable registry(2);
    const std::vector<KindCase> cases = {
        {"nothing", [](auto&, const auto&) {}, false, 2, "virtual"},
        {"hardware enable alone", [](auto& t, const auto& s) { t.addEnable(s, true); }, false, 3, "atomic"},
        {"hardware enable and trigger",
         [](auto& t, const auto& s) {
             // A hardware enable does not combine with the trigger, so the result is 5, triggered,
             // and not 6.
             t.addEnable(s, true);
             t.addTrigger(s, 0);
         },
         true, 5, "triggered"},
        {"enable", [](auto& t, const auto& s) { t.addEnable(s, false); }, true, 4, "enabled"},
        {"enable and trigger",
         [](auto& t, const auto& s) {
             t.addEnable(s, false);
             t.addTrigger(s, 1);
         },
         true, 6, "enabled and triggered"},
        {"enable and function-call trigger",
         [](auto& t, const auto& s) {
             // Once an ordinary enable is present, the trigger's type no longer shows in the kind:
             // a function-call trigger gives 6 just as an edge trigger does, and 7 is left for the
             // function-call trigger on its own.
             t.addEnable(s, false);
             t.addTrigger(s, 3);
         },
         true, 6, "enabled and triggered"},
        {"function-call trigger", [](auto& t, const auto& s) { t.addTrigger(s, 3); }, true, 7, "function call"},
        {"action", [](auto& t, const auto& s) { t.addControl(s, CONTROLPORT_ACTION); }, true, 8, "if action"},
        {"For", [](auto& t, const auto& s) { t.addIterator(s, FORITERATOR_BLOCK); }, true, 9, "iterator"},
        {"While", [](auto& t, const auto& s) { t.addIterator(s, WHILEITERATOR_BLOCK); }, true, 9, "iterator"},
        {"For Each without active signal", [](auto& t, const auto& s) { t.addIterator(s, FOREACH_BLOCK); }, false, 9,
         "iterator"},
        {"For Each with active signal",
         [](auto& t, const auto& s) {
             // For Each starts out not conditionally executed, unlike For and While. These two
             // parameters together turn that answer to true, yet the kind remains 9.
             VNBlock& it = t.addIterator(s, FOREACH_BLOCK);
             it.setGrEnumParamValue(VNImplicitIteratorUtil::STATE_HANDLING, 1);
             it.setGrBooleanParamValue(VNImplicitIteratorUtil::NEED_ACTIVE_ITERATION_SIGNAL, true);
         },
         true, 9, "iterator"},
        {"reset", [](auto& t, const auto& s) { t.addControl(s, CONTROLPORT_RESET); }, false, 3, "atomic"},
        {"observer graph", [](auto&, const auto& s) { s.graph->setFlagByte(vnGraph::GRAPH_FLAG_OBSERVER); }, false, 3,
         "atomic"},
        {"treat as atomic unit",
         [](auto&, const auto& s) {
             // Static because the block's dialog info still holds the pointer after this lambda
             // has returned, and the loop queries the block only then.
             static VNPrmDesc onOff("TreatAsAtomicUnit", VN_PRM_BOOLEAN);
             s.block->getDialogInfo()->prmDescs[SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT] = &onOff;
             s.block->setGrBooleanParamValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, true);
         },
         false, 3, "atomic"},
        {"state chart",
         [](auto&, const auto& s) { s.block->setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, 1); }, false, 3,
         "atomic"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ss = b.subsystem(u"S", 1, 1);
        c.setup(*this, ss);
        SubsystemBlock& S = subsystemOf(ss);
        EXPECT_EQ(IsCondExecSystem(ss.graph), c.condExec);
        EXPECT_EQ(S.getSubsystemType(), c.kind);
        EXPECT_STREQ(S.getSubsystemTypeString(), c.text);
        // Code 2 is the one kind that counts as virtual, so this ties the virtual query to the
        // kind column.
        EXPECT_EQ(S.isVirtual(VNBlkVirtualQueryType{}), c.kind == 2);
        // The execution context range is 4 to 8. It is narrower than conditional execution: the
        // For row is conditionally executed, but its kind 9 falls outside.
        EXPECT_EQ(S.canSetupExecContext(), c.kind >= 4 && c.kind <= 8);
        // The block is taken out of the root and then deleted, so the next row starts with a new S
        // that has none of this row's ports. The reference S must not be used after this line.
        delete b.root().removeBlock(ss.block);
    }
}

TEST_F(SubsystemKindsTest, AResetPortCountsAsAbsentWhileItsKindIsUnregistered)
{
    auto ss = b.subsystem(u"S", 1, 1);
    b.addControlPort(ss, CONTROLPORT_RESET);
    SubsystemBlock& S = subsystemOf(ss);
    {
        // The inner braces end this registry's life before the next one is created. While it
        // stands, the filled reset slot is ignored by the kind, the control port query and the
        // port counts.
        const sstest::RegistryWithResettable registry(0);
        EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_VIRTUAL);
        EXPECT_FALSE(S.getHasControlPort());
        EXPECT_FALSE(DoCondSubsysSupportDiffStateSemantics(ss.graph));
        EXPECT_EQ(vnGetInputPortCountsUsingGraph(ss.graph).hasReset, 0);
        EXPECT_TRUE(S.IsResettableSubsystem()); // the slot itself is filled
    }
    const sstest::RegistryWithResettable registry(2);
    // The same subsystem, untouched since the first block, now comes out atomic: the kind is
    // worked out at each call from the current registry, not remembered from the earlier query.
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_ATOMIC);
    EXPECT_TRUE(DoCondSubsysSupportDiffStateSemantics(ss.graph));
    EXPECT_EQ(vnGetInputPortCountsUsingGraph(ss.graph).hasReset, 1);
}

TEST(SubsystemKinds, TypeStringsOfTheCodes)
{
    // The valid codes run from 1 to 9. The neighbours on both sides, 0 and 10, and a negative code
    // must give a null pointer, not an empty string; EXPECT_STREQ treats two nulls as equal and
    // tells null from empty.
    const std::vector<std::pair<int, const char*>> texts = {{0, nullptr},
                                                            {1, "root"},
                                                            {2, "virtual"},
                                                            {3, "atomic"},
                                                            {4, "enabled"},
                                                            {5, "triggered"},
                                                            {6, "enabled and triggered"},
                                                            {7, "function call"},
                                                            {8, "if action"},
                                                            {9, "iterator"},
                                                            {10, nullptr},
                                                            {-1, nullptr}};
    for (const auto& [kind, text] : texts) {
        EXPECT_STREQ(SubsystemBlock::getSubsystemTypeString(kind), text) << kind;
    }
}

TEST_F(SubsystemKindsTest, StateChartFlavoursAndBaseNames)
{
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    struct Row {
        int qn;
        const char16_t* baseName;
        bool chart, function, truthTable, transitionTable, testSequence;
    };
    // The base name does not identify the flavour: values 0 and 5 both give "Subsystem", but 5 is
    // still Quillan based and answers yes to the test sequence question. Code that needs the
    // flavour has to ask the predicates.
    const Row rows[] = {{0, u"Subsystem", false, false, false, false, false},
                        {1, u"Chart", true, false, false, false, false},
                        {2, u"Dravex Function", false, true, false, false, false},
                        {3, u"Truth Table", false, false, true, false, false},
                        {4, u"State Transition Table", false, false, false, true, false},
                        {5, u"Subsystem", false, false, false, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.qn);
        // One block is switched through the values in place, so this also checks that a predicate
        // does not hold on to the answer for the previous value.
        S.setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, r.qn);
        EXPECT_EQ(S.GetBaseName(), r.baseName);
        EXPECT_EQ(S.IsQuillanBased(), r.qn != 0);
        EXPECT_EQ(S.IsQuillanChart(), r.chart);
        EXPECT_EQ(S.IsDravexFunction(), r.function);
        EXPECT_EQ(S.IsQuillanTruthTable(), r.truthTable);
        EXPECT_EQ(S.IsQuillanTransitionTable(), r.transitionTable);
        EXPECT_EQ(S.IsTestSequence(), r.testSequence);
    }
}

// ---- initialize, terminate and reset subsystems -------------------------------------------------------

TEST_F(SubsystemKindsTest, EventListenerKindsNeedTheSwitchButTheListenerCountsWithout)
{
    EventListenerBlockMgr manager;
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    auto& listener = sstest::addEventListener(b, ss.graph, manager);
    listener.configure(7);

    // With the switch off, the questions about the specific kind answer no. The structural ones do
    // not depend on it: the listener is still found, the subsystem is still atomic and the
    // execution mode is still the listener's type, 7.
    const vnfeature::ScopedValue off(*VNFEAT_InitTermSubsystems, 0);
    EXPECT_FALSE(S.IsInitializeSubsystem());
    EXPECT_FALSE(S.GetHasInitTermOrResetSampleTimes());
    EXPECT_TRUE(S.GetIsAnInitTermOrResetSubsystem());
    EXPECT_TRUE(S.GetContainsEventListenerBlock());
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_ATOMIC);
    EXPECT_EQ(S.getExecutionMode(), 7);

    // Takes over from the guard above, which is still alive. Being declared later, it is destroyed
    // first, so the two unwind in the right order.
    const vnfeature::ScopedValue on(*VNFEAT_InitTermSubsystems, 1);
    struct Row {
        int type;
        bool implicitInitialize;
        bool init, term, reset, resetWithInit, initTermResetWithInit;
    };
    // Types 7, 8 and 9 stand for initialize, terminate and reset. Implicit initialization moves
    // type 9 from plain reset to reset with initialize; the two exclude each other. Only the
    // second form counts in the combined query of the last column, so a plain reset is the one row
    // that is false there.
    for (const Row& r :
         {Row{7, false, true, false, false, false, true}, Row{8, false, false, true, false, false, true},
          Row{9, false, false, false, true, false, false}, Row{9, true, false, false, false, true, true}}) {
        // Adding 100 keeps the two rows of type 9 apart in a failure message: the one with
        // implicit initialization is traced as 109.
        SCOPED_TRACE(r.type + (r.implicitInitialize ? 100 : 0));
        listener.configure(r.type, "r1", r.implicitInitialize);
        EXPECT_EQ(S.IsInitializeSubsystem(), r.init);
        EXPECT_EQ(S.IsTerminateSubsystem(), r.term);
        EXPECT_EQ(S.IsCustomResetSubsystem(), r.reset);
        EXPECT_EQ(S.IsCustomResetWithInitializeSubsystem(), r.resetWithInit);
        EXPECT_EQ(SubsystemBlock::isInitTermResetWithInitSubsystem(&S), r.initTermResetWithInit);
        EXPECT_TRUE(S.GetHasInitTermOrResetSampleTimes());
        // The name "r1" is configured in all four rows, but it is reported only for type 9; the
        // initialize and terminate rows must return an empty name.
        EXPECT_EQ(S.GetResetEventName().ustring(), r.type == 9 ? u"r1" : u"");
    }
}

TEST_F(SubsystemKindsTest, ANestedSubsystemInheritsTheListenerWithoutHavingOne)
{
    const vnfeature::ScopedValue on(*VNFEAT_InitTermSubsystems, 1);
    EventListenerBlockMgr manager;
    auto outer = b.subsystem(u"A", 0, 0);
    auto inner = b.subsystem(u"B", 0, 0, outer.graph);
    VNBlock& C = b.add(GROUND_BLOCK, u"C", 1, 1, inner.graph);
    auto& listener = sstest::addEventListener(b, outer.graph, manager);
    // The empty event name matters: it makes getResetIdentifier fall back to "Reset" below, until
    // a real name is set.
    listener.configure(9, "");
    inner.graph->setConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER, &manager); // handed down
    SubsystemBlock& A = subsystemOf(outer);
    SubsystemBlock& B = subsystemOf(inner);

    EXPECT_TRUE(A.IsCustomResetSubsystem());
    EXPECT_EQ(A.getResetIdentifier(), "Reset");
    // B's graph has the manager but no listener block of its own. So B is not a reset subsystem,
    // although its execution mode, read through the manager, is 9 like that of A.
    EXPECT_FALSE(B.GetIsAnInitTermOrResetSubsystem());
    EXPECT_FALSE(B.IsCustomResetSubsystem());
    EXPECT_EQ(B.getExecutionMode(), 9);
    // Starting from C, the search passes B, which merely inherits, and stops at A, whose graph
    // holds the listener.
    EXPECT_EQ(SubsystemBlock::getIRTSubsystemOwner(&C), &A);
    EXPECT_EQ(SubsystemBlock::getEventListenerBlockForIRTSubsystem(&B), &listener);

    // A null result means there is no diagnostic. Renaming through B changes the one shared
    // listener, which is why A reports the new name on the next line.
    EXPECT_EQ(B.setResetIdentifier(u"r2"), nullptr); // reaches the listener in effect
    EXPECT_EQ(A.getResetIdentifier(), "r2");

    // Without any listener: regular, no owner, the default identifier.
    auto plain = b.subsystem(u"P", 0, 0);
    EXPECT_FALSE(subsystemOf(plain).GetHasInitTermOrResetSampleTimes());
    // Mode 6 is what a subsystem reports when no listener is in effect.
    EXPECT_EQ(subsystemOf(plain).getExecutionMode(), 6);
    EXPECT_EQ(subsystemOf(plain).getResetIdentifier(), "Reset");
    EXPECT_EQ(SubsystemBlock::getIRTSubsystemOwner(plain.block), nullptr);
    // Setting an identifier where there is no listener is not treated as an error; the call still
    // returns null.
    EXPECT_EQ(subsystemOf(plain).setResetIdentifier(u"x"), nullptr);
}

TEST_F(SubsystemKindsTest, ASubsystemWithAListenerOfItsOwnIsRefusedWhereAListenerIsInEffect)
{
    EventListenerBlockMgr manager;
    auto ss = b.subsystem(u"S", 0, 0);
    sstest::addEventListener(b, ss.graph, manager).configure(7);
    auto other = b.subsystem(u"O", 0, 0);

    try {
        // The manager is asked directly whether the block may join a graph under its control. S is
        // refused because it brings a listener of its own.
        manager.GrCheckBlockCanAddToGraph(ss.block, other.graph);
        // Reached only when nothing was thrown; the macro then ends the test.
        FAIL() << "expected a refusal";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(),
                  "Vantric:blocks:AdditionOfSSHavingEventListenerToGraphHavingEventListener");
    }
    // The reverse direction: a subsystem without a listener may go into the graph that has one.
    EXPECT_NO_THROW(manager.GrCheckBlockCanAddToGraph(other.block, ss.graph));
}

// ---- atomic units through the configurators -------------------------------------------------------------

TEST_F(SubsystemKindsTest, AStateControlOfItsOwnMakesASubsystemAtomic)
{
    // Two managers are needed because the kind depends on which one the graph points to, not on
    // whether it has one.
    StateConfiguratorBlockMgr own;
    StateConfiguratorBlockMgr inherited;
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    SubsystemInfoRecord* record = S.getSubsystemInfoRecord();
    ASSERT_NE(record, nullptr);

    // The record's cache names the manager that was handed down. When the graph points to that
    // same manager the subsystem has no state control of its own and remains virtual; when it
    // points to another, the subsystem is atomic.
    record->configuratorBlockMgrCache = {&inherited};
    ss.graph->setConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL, &inherited);
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_VIRTUAL);
    ss.graph->setConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL, &own);
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_ATOMIC);
}

// ---- periodic and non-periodic triggers ---------------------------------------------------------------

TEST_F(SubsystemKindsTest, PeriodicFunctionCallSubsystemsAndTheTriggeredOnesAround)
{
    auto fc = b.subsystem(u"FC", 0, 0);
    VNBlock& trigger = addTrigger(fc, TRIGGER_FUNCTION_CALL);
    VNBlock& inFc = b.add(GROUND_BLOCK, u"G", 1, 1, fc.graph);
    SubsystemBlock& FC = subsystemOf(fc);

    EXPECT_FALSE(FC.IsPeriodicFcnCallSubsystem());
    EXPECT_TRUE(SubsystemBlock::IsInNonPeriodicTriggeredSubsystem(&inFc));
    // Changing the sample time type of the trigger port flips both answers: the subsystem becomes
    // periodic, so the block inside it no longer counts as being in a non-periodic one.
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::SAMPLE_TIME_TYPE, 1);
    EXPECT_TRUE(FC.IsPeriodicFcnCallSubsystem());
    EXPECT_FALSE(SubsystemBlock::IsInNonPeriodicTriggeredSubsystem(&inFc));

    // A For Each subsystem between the block and the triggered subsystem is passed over.
    auto trig = b.subsystem(u"T", 0, 0);
    addTrigger(trig, TRIGGER_RISING);
    auto forEach = b.subsystem(u"FE", 0, 0, trig.graph);
    addIterator(forEach, FOREACH_BLOCK);
    VNBlock& deep = b.add(GROUND_BLOCK, u"D", 1, 1, forEach.graph);
    EXPECT_TRUE(SubsystemBlock::IsInNonPeriodicTriggeredSubsystem(&deep));
    // The two searches stop at different places. From the same block, the search for a non-virtual
    // parent ends at the For Each subsystem, which the trigger search walks past to reach T.
    EXPECT_EQ(SubsystemBlock::getNonVirtualParentSS(&deep), forEach.block);
    // The search starts above the given block, so T's own trigger port does not count for T
    // itself.
    EXPECT_FALSE(SubsystemBlock::IsInNonPeriodicTriggeredSubsystem(trig.block));
}

TEST_F(SubsystemKindsTest, TheTriggerPortsOutputIsAskedOnlyWhenThereIsATriggerPort)
{
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_FALSE(S.getTriggerPortBlockHasOutput());
    // A trigger port by itself is not enough. The answer turns true only after the port's output
    // count is raised to 1.
    b.addControlPort(ss, CONTROLPORT_TRIGGER, 0);
    EXPECT_FALSE(S.getTriggerPortBlockHasOutput());
    ss.controlPort(CONTROLPORT_TRIGGER)->setGrNumOutputPorts(1);
    EXPECT_TRUE(S.getTriggerPortBlockHasOutput());
}

TEST_F(SubsystemKindsTest, NonVirtualParents)
{
    auto atomic = b.subsystem(u"A", 0, 0);
    addEnable(atomic, true); // atomic through its enable input, not conditionally executed
    auto virt = b.subsystem(u"V", 0, 0, atomic.graph);
    VNBlock& C = b.add(GROUND_BLOCK, u"C", 1, 1, virt.graph);
    // The walk upward from C skips V, which is virtual, and ends at A.
    EXPECT_EQ(SubsystemBlock::getNonVirtualParentSS(&C), atomic.block);
    // A block with no non-virtual subsystem above it gets null, so callers have to test the
    // result.
    EXPECT_EQ(SubsystemBlock::getNonVirtualParentSS(atomic.block), nullptr);
    EXPECT_EQ(subsystemOf(virt).getParentBlock(), atomic.block);
}

// ---- callable functions -------------------------------------------------------------------------------

TEST_F(SubsystemKindsTest, CallableFunctionNamesScopesAndTheCompiledCatalogue)
{
    auto top = b.subsystem(u"Top", 0, 0);
    SubsystemBlock& Top = subsystemOf(top);
    // Name and visibility are stored before the graph has a trigger port. Until a callable trigger
    // exists the getters hide them and answer "f", 0 and -1; afterwards the stored "compute" and 2
    // come through without being set again.
    Top.getFcnCallArgSpecs().fFunctionName = "compute";
    SubsystemBlockTestAccess::setFunctionVisibility(Top, 2);
    EXPECT_FALSE(Top.GetIsVantricFunctionBlock());
    EXPECT_EQ(Top.GetVantricFunctionName(), "f");
    EXPECT_EQ(Top.GetVantricFunctionVisibility(), 0);
    EXPECT_EQ(Top.getReturnArgIdx(), -1);
    EXPECT_TRUE(Top.GetVantricFunctionSubsystemIsGlobal());

    addCallableTrigger(top);
    auto inner = b.subsystem(u"Inner", 0, 0, top.graph);
    addCallableTrigger(inner);
    auto deeper = b.subsystem(u"Deeper", 0, 0, inner.graph);
    SubsystemBlock& Inner = subsystemOf(inner);

    EXPECT_TRUE(Top.GetIsVantricFunctionBlock());
    EXPECT_EQ(Top.GetVantricFunctionName(), "compute");
    EXPECT_EQ(Top.GetVantricFunctionVisibility(), 2);
    EXPECT_FALSE(Top.GetIsScopedVantricFunctionBlock());
    // Inner is a function within the function Top, which makes it scoped and therefore not global.
    EXPECT_TRUE(Inner.GetIsScopedVantricFunctionBlock());
    EXPECT_FALSE(Inner.GetVantricFunctionSubsystemIsGlobal());
    // The nearest enclosing function is returned: Deeper gets Inner, not Top. Top is not inside
    // itself, so it gets null.
    EXPECT_EQ(subsystemOf(deeper).SubsystemInsideServer(), &Inner);
    EXPECT_EQ(Top.SubsystemInsideServer(), nullptr);

    // The catalogue is reached through the compiled diagram, so compiling has to come before
    // fetching it.
    b.compile();
    vn::fcncall::CompVantricFunctionCatalog& catalog = b.diagram().getCompBD()->getCompFunctionCatalog();
    // Asking before the function is registered is allowed and answers false.
    EXPECT_FALSE(Top.GetIsMultiInstanceVantricFunctionBlock());
    // The entry is registered for the same name and block that Top reports. From then on the
    // multi-instance mark and the return argument index come from the entry, so the index changes
    // from -1 to 1.
    vn::fcncall::CompVantricFunction* f = catalog.RegisterFunctionDefinition("compute", &Top);
    f->setMultiInstance(true);
    f->setReturnArgIdx(1);
    EXPECT_TRUE(Top.GetIsMultiInstanceVantricFunctionBlock());
    EXPECT_EQ(Top.getReturnArgIdx(), 1);
    EXPECT_TRUE(Top.GetVantricFunctionSubsystemIsGlobal());
    catalog.setIsImprovedComponentModel(true);
    EXPECT_FALSE(Top.GetVantricFunctionSubsystemIsGlobal());
    // Switched back so that the next check isolates the other cause: the utility function mark
    // alone must also take away the global status.
    catalog.setIsImprovedComponentModel(false);
    Top.setSyntForUtilityFunction();
    EXPECT_FALSE(Top.GetVantricFunctionSubsystemIsGlobal());
}

TEST_F(SubsystemKindsTest, CapabilitiesDependOnCallableFunctionsAndListeners)
{
    // Builds the expected list in order, since vectors compare element by element. Code 1 comes
    // twice, once as the leading entry and once from the loop, which gives 11 entries; codes 11 to
    // 13 follow, for 14 in total. When restricted, those last three lose their support and their
    // function name.
    auto expected = [](bool restricted) {
        std::vector<VnBlockCapabilities::Entry> entries = {{1, 1, "FnSuppDependsImpl"}};
        for (int c = 1; c <= 10; ++c) {
            entries.push_back({c, 1, "FnSuppDependsImpl"});
        }
        for (int c = 11; c <= 13; ++c) {
            entries.push_back(restricted ? VnBlockCapabilities::Entry{c, 0, ""}
                                         : VnBlockCapabilities::Entry{c, 1, "FnSuppDependsImpl"});
        }
        return entries;
    };
    auto plain = b.subsystem(u"P", 0, 0);
    EXPECT_EQ(subsystemOf(plain).getCapabilities()->entries, expected(false));
    auto callable = b.subsystem(u"F", 0, 0);
    addCallableTrigger(callable);
    // A callable trigger and an event listener each lead to the same restricted list,
    // independently of one another.
    EXPECT_EQ(subsystemOf(callable).getCapabilities()->entries, expected(true));
    EventListenerBlockMgr manager;
    auto irt = b.subsystem(u"I", 0, 0);
    sstest::addEventListener(b, irt.graph, manager);
    EXPECT_EQ(subsystemOf(irt).getCapabilities()->entries, expected(true));
}

// ---- parameters ---------------------------------------------------------------------------------------

TEST_F(SubsystemKindsTest, InheritingTheExecutionContextIsForVirtualAndAtomicSubsystemsOnly)
{
    // The warnings are recorded outside the fixture's diagram, so leftovers would upset the count
    // of exactly one below.
    vnsv::clearRecordedWarnings();
    auto enabled = b.subsystem(u"E", 0, 0);
    addEnable(enabled, false);
    SubsystemBlock& E = subsystemOf(enabled);

    // A refusal shows up in three ways: a returned diagnostic, a recorded warning with the same
    // identifier and a parameter that keeps its old value 0.
    vnsvDiagnosticImpl* refused = E.setRequestExecContextInherit(true);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->items.at(0).identifier(), "Vantric:blocks:SetExecContextInheritNotAllowed");
    vnsvDiscardDiagnostic(refused);
    EXPECT_EQ(E.getGrParamIntValue(SubsystemBlock::PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT), 0);
    const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].items.at(0).identifier(), "Vantric:blocks:SetExecContextInheritNotAllowed");
    vnsv::clearRecordedWarnings();

    // During loading the same request on the same enabled subsystem is accepted and stored. The
    // flag is cleared again afterwards, so that the virtual subsystem below is tested on the
    // ordinary path and not let through by loading.
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    EXPECT_EQ(E.setRequestExecContextInherit(true), nullptr);
    EXPECT_EQ(E.getGrParamIntValue(SubsystemBlock::PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT), 1);
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);

    auto virt = b.subsystem(u"V", 0, 0);
    EXPECT_EQ(subsystemOf(virt).setRequestExecContextInherit(true), nullptr);
    EXPECT_EQ(virt.block->getGrParamIntValue(SubsystemBlock::PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT), 1);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(SubsystemKindsTest, ProtectionWebBlocksAndTheReusableLibraryMark)
{
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    // The context's answer is scripted. While it says yes, write protection holds for permissions
    // 0, 1 and 2 alike; read protection follows the parameter alone and begins at 2.
    ssContext.rec.answer<bool>("isWriteProtected", true);
    for (const auto& [permissions, read, write] : {std::tuple{0, false, true}, {1, false, true}, {2, true, true}}) {
        S.setGrEnumParamValue(SubsystemBlock::PRM_PERMISSIONS, permissions);
        EXPECT_EQ(S.IsReadProtected(), read) << permissions;
        EXPECT_EQ(S.IsWriteProtected(), write) << permissions;
    }
    // With the context saying no, permission 0 leaves the block writable, so the earlier yes for 0
    // came from the context.
    ssContext.rec.answer<bool>("isWriteProtected", false);
    S.setGrEnumParamValue(SubsystemBlock::PRM_PERMISSIONS, 0);
    EXPECT_FALSE(S.IsWriteProtected());

    EXPECT_FALSE(SubsystemBlock::isWebBlock(&S));
    S.setGrBooleanParamValue(SubsystemBlock::PRM_IS_WEB_BLOCK, true);
    EXPECT_TRUE(SubsystemBlock::isWebBlock(&S));
    EXPECT_FALSE(SubsystemBlock::isWebBlock(&b.block(SUBSYSTEM_BLOCK, u"T")));

    // With the mark on, the function name is taken from the library name and not from the record.
    S.setFlagWord(SubsystemBlock::FLAG_REUSABLE_LIBRARY_SS);
    S.setLibraryFunctionName("libfcn");
    EXPECT_TRUE(S.IsReusableLibrarySS());
    EXPECT_EQ(S.getXCGFcnName(), "libfcn");
    // The mark alone does not decide: on a block flagged virtual the answer is no, although the
    // flag word has not been changed.
    S.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    EXPECT_FALSE(S.IsReusableLibrarySS());
}

TEST_F(SubsystemKindsTest, EmptySubsystems)
{
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_TRUE(S.isEmptySubsystem());
    // An annotation counts as content, even though it is not a block.
    ss.graph->addAnnotation(u"note");
    EXPECT_FALSE(S.isEmptySubsystem());
    auto withPorts = b.subsystem(u"P", 1, 0);
    EXPECT_FALSE(subsystemOf(withPorts).isEmptySubsystem());
    // A block built outside a diagram must cope with the question as well, and it counts as empty.
    SubsystemBlock loose(SUBSYSTEM_BLOCK, nullptr, nullptr);
    EXPECT_TRUE(loose.isEmptySubsystem());
}
