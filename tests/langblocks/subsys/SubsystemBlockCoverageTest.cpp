// Coverage objectives, checksum rules and compiled queries of real subsystem blocks in built and
// compiled diagrams.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// A coverage method is a plain function pointer and cannot carry a fixture, so the recorder it
// answers with lives here. The fixture points this at its own recorder, and the width table swaps
// in one recorder per row.
VnModelCoverage* gCoverage = nullptr;
// Ignores the block it is given: every block that has this method reports to whatever gCoverage
// points at when the call is made, not when the method was set.
VnModelCoverage* coverageMethod(const VNBlock*)
{
    return gCoverage;
}

// Blocks under test are real while the recorders around them are inspected afterwards: coverage
// holds declared blocks with their decision and condition records, and ctx.engine.rec holds
// scripted engine answers. Tests build a diagram with b, compile it where compiled data is needed,
// call one subsystem method and read the result.
class SubsystemCoverageTest : public lbtest::LangBlocksTest {
public:
    // The factories have to be in place before a test adds a control port. Trigger ports are built
    // as TriggerPortBlock itself because tests set its trigger type and cast to it; enable and
    // reset ports come from the shared control-port factory, which gets the log.
    SubsystemCoverageTest()
    {
        gCoverage = &coverage;
        b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        b.factories().set(RESETPORT_BLOCK, lbtest::controlPortFactory(log));
        b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
    }
    // The destructor body runs before the members are destroyed, so the pointer is cleared while
    // coverage still exists and never dangles into the next test.
    ~SubsystemCoverageTest() override { gCoverage = nullptr; }

    // A control port of the kind with its compiled width (set after compiling, as compilation does).
    struct Port {
        int kind;
        int width;
    };
    // The reference cast throws std::bad_cast if the block is not a ControlPortBlock, so a wrong
    // factory fails loudly. Call it after anything that evaluates the subsystem:
    // postSubsysEvalParams on a trigger port puts its width back to 0.
    static void setWidth(VNBlock* port, int width) { dynamic_cast<ControlPortBlock&>(*port).setSubsysCtrlInputWidth(width); }
    // Makes the subsystem's coverage objectives known to the coverage tool.
    static void takePart(const VNBlock& block)
    {
        // An id of 0 or a cleared ready flag each keep DefineCoverage from declaring anything, so
        // the id, the flag and the method are set together here.
        VNCompBlockPlatformInfo::setCompCoverageId(&block, 7);
        VNCompBlockPlatformInfo::setCompIsModelCovReady(&block, true);
        VNCompBlockPlatformInfo::setCompCovMethod(&block, &coverageMethod);
    }
    void setTreatAsAtomic(SubsystemBlock& s)
    {
        // The dialog info keeps the address of this descriptor, not a copy, so it is static and
        // outlives each subsystem that points to it. It goes into the slot before the boolean
        // value is written through the same index.
        static VNPrmDesc onOff("TreatAsAtomicUnit", VN_PRM_BOOLEAN);
        s.getDialogInfo()->prmDescs[SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT] = &onOff;
        s.setGrBooleanParamValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, true);
    }

    sstest::RegistryWithResettable registry{1};
    vntest::ScopedEngineContexts ctx;
    lbtest::HookLog log;
    VnModelCoverage coverage;
};

// One row of the width table: the control ports to build, then the decision and condition records
// expected from them. Rows are filled by position, so a new field has to be added to each row at
// the matching place.
struct CoverageCase {
    const char* name;
    std::vector<std::pair<int, int>> ports; // (control-port kind, compiled width)
    // Applies to the trigger port only and turns it into a function-call trigger before the
    // diagram is compiled.
    bool functionCall;
    int decisionKind;
    const char* decisionText;
    // Empty except for the function-call row, the one decision here that names both of its
    // outcomes.
    const char* secondText;
    // When false, the test demands that no condition record exists at all, and the remaining
    // fields of the row are fillers that are not compared.
    bool hasCondition;
    // Total number of conditions, the sum of the port widths: enable 2 with trigger 2 gives 4, and
    // a lone trigger of width 3 gives 3.
    int count;
    // Used when one port supplies all the conditions, which then share this text. With two ports
    // it stays empty, and conditionTexts and conditionWidths carry one entry per port, in the
    // order enable, trigger.
    const char* conditionText;
    std::vector<std::string> conditionTexts;
    std::vector<int> conditionWidths;
    int conditionKind;
    int combined;
};

TEST_F(SubsystemCoverageTest, DecisionAndConditionRecordsFollowTheControlPortWidths)
{
    // A single port of width 1 yields a decision without conditions; a wider port or an enable and
    // trigger pair adds them. Decision texts end a port's part in S for width 1 and V for more.
    // Condition texts do not follow width alone: enable 2 gives ENBL_COND by itself but ENBLV_COND
    // beside trigger 2. A reset port, or a function-call trigger, takes over the decision from the
    // other ports.
    const std::vector<CoverageCase> cases = {
        {"enable 1", {{CONTROLPORT_ENABLE, 1}}, false, 2, "MSG_VN_SUBSYS_ENBLS", "", false, 0, "", {}, {}, 0, 0},
        {"enable 1, trigger 1",
         {{CONTROLPORT_ENABLE, 1}, {CONTROLPORT_TRIGGER, 1}},
         false, 2, "MSG_VN_SUBSYS_ENBLS_TRIGS", "", true, 2, "",
         {"MSG_VN_SUBSYS_ENBL_COND", "MSG_VN_SUBSYS_TRIG_COND"}, {1, 1}, 1, 1},
        {"trigger 3", {{CONTROLPORT_TRIGGER, 3}}, false, 2, "MSG_VN_SUBSYS_TRIGV", "", true, 3,
         "MSG_VN_SUBSYS_TRIGV_COND", {}, {}, 3, 1},
        {"trigger 1", {{CONTROLPORT_TRIGGER, 1}}, false, 2, "MSG_VN_SUBSYS_TRIGS", "", false, 0, "", {}, {}, 0, 0},
        {"enable 2", {{CONTROLPORT_ENABLE, 2}}, false, 2, "MSG_VN_SUBSYS_ENBLV", "", true, 2,
         "MSG_VN_SUBSYS_ENBL_COND", {}, {}, 3, 1},
        {"enable 2, trigger 2",
         {{CONTROLPORT_ENABLE, 2}, {CONTROLPORT_TRIGGER, 2}},
         false, 2, "MSG_VN_SUBSYS_ENBLV_TRIGV", "", true, 4, "",
         {"MSG_VN_SUBSYS_ENBLV_COND", "MSG_VN_SUBSYS_TRIGV_COND"}, {2, 2}, 0, 1},
        {"reset 1 wins",
         {{CONTROLPORT_ENABLE, 1}, {CONTROLPORT_TRIGGER, 1}, {CONTROLPORT_RESET, 1}},
         false, 2, "MSG_VN_SUBSYS_RESETS", "", false, 0, "", {}, {}, 0, 0},
        {"function call beside an enable",
         {{CONTROLPORT_ENABLE, 1}, {CONTROLPORT_TRIGGER, 1}},
         true, 1, "MSG_VN_SUBSYS_FCALL", "MSG_OUT_CALL", false, 0, "", {}, {}, 0, 0},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row compiles a diagram of its own with a block named S, so it gets a fresh host and
        // no ports or compiled data carry over from the row before.
        lbtest::LangBlocksHost caseHost;
        vntest::DiagramBuilder& cb = caseHost.builder();
        // The fixture registered its factories on b only; this builder belongs to another host and
        // needs them again.
        cb.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        cb.factories().set(RESETPORT_BLOCK, lbtest::controlPortFactory(log));
        cb.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
        VnModelCoverage caseCoverage;
        // Redirects coverageMethod to a recorder for this row alone, so that findDecisionRecord
        // and findConditionRecord cannot pick up an earlier row's records.
        gCoverage = &caseCoverage;
        Subsystem ss = cb.subsystem(u"S", 1, 1);
        for (const auto& [kind, width] : c.ports) {
            VNBlock& port = cb.addControlPort(ss, kind);
            if (kind == CONTROLPORT_TRIGGER && c.functionCall) {
                port.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
            }
        }
        VNCompBD& compiled = cb.compile();
        compiled.setCovRootBlock(&cb.rootSubsystem());
        // Widths belong to the compiled state, so this second pass over the ports comes after
        // compile and before DefineCoverage, which picks texts and counts from them.
        for (const auto& [kind, width] : c.ports) {
            setWidth(ss.controlPort(kind), width);
        }
        takePart(*ss.block);
        subsystemOf(ss).DefineCoverage();

        const double h = ss.block->getHandle();
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // declared.
        ASSERT_FALSE(caseCoverage.getDeclaredBlocks().empty());
        EXPECT_EQ(caseCoverage.getDeclaredBlocks().back(), h);
        const VnModelCoverage::DecisionRecord* d = caseCoverage.findDecisionRecord(h);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, c.decisionKind);
        EXPECT_EQ(d->text, c.decisionText);
        EXPECT_EQ(d->secondText, c.secondText);
        const VnModelCoverage::ConditionRecord* cond = caseCoverage.findConditionRecord(h);
        // Checks both directions: a missing record and an unexpected one both fail. Past this
        // point the block below runs exactly for the rows that expect conditions.
        ASSERT_EQ(cond != nullptr, c.hasCondition);
        if (cond != nullptr) {
            EXPECT_EQ(cond->count, c.count);
            EXPECT_EQ(cond->text, c.conditionText);
            EXPECT_EQ(cond->conditionTexts, c.conditionTexts);
            EXPECT_EQ(cond->conditionWidths, c.conditionWidths);
            EXPECT_EQ(cond->kind, c.conditionKind);
            EXPECT_EQ(cond->combined, c.combined);
            // The condition record repeats the text of the decision it belongs to, so the two must
            // not drift apart.
            EXPECT_EQ(cond->decisionText, c.decisionText);
        }
        // caseCoverage dies at the end of this iteration, so the pointer goes back to the
        // fixture's recorder. If an ASSERT returns earlier, the fixture's destructor clears it
        // instead.
        gCoverage = &coverage;
    }
}

TEST_F(SubsystemCoverageTest, RootWithoutControlPortsDeclaresNothingAndAnAtomicOneIsOnlyDeclared)
{
    Subsystem ss = b.subsystem(u"A", 1, 1);
    setTreatAsAtomic(subsystemOf(ss));
    VNCompBD& compiled = b.compile();
    compiled.setCovRootBlock(&b.rootSubsystem());
    // Both blocks get the full coverage setup, so what differs below comes from the blocks
    // themselves and not from a missing id or method.
    takePart(b.rootSubsystem());
    takePart(*ss.block);

    // The root goes first because both blocks report to the same recorder, and the check for an
    // empty list only means something before the atomic subsystem is declared.
    dynamic_cast<SubsystemBlock&>(b.rootSubsystem()).DefineCoverage();
    EXPECT_TRUE(coverage.getDeclaredBlocks().empty());

    subsystemOf(ss).DefineCoverage();
    // Compares the whole list, so it also shows that the atomic subsystem is declared once and
    // that the root was not added late.
    EXPECT_EQ(coverage.getDeclaredBlocks(), std::vector<double>{ss.block->getHandle()});
    EXPECT_EQ(coverage.findDecisionRecord(ss.block->getHandle()), nullptr);
}

TEST_F(SubsystemCoverageTest, ABlockWithoutCoverageIdOrNotReadyDeclaresNothing)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    // With an enable port of width 1 this subsystem would otherwise get a decision, so an empty
    // list can only come from the missing id or flag.
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    b.compile();
    setWidth(ss.controlPort(CONTROLPORT_ENABLE), 1);
    VNCompBlockPlatformInfo::setCompCovMethod(ss.block, &coverageMethod);
    VNCompBlockPlatformInfo::setCompIsModelCovReady(ss.block, true);
    subsystemOf(ss).DefineCoverage(); // coverage id 0
    // Now the id is present and the ready flag is withdrawn, so each of the two calls lacks
    // exactly one requirement. The recorder keeps what it is told, which lets one check at the end
    // cover both.
    VNCompBlockPlatformInfo::setCompCoverageId(ss.block, 3);
    VNCompBlockPlatformInfo::setCompIsModelCovReady(ss.block, false);
    subsystemOf(ss).DefineCoverage();
    EXPECT_TRUE(coverage.getDeclaredBlocks().empty());
}

// ---- checksum ------------------------------------------------------------------------------------------

TEST_F(SubsystemCoverageTest, ChecksumParametersFollowTheCodeGenerationOptions)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& S = subsystemOf(ss);
    // A reference to the subsystem's own record, not a copy: the values written in the loop are
    // what AddSubsystemParamToCheckSum reads.
    SubsystemInfoRecord& record = *S.getSubsystemInfoRecord();
    struct Case {
        int systemCode, fcnNameOpt, fileNameOpt, index;
        bool expected;
    };
    // Neighbouring rows differ in one input to isolate a rule. With name option 2 the function
    // name counts for system codes 2 and 3 but not for 1; with code 2 it counts for option 2 but
    // not for 0. The file name counts for file option 3 and not for 1, whatever the name option.
    const Case cases[] = {
        {2, 0, 0, SubsystemBlock::PRM_XCG_FCN_NAME, false}, // non-reusable function, auto name
        {2, 2, 0, SubsystemBlock::PRM_XCG_FCN_NAME, true},
        {3, 2, 0, SubsystemBlock::PRM_XCG_FCN_NAME, true},
        {1, 2, 0, SubsystemBlock::PRM_XCG_FCN_NAME, false},
        {3, 0, 0, SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, true},
        {0, 0, 0, SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, false},
        {0, 0, 3, SubsystemBlock::PRM_XCG_FILE_NAME, true},
        {2, 2, 1, SubsystemBlock::PRM_XCG_FILE_NAME, false},
        {0, 0, 0, SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, true},
    };
    for (const Case& c : cases) {
        // All three fields are rewritten for each row, so the result does not depend on the order
        // of the table.
        record.xcgSystemCode = c.systemCode;
        record.xcgFcnNameOpts = c.fcnNameOpt;
        record.xcgFileNameOpts = c.fileNameOpt;
        EXPECT_EQ(S.AddSubsystemParamToCheckSum(c.index), c.expected)
            << "code " << c.systemCode << " name option " << c.fcnNameOpt << " file option " << c.fileNameOpt
            << " index " << c.index;
    }
}

TEST_F(SubsystemCoverageTest, AVirtualRootOutportMakesTheSubsystemAReuseBlockerAndItsDiagnosticIsThrown)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    auto& out = b.add(OUTPORT_BLOCK, u"Out", 1, 0);
    auto& plain = b.add(OUTPORT_BLOCK, u"Out2", 1, 0);
    // Both Outports branch off the same subsystem output, so marking just one of them as virtual
    // later shows that a single such consumer is enough.
    b.connect(*ss.block, 0, out, 0);
    b.connect(*ss.block, 0, plain, 0);
    b.compile();

    vnChecksumInfoRec info;
    subsystemOf(ss).AddToStructuralChecksum(&info);
    EXPECT_TRUE(info.reuseBlockers.empty()); // no Outport has to stay virtual

    dynamic_cast<OutportBlock&>(out).setEnsureOutportIsVirtual(true);
    subsystemOf(ss).AddToStructuralChecksum(&info);
    // Stops the test before the indexing below if no blocker was added. The block names the
    // subsystem, not the Outport that caused it, and the node is the graph that holds the
    // subsystem.
    ASSERT_EQ(info.reuseBlockers.size(), 1u);
    EXPECT_EQ(info.reuseBlockers[0].block, ss.block);
    EXPECT_EQ(info.reuseBlockers[0].node, &b.root());
    EXPECT_EQ(info.reuseBlockers[0].reason, 29);

    // Under the build options' reuse rule a multi-rate subsystem feeding a root Outport blocks reuse
    // too.
    dynamic_cast<OutportBlock&>(out).setEnsureOutportIsVirtual(false);
    // AddToStructuralChecksum appends to the list, so it is emptied before each new situation;
    // otherwise the blocker found above would be counted again.
    info.reuseBlockers.clear();
    // The scripted rate count stays in force until it is answered anew. The rule needs both parts:
    // 2 rates with the option word unset give no blocker, 2 rates with bit 0x1 give one, and 1
    // rate with the bit still set gives none.
    ctx.engine.rec.answer<int>("getCompiledRateListSize", 2);
    subsystemOf(ss).AddToStructuralChecksum(&info);
    EXPECT_TRUE(info.reuseBlockers.empty()); // the rule is off
    b.diagram().setBuildOptionWord(0x1);
    subsystemOf(ss).AddToStructuralChecksum(&info);
    EXPECT_EQ(info.reuseBlockers.size(), 1u);
    ctx.engine.rec.answer<int>("getCompiledRateListSize", 1);
    info.reuseBlockers.clear();
    subsystemOf(ss).AddToStructuralChecksum(&info);
    EXPECT_TRUE(info.reuseBlockers.empty());

    // The rate count is still 1, so the virtual Outport is what brings the blocker back. This time
    // the checksum record answers the report with a diagnostic, and the method has to throw it
    // rather than drop it.
    dynamic_cast<OutportBlock&>(out).setEnsureOutportIsVirtual(true);
    info.scriptedAnswer = vnsvCreateDiagnostic(Vantric::General::InternalError("no reuse"), "");
    EXPECT_THROW(subsystemOf(ss).AddToStructuralChecksum(&info), vnsv::except::DiagnosticException);
}

// ---- compiled queries ------------------------------------------------------------------------------------

TEST_F(SubsystemCoverageTest, CombinedOutputAndUpdateByKind)
{
    // Function-call subsystem.
    Subsystem fcall = b.subsystem(u"F", 1, 1);
    // The trigger type is what separates this subsystem from the triggered one further down, which
    // keeps its default type and can therefore be switched to separate output and update.
    b.addControlPort(fcall, CONTROLPORT_TRIGGER)
        .setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    // For and While iterator subsystems.
    Subsystem forSS = b.subsystem(u"For", 1, 1);
    // The iterator is created inside the subsystem's graph and then placed in the iterator slot by
    // hand; the answers expected below rest on that slot being filled.
    forSS.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &b.block(FORITERATOR_BLOCK, u"it", 0, 0, forSS.graph));
    Subsystem whileSS = b.subsystem(u"While", 1, 1);
    whileSS.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR,
                                       &b.block(WHILEITERATOR_BLOCK, u"it", 0, 0, whileSS.graph));
    // Triggered subsystem: the negation of the minimum algebraic-loop occurrences.
    Subsystem trig = b.subsystem(u"T", 1, 1);
    b.addControlPort(trig, CONTROLPORT_TRIGGER);
    // Plain ones.
    Subsystem atomic = b.subsystem(u"A", 1, 1);
    setTreatAsAtomic(subsystemOf(atomic));
    Subsystem plain = b.subsystem(u"V", 1, 1);

    EXPECT_TRUE(subsystemOf(fcall).RequiresCombinedOutputUpdate());
    EXPECT_TRUE(subsystemOf(forSS).RequiresCombinedOutputUpdate());
    EXPECT_TRUE(subsystemOf(whileSS).RequiresCombinedOutputUpdate());
    EXPECT_TRUE(subsystemOf(trig).RequiresCombinedOutputUpdate());
    // Setting 1 flips the triggered subsystem from combined to separate. The plain and atomic ones
    // are not combined even without it.
    subsystemOf(trig).setMinAlgLoopOccurrences(1);
    EXPECT_FALSE(subsystemOf(trig).RequiresCombinedOutputUpdate());
    EXPECT_FALSE(subsystemOf(atomic).RequiresCombinedOutputUpdate());
    EXPECT_FALSE(subsystemOf(plain).RequiresCombinedOutputUpdate());
}

TEST_F(SubsystemCoverageTest, MinimumAlgebraicLoopOccurrencesAndItsNotification)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_FALSE(S.getMinAlgLoopOccurrences());
    EXPECT_EQ(S.setMinAlgLoopOccurrences(1), nullptr);
    EXPECT_TRUE(S.getMinAlgLoopOccurrences());
    // Counted after one set and two reads, so the setter notifies exactly once and the getter not
    // at all.
    EXPECT_EQ(ssContext.rec.count("notifySettings"), 1u);

    // No setter is called after this, so adding the port is enough to turn the answer to false
    // although 1 was set before.
    b.addControlPort(ss, CONTROLPORT_RESET);
    EXPECT_FALSE(S.getMinAlgLoopOccurrences()); // a reset port rules it out
}

TEST_F(SubsystemCoverageTest, TriggerWidthAndPeriodicMarkAnswerZeroAndFalseWithoutATriggerPort)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_EQ(S.getTriggerPortWidth(), 0);
    EXPECT_FALSE(S.IsPeriodicFCSS());

    // The cast relies on the fixture's factory building a real TriggerPortBlock. Both answers come
    // from this port, so values set on it show through the subsystem at once.
    auto& trigger = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
    trigger.setSubsysCtrlInputWidth(4);
    trigger.setIsPeriodicFcnCall(true);
    EXPECT_EQ(S.getTriggerPortWidth(), 4);
    EXPECT_TRUE(S.IsPeriodicFCSS());
    trigger.postSubsysEvalParams(&S); // the subsystem's evaluation starts the marks over
    EXPECT_EQ(S.getTriggerPortWidth(), 0);
    EXPECT_FALSE(S.IsPeriodicFCSS());
}

TEST_F(SubsystemCoverageTest, OutputUpdateCombinedReadsTheSchedulingBitsOfTheCompiledSystem)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    setTreatAsAtomic(subsystemOf(ss));
    VNCompBD& compiled = b.compile();
    bdCompInfo* info = compiled.getCompInfoOfGraph(ss.graph);
    ASSERT_NE(info, nullptr);
    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_FALSE(S.OutputUpdateCombined()); // before setCompInfo

    // Returns the address of the entry in the compiled diagram's table, not just the stored
    // pointer. A second call has to hand back the same address, since a new entry would leave
    // earlier holders of the slot behind.
    bdCompInfo** slot = S.setCompInfo(info);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, info);
    EXPECT_EQ(compiled.getCompInfoSlot(&S), slot);
    EXPECT_EQ(S.GetSubsystemCompInfo(), info);
    EXPECT_EQ(S.setCompInfo(info), slot); // the entry it has is reused

    info->setSystemFlags(0x40);
    EXPECT_TRUE(S.OutputUpdateCombined());
    // 0xC0 is 0x40 plus 0x80, so the bit that gave true a moment ago is still set and the added
    // 0x80 overrules it.
    info->setSystemFlags(0xC0);
    EXPECT_FALSE(S.OutputUpdateCombined());
}

TEST_F(SubsystemCoverageTest, PeriodicAtomicRateAndCodeVariantExpansion)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    setTreatAsAtomic(subsystemOf(ss));
    EXPECT_FALSE(SubsystemBlock::IsAtomicSSWithPeriodicRate(ss.block));
    // Being atomic is not enough; the compiled rate kind has to match too. The control port added
    // next then rules the block out, although its atomic setting and rate kind have not changed.
    VNCompBlockPlatformInfo::setCompRateKind(ss.block, 4);
    EXPECT_TRUE(SubsystemBlock::IsAtomicSSWithPeriodicRate(ss.block));
    b.addControlPort(ss, CONTROLPORT_ENABLE); // conditionally executed
    EXPECT_FALSE(SubsystemBlock::IsAtomicSSWithPeriodicRate(ss.block));

    EXPECT_FALSE(subsystemOf(ss).IsExpandedForCodeVariants());
    ss.block->setGrSynthesizedInfo(5, nullptr, -1);
    EXPECT_TRUE(subsystemOf(ss).IsExpandedForCodeVariants());
    // Shows that the kind of synthesis is checked and not merely its presence: 5 counts as
    // expanded, 3 does not.
    ss.block->setGrSynthesizedInfo(3, nullptr, -1);
    EXPECT_FALSE(subsystemOf(ss).IsExpandedForCodeVariants());
}

TEST_F(SubsystemCoverageTest, InitialOutputsReachTheSourcesOfOutportsASignalObjectMaySet)
{
    Subsystem ss = b.subsystem(u"S", 1, 2);
    auto& g1 = b.block(GROUND_BLOCK, u"G1", 0, 1, ss.graph);
    auto& g2 = b.block(GROUND_BLOCK, u"G2", 0, 1, ss.graph);
    b.connect(g1, 0, *ss.outport(0), 0);
    b.connect(g2, 0, *ss.outport(1), 0);
    // The initial outputs are handed over and compared by address, so two separate variables are
    // needed to tell which Outport's parameter arrived where.
    const int ic1 = 1;
    const int ic2 = 2;
    dynamic_cast<OutportBlock&>(*ss.outport(0)).setInitialOutputParam(&ic1);
    dynamic_cast<OutportBlock&>(*ss.outport(1)).setInitialOutputParam(&ic2);
    b.compile();
    // A signal object with a storage class and an initial value on G1's output only: G2's has none,
    // so the second Outport's initial output cannot be set by one.
    const int signalObject = 0;
    const int storageClass = 0;
    // Needs the compiled port record, so it follows compile. The scripted answers below ignore
    // their arguments and would suit either source, which leaves this pointer as the only
    // difference between G1 and G2.
    g1.getCompOutputPortRecord(0).resolvedSignalObject = &signalObject;
    ctx.engine.rec.answerWith("getStorageClassSpec", [&](const vntest::RecordedCall&) -> const void* { return &storageClass; });
    ctx.engine.rec.answerWith("isStorageClassSpecified", [](const vntest::RecordedCall&) { return true; });
    ctx.engine.rec.answerWith("getInitialValueText", [](const vntest::RecordedCall&) { return std::string("3"); });

    EXPECT_EQ(subsystemOf(ss).MapICParamToPort(), nullptr);
    EXPECT_EQ(VNCompBlockPlatformInfo::getCompOutputPortInitialOutputParam(&g1, 0), &ic1);
    EXPECT_EQ(VNCompBlockPlatformInfo::getCompOutputPortInitialOutputParam(&g2, 0), nullptr);
}

TEST_F(SubsystemCoverageTest, AMaskedOrphanIsOpaqueAndOnlyTheNonConstStepClearsTheTag)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& S = subsystemOf(ss);
    VNRootBlockPlatformInfo::setTag(&S, u"__orphan__");
    EXPECT_FALSE(S.getOpaque()); // unmasked: the tag does not count

    // The mask is handed over to the subsystem. With the tag already in place, adding it is the
    // step that turns the answer to opaque.
    S.setGrMask(std::make_unique<VNMaskInterface>());
    EXPECT_TRUE(S.getOpaque());
    EXPECT_EQ(VNRootBlockPlatformInfo::getTag(&S), u"__orphan__"); // the getter only answers

    // Turns the tag into a stored setting: it reports true, removes the tag, and the block stays
    // opaque without it. A second call finds no tag and reports false, although the block is still
    // opaque.
    EXPECT_TRUE(S.takeOrphanTagAsOpaque());
    EXPECT_EQ(VNRootBlockPlatformInfo::getTag(&S), u"");
    EXPECT_TRUE(S.getOpaque());
    EXPECT_FALSE(S.takeOrphanTagAsOpaque());

    VNRootBlockPlatformInfo::setTag(&S, u"__orphan__");
    // The block is masked, so a tag left in place would keep getOpaque true and defeat the false
    // being set.
    EXPECT_EQ(S.setOpaque(false), nullptr);
    EXPECT_EQ(VNRootBlockPlatformInfo::getTag(&S), u""); // setOpaque clears it first
    EXPECT_FALSE(S.getOpaque());
}

TEST_F(SubsystemCoverageTest, OnlyAForEachSubsystemIsTreatedAsAtomic)
{
    Subsystem ss = b.subsystem(u"S", 1, 1);
    EXPECT_FALSE(subsystemOf(ss).TreatIterSSAsAtomicSS());
    auto& forEach = b.add(FOREACH_BLOCK, u"FE", 0, 0, ss.graph);
    forEach.setGrEnumParamValue(VNImplicitIteratorPrmDescList::STATE_HANDLING, 1);
    ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &forEach);
    EXPECT_TRUE(subsystemOf(ss).TreatIterSSAsAtomicSS());

    // An Outport that does not concatenate hands its initial output to its own sources (the
    // Outport's initial output may come from its source's signal object).
    dynamic_cast<OutportBlock&>(*ss.outport(0)).setInitialOutputParam(&ss);
    ss.outport(0)->setGrEnumParamValue(OutportBlockPrmDescs::CONCATENATION, 0);
    auto& source = b.block(GROUND_BLOCK, u"G", 0, 1, ss.graph);
    b.connect(source, 0, *ss.outport(0), 0);
    b.compile();
    const int signalObject = 0;
    source.getCompOutputPortRecord(0).resolvedSignalObject = &signalObject;
    ctx.engine.rec.answerWith("getStorageClassSpec", [&](const vntest::RecordedCall&) -> const void* { return &signalObject; });
    ctx.engine.rec.answerWith("isStorageClassSpecified", [](const vntest::RecordedCall&) { return true; });
    ctx.engine.rec.answerWith("getInitialValueText", [](const vntest::RecordedCall&) { return std::string("0"); });
    EXPECT_EQ(subsystemOf(ss).MapICParamToPort(), nullptr);
    EXPECT_EQ(VNCompBlockPlatformInfo::getCompOutputPortInitialOutputParam(&source, 0), &ss);

    // A For Each subsystem combines output and update unless its iterator separates them (as it
    // does by default).
    EXPECT_FALSE(subsystemOf(ss).RequiresCombinedOutputUpdate());
    // The same subsystem is asked before and after this one parameter changes, so the different
    // answer comes from the iterator's setting alone.
    forEach.setGrEnumParamValue(VNImplicitIteratorPrmDescList::SEPARATE_OUTPUT_UPDATE_FCNS, 0);
    EXPECT_TRUE(subsystemOf(ss).RequiresCombinedOutputUpdate());
}

} // namespace
