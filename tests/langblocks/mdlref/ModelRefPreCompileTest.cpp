// The model block's pre-compile step on a block in a built diagram whose engine hands out recording
// compile targets: when it runs, the compile target with its companions, the copy of the
// referenced model's port attributes, the checks of the step in order, the post-transform update,
// marking the referenced model dirty, and the questions the block forwards to its target.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vntest::RecordingCompTgt;

// The static_cast is unchecked, so this relies on CreateDefaultBlock handing back a ModelRefBlock.
// The unique_ptr owns the block until adopt moves it into a diagram.
std::unique_ptr<ModelRefBlock> newModelBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// Each test scripts the next target through configure, runs the block's pre-compile with step(),
// then reads back the block, the compiled diagram and the target's call log. Targets come from the
// scripted engine call in SetUp, one new target for each call; the block releases them, so made
// holds plain observers.
class ModelRefPreCompileTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The warning record is shared between tests. A leftover from an earlier one would break
        // the test that expects exactly one warning.
        vnsv::clearRecordedWarnings();
        // The lambda captures the fixture and reads configure when the block asks for a target, so
        // a test can change configure between two steps.
        ctx.engine.rec.answerWith("createModelRefCompTgt", [this](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
            auto* target =
                new mrtest::TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
            // These two answers let an otherwise unscripted step run to its end: an invalid target
            // is refused, and an inheritance rule of 0 counts as unset and can warn or fail.
            target->rec.answer("isValidTarget", true);
            target->rec.answer("getSampleTimeInheritanceRule", 1);
            // Running after the defaults lets configure override them. The test for emptiness is
            // needed because calling an empty std::function throws std::bad_function_call.
            if (configure) {
                configure(*target);
            }
            // The target is listed even if the step fails later, so target() can show how far a
            // failing step came. Earlier entries dangle once a further step has replaced their
            // target.
            made.push_back(target);
            return target;
        });
        // No real compile runs in these tests, so the compiled diagram that the step writes to
        // must be put in place by hand; compiled() dereferences it without a check.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        // The step does its work in status 3; with 0, 1, 2 or 4 it returns without asking the
        // engine for a target.
        b.diagram().setSimulationStatus(3);
    }
    void TearDown() override
    {
        // The diagram and its block belong to the base fixture and outlive ctx, a member of this
        // class. Releasing the target here lets it go while the engine contexts still exist.
        // Blocks that a test adds itself are not covered and must be released in that test.
        block.destroyCompiledInformation();
        vnsv::clearRecordedWarnings();
    }

    VNCompBD& compiled() { return *b.diagram().getCompBD(); }
    // Needs at least one target to have been made: back() on an empty vector is undefined. After a
    // second step it refers to the newer target.
    RecordingCompTgt& target() { return *made.back(); }
    // Turns a diagnostic thrown by the step into a Message with its id and arguments. An empty
    // Message means nothing was raised, which is why successful steps are compared with
    // lbtest::Message{}.
    lbtest::Message step()
    {
        return lbtest::raised([&] { block.InitOrCheckPreCompileData(); });
    }
    std::string path() const { return fl::i18n::to_string(block.getFullPath()); }

    // Members are initialised in the order they are declared, so the engine contexts exist before
    // the block below is created. Keep ctx ahead of block.
    vntest::ScopedEngineContexts ctx;
    // The diagram takes ownership in adopt, so this is a reference and the fixture must not delete
    // the block.
    ModelRefBlock& block = b.adopt(newModelBlock(&b.blockContext()), u"M");
    // Stays in force for later steps until it is replaced; assigning {} brings back the defaults
    // of SetUp.
    std::function<void(RecordingCompTgt&)> configure;
    std::vector<RecordingCompTgt*> made;
};

TEST_F(ModelRefPreCompileTest, OutsideStatusThreeNothingHappens)
{
    for (int status : {0, 1, 2, 4}) {
        b.diagram().setSimulationStatus(status);
        EXPECT_EQ(step(), lbtest::Message{}) << status;
    }
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(ctx.engine.rec.count("createModelRefCompTgt"), 0U);
    EXPECT_EQ(block.getCompTgt(), nullptr);
    EXPECT_TRUE(compiled().getModelBlockList().empty());
    // A completed step sets this attribute to true, so false shows that the attribute copy did not
    // start either.
    EXPECT_FALSE(block.getPreCompDisableInputScalarExpansion());
}

TEST_F(ModelRefPreCompileTest, ASecondStepReplacesTheTargetAndItsCompanionsAndListsTheBlockOnce)
{
    block.setGrNumInputPorts(1);
    block.setGrNumOutputPorts(1);
    ASSERT_EQ(step(), lbtest::Message{});
    ASSERT_EQ(made.size(), 1U);
    const vnMdlrefSimTargetConsistencyChecks* firstChecks = block.getConsistencyChecks();
    const vnMdlRefSampleTimePropagator* firstPropagator = block.getSampleTimePropagator();
    ASSERT_NE(firstChecks, nullptr);
    ASSERT_NE(firstPropagator, nullptr);
    // The propagator takes its sizes from the block's port counts, here the one input and one
    // output set above.
    EXPECT_EQ(firstPropagator->getNumInputs(), 1);
    EXPECT_EQ(firstPropagator->getNumOutputs(), 1);
    int destroyed = 0;
    // Hooked after the first step, so it counts the end of the first target alone. The hook writes
    // to a local variable and therefore has to fire before the test returns, which the second step
    // brings about.
    made[0]->onDestroy = [&destroyed](const RecordingCompTgt*) { ++destroyed; };

    ASSERT_EQ(step(), lbtest::Message{});
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(block.getCompTgt(), made[1]);
    // Only presence is checked for the companions. The allocator may reuse a freed address, so a
    // new object could have the same pointer value as the old one.
    EXPECT_NE(block.getConsistencyChecks(), nullptr);
    EXPECT_NE(block.getSampleTimePropagator(), nullptr);
    // The first step already listed the block; the second must find it there and not add it again.
    EXPECT_EQ(compiled().getModelBlockList(), (std::vector<VNBlock*>{&block}));
}

TEST_F(ModelRefPreCompileTest, CreationStopsAtTheTargetsChecksAndReportsInsteadOfThrowing)
{
    // The failure is scripted on the target's second call, after setupAfterCreation, so the log
    // read below shows exactly where creation stops.
    configure = [](RecordingCompTgt& t) { t.rec.failWith("checkForConsistentIOFromTgt", Vantric::General::InternalError("io")); };
    vnsvDiagnosticImpl* diagnostic = block.createCompTgt(&b.diagram());
    ASSERT_NE(diagnostic, nullptr);
    // createCompTgt returns its diagnostic as a pointer that the caller has to dispose of; a null
    // pointer means success.
    VNBlock::DiscardDiagnostic(diagnostic);
    // The checks exist; the propagator comes only after a consistent interface.
    EXPECT_NE(block.getConsistencyChecks(), nullptr);
    EXPECT_EQ(block.getSampleTimePropagator(), nullptr);
    // The log ends with the failing call: the propagator's questions, such as
    // getSampleTimeInheritanceRule, do not appear.
    EXPECT_EQ(target().rec.ops(), (std::vector<std::string>{"setupAfterCreation", "checkForConsistentIOFromTgt"}));

    // What the step makes of it: the same diagnostic, thrown, with the new target kept.
    EXPECT_EQ(step().id, "Vantric:General:InternalError");
    // Since the block keeps the target of a failed step, the next step or TearDown still releases
    // it.
    EXPECT_EQ(block.getCompTgt(), made.back());

    // An engine that throws something else than a diagnostic: out of memory, reported.
    ctx.engine.rec.throwWith("createModelRefCompTgt", [](const vntest::RecordedCall&) { throw std::runtime_error("x"); });
    diagnostic = block.createCompTgt(&b.diagram());
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(diagnostic->items.at(0).identifier(), "Vantric:General:OutOfMemory");
    VNBlock::DiscardDiagnostic(diagnostic);
}

// Buses expanded across the reference are consistent by construction: the target is not asked.
TEST_F(ModelRefPreCompileTest, BusesExpandedAcrossTheReferenceNeedNoInterfaceCheck)
{
    // With no input there would be no port for the target's isInportVirtualBus answer to apply to.
    block.setGrNumInputPorts(1);
    compiled().setExpandModelRefRootVirtualBus(true);
    configure = [](RecordingCompTgt& t) {
        t.rec.answer("isInportVirtualBus", true);
        // A scripted failure makes a wrong call visible twice: creation would return this
        // diagnostic, and the count below would not be 0.
        t.rec.failWith("checkForConsistentIOFromTgt", Vantric::General::InternalError("io"));
    };
    EXPECT_EQ(block.createCompTgt(&b.diagram()), nullptr);
    EXPECT_EQ(target().rec.count("checkForConsistentIOFromTgt"), 0U);
    EXPECT_NE(block.getSampleTimePropagator(), nullptr);
}

TEST_F(ModelRefPreCompileTest, TheTestingLineNamesTheSimulationMode)
{
    // The flag and the capture must both be in place before createCompTgt, because the line is
    // printed during that call.
    vnfeature::ScopedValue print{*VNFEAT_ModelReferenceTestingPrintMsg, 1};
    vntest::CapturedOutput out;
    ASSERT_EQ(block.createCompTgt(&b.diagram()), nullptr);
    EXPECT_NE(out.text().find("mdlRefBlks."), std::string::npos) << out.text();
    EXPECT_NE(out.text().find(".simMode = '"), std::string::npos) << out.text();
}

TEST_F(ModelRefPreCompileTest, AnExistingResetEventKeepsItsWithInitialiseFlag)
{
    // The parent knows "r" with false, while the target reports "r" and "s" with true. Merging
    // adds the missing "s" and leaves "r" alone, so the table ends as r=false, s=true.
    compiled().getResetEventTable()[u"r"] = false;
    configure = [](RecordingCompTgt& t) { t.resetEvents = {{u"r", true}, {u"s", true}}; };
    ASSERT_EQ(step(), lbtest::Message{});
    EXPECT_EQ(compiled().getResetEventTable(), (std::map<std::u16string, bool>{{u"r", false}, {u"s", true}}));
}

TEST_F(ModelRefPreCompileTest, PortAttributesComeFromTheTargetAndAreToldBack)
{
    block.setGrNumInputPorts(2);
    block.setGrNumOutputPorts(1);
    b.diagram().setFrameProcessingCompatibilityMsg(2);
    configure = [](RecordingCompTgt& t) {
        t.rec.answerWith("getPreCompInputPortDataType", [](const vntest::RecordedCall& call) {
            // The step fills the out parameter with -10 before asking, so a target that writes
            // nothing leaves that value behind.
            EXPECT_EQ(*call.arg<int*>(1), -10);
            *call.arg<int*>(1) = call.arg<int>(0) == 0 ? 3 : 6;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        t.rec.answerWith("getPreCompOutputPortDataType", [](const vntest::RecordedCall& call) {
            *call.arg<int*>(1) = 1;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        // Unit 7, symbolic dimensions 5 and index type 3 differ from one another, so values copied
        // into each other's fields would be noticed.
        t.rec.answer("getPreCompInputPortComplexity", 1);
        t.rec.answer("getPreCompInputPortUnit", 7);
        t.rec.answer("getPreCompInputPortFrameData", 1);
        t.rec.answer("getPreCompInputPortDimsMode", 1);
        t.rec.answer("getPreCompInputPortSymbolicDims", 5);
        t.rec.answer("getPreCompInputPortIndexType", 3);
        t.rec.answer("getPreCompOutputPortFrameData", 1);
        t.rec.answer("getPreCompOutputPortFlag", true);
        t.rec.answer("getPreCompOutputPortICAttributes", 2);
        t.rec.answer("getPreCompOutputPortIndexType", 4);
        t.rec.answer("getNumContStates", 3);
        t.rec.answer("getSingleRate", true);
        t.rec.answer("getDisallowConstantSampleTime", true);
    };
    ASSERT_EQ(step(), lbtest::Message{});

    EXPECT_TRUE(block.getPreCompDisableInputScalarExpansion());
    EXPECT_NE(block.getPreCompFlags() & 0x4000U, 0U);
    EXPECT_EQ(block.getPreCompNumContStates(), 3);
    EXPECT_TRUE(block.getIsPreCompSingleRateBlock());
    // The target answers with a bool, but the block hands the setting out as an integer, so true
    // is read back as 1.
    EXPECT_EQ(block.getPrecompDisallowConstTs(), 1);
    EXPECT_TRUE(block.getPreCompNDSignalCompliant());
    EXPECT_TRUE(block.getPreCompSupportsConcurrentTasks());
    for (int i = 0; i < 2; ++i) {
        const VNPreCompPortRecord& in = block.getGrInputPort(i)->preComp();
        EXPECT_EQ(in.dataType, i == 0 ? 3 : 6) << i;
        EXPECT_EQ(in.complexity, 1);
        EXPECT_EQ(in.unit, 7);
        EXPECT_EQ(in.dimensionsMode, 1);
        EXPECT_EQ(in.symbolicDims, 5);
        EXPECT_EQ(in.frameData, -1) << "the compatibility setting 2 leaves frames to propagation";
        // No scripted answer supplies this 2, nor the output's two-bit field below: the step sets
        // both itself. They are 0 before the copy, which the test with the unusable target uses to
        // show that the copy did not run.
        EXPECT_EQ(in.requestPhase, 2);
        EXPECT_EQ(in.indexType, 3);
    }
    const VNPreCompPortRecord& out = block.getGrOutputPort(0)->preComp();
    EXPECT_EQ(out.dataType, 1);
    EXPECT_EQ(out.frameData, 1) << "outputs keep the target's frame data";
    EXPECT_TRUE(out.outputFlag);
    EXPECT_EQ(out.outputTwoBitField, 2);
    EXPECT_EQ(out.icAttribs, 2);
    EXPECT_EQ(out.indexType, 4);

    // What was set is told back, port by port, in the order of the attributes.
    std::vector<std::string> told;
    for (const std::string& op : target().rec.ops()) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // that keeps the "record..." calls and drops the questions between them.
        if (op.rfind("record", 0) == 0) {
            told.push_back(op);
        }
    }
    const std::vector<std::string> perInput{"recordPreCompInputPortDims", "recordPreCompInputPortSymbolicDims",
                                            "recordPreCompInputPortDataType", "recordPreCompInputPortComplexity",
                                            "recordPreCompInputPortUnit"};
    // Fifteen calls are expected: the five for input 0, the same five for input 1, then five for
    // the output. Grouping by attribute instead of by port would fail the comparison.
    std::vector<std::string> expected = perInput;
    expected.insert(expected.end(), perInput.begin(), perInput.end());
    for (const char* op : {"recordPreCompOutputPortDims", "recordPreCompOutputPortSymbolicDims", "recordPreCompOutputPortDataType",
                           "recordPreCompOutputPortComplexity", "recordPreCompOutputPortUnit"}) {
        expected.push_back(op);
    }
    EXPECT_EQ(told, expected);
    // The 7 is the unit the target itself gave above, so the value told back is the one that was
    // set on the port.
    EXPECT_EQ(target().rec.last("recordPreCompInputPortUnit")->arg<int>(1), 7);
}

// The checks of the step, each the first to fail in its own setting, and the message it raises.
TEST_F(ModelRefPreCompileTest, EachCheckRaisesItsMessage)
{
    // The test gives the block no model name, so its messages carry this default text.
    const std::string model = "<Enter Model Name>";
    // arrange changes the diagram, the compiled diagram or the engine before the step; script
    // changes the new target while it is created. Either may be empty.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(RecordingCompTgt&)> script;
        std::string id;
    };
    const std::vector<Case> cases{
        {"invalid target", {}, [](RecordingCompTgt& t) { t.rec.answer("isValidTarget", false); },
         "Vantric:modelReference:InvalidMdlrefTarget"},
        {"C++ in an accelerated build",
         [this] {
             // The case needs the build flag and the target language together; the loop resets
             // both before each case.
             compiled().setBuildFlags(0x2U);
             b.diagram().setTargetLanguage(1);
         },
         {}, "Vantric:modelReference:MdlRefNoCppForSimAccel"},
        {"unset inheritance support, error",
         [this] { b.diagram().setUnknownTsInhSupMsg(2); },
         [](RecordingCompTgt& t) { t.rec.answer("getSampleTimeInheritanceRule", 0); },
         "Vantric:modelReference:ModelBlkWithUnsetTsInhSupLevel"},
        {"first pre-compile check", {},
         [](RecordingCompTgt& t) { t.rec.failWith("checkPrmsPreCompile", Vantric::General::InternalError("first")); },
         "Vantric:General:InternalError"},
        {"engine's check",
         [this] {
             // This script sits on the engine, which outlives the step, so it keeps failing until
             // clearScript removes it at the start of the next case.
             ctx.engine.rec.failWith("checkModelBlockPreCompile", Vantric::General::InternalError("engine"));
         },
         {}, "Vantric:General:InternalError"},
        {"nested event ports in pure code generation",
         [this] { compiled().setConfigForPureXCG(true); },
         [](RecordingCompTgt& t) { t.rec.answer("getContainsModelRefWithEventPorts", true); },
         "Vantric:modelReference:InvalidCodeGenWithNestedModelRefWithEventPorts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Target scripts vanish with their target, but these settings live in the diagram and
        // engine shared by the cases. Whatever an arrange function changes must be reset here, or
        // an earlier case could decide the message of a later one.
        compiled().setBuildFlags(0);
        compiled().setConfigForPureXCG(false);
        b.diagram().setTargetLanguage(0);
        b.diagram().setUnknownTsInhSupMsg(0);
        ctx.engine.rec.clearScript("checkModelBlockPreCompile");
        if (c.arrange) {
            c.arrange();
        }
        configure = c.script;
        EXPECT_EQ(step().id, c.id);
    }
    // The loop compares ids only. This repeats the invalid-target case to check the arguments too:
    // the block's path, then the model name twice.
    EXPECT_EQ(lbtest::raised([&] {
                  configure = [](RecordingCompTgt& t) { t.rec.answer("isValidTarget", false); };
                  block.InitOrCheckPreCompileData();
              }),
              (lbtest::Message{"Vantric:modelReference:InvalidMdlrefTarget", {path(), model, model}}));
}

TEST_F(ModelRefPreCompileTest, AnUnusableTargetIsRefusedBeforeAnyPortAttributeIsSet)
{
    block.setGrNumInputPorts(1);
    block.setGrNumOutputPorts(1);
    configure = [](RecordingCompTgt& t) { t.rec.answer("isValidTarget", false); };
    EXPECT_EQ(step().id, "Vantric:modelReference:InvalidMdlrefTarget");
    EXPECT_FALSE(block.getPreCompDisableInputScalarExpansion());
    // After a completed copy this would be 2, as would the output's field below; 0 shows that
    // validity is tested before the ports are touched.
    EXPECT_EQ(block.getGrInputPort(0)->preComp().requestPhase, 0);
    EXPECT_EQ(block.getGrOutputPort(0)->preComp().outputTwoBitField, 0);
    EXPECT_EQ(target().rec.count("getPreCompInputPortDataType"), 0U);
    EXPECT_EQ(target().rec.count("preparePreCompileBlockAttributes"), 0U);
}

// A parent that generates no code compares no constant-output checksums.
TEST_F(ModelRefPreCompileTest, NoChecksumComparisonWithoutGeneratedCode)
{
    // Gives the step an output it could ask about, so the zero counts below are not due to a block
    // without outputs.
    block.setGrNumOutputPorts(1);
    ASSERT_EQ(step(), lbtest::Message{});
    EXPECT_EQ(target().rec.count("getOutputIsConstantInSimulation"), 0U);
    EXPECT_EQ(target().rec.count("getSimConstantOutputChecksum"), 0U);
}

// A parent that generates code: each constant output of the generated code must be constant in
// simulation with the same checksum. The block runs accelerated (in Normal mode nothing is compared).
TEST_F(ModelRefPreCompileTest, GeneratedConstantOutputsMustMatchSimulation)
{
    using namespace mrtest::xcg;
    // Two outputs, but the record below has a checksum for port 1 alone. Ports in the record count
    // from 0 and those in the messages from 1, so the target is asked about output 1 and the
    // message names output "2".
    block.setGrNumOutputPorts(2);
    block.setGrParamValue(mdlref::prm::ModelName, "child");
    ASSERT_EQ(set_model_blk_sim_mode(&block, mdlref::MDLREF_ACCEL), nullptr);
    dxArray* m = model("child");
    dxArray* sum = newStruct();
    set(sum, "port", dxCreateDoubleScalar(1.0));
    set(sum, "checksum", row({1.0, 2.0, 3.0, 4.0}));
    set(m, "ConstantValueOutputChecksum", cell({sum}));
    dxArray* record = cell({m});
    VnModelRefXCGTgtInfo::getOrCreate(compiled()).importModelRefXCGTgtInfo(record, &b.diagram());
    // The steps run after the record is destroyed, so they depend on what the import kept with the
    // compiled diagram, not on these arrays.
    dxDestroyArray(record);

    using Sum = std::array<std::uint32_t, 4>;
    struct Case {
        const char* name;
        bool generatesCode;
        bool constant;
        Sum checksum;
        std::string id;
    };
    // The differing checksum changes just the last of four words, 5 against 4, so a comparison
    // that stopped early would miss it. The last case keeps the matching checksum, so the missing
    // constancy alone must cause its message.
    for (const Case& c : {Case{"no code", false, false, Sum{}, ""},
                          Case{"same checksum", true, true, Sum{1, 2, 3, 4}, ""},
                          Case{"other checksum", true, true, Sum{1, 2, 3, 5},
                               "Vantric:modelReference:XCGAndSimulationConstantOutputsDiffer"},
                          Case{"not constant in simulation", true, false, Sum{1, 2, 3, 4},
                               "Vantric:modelReference:XCGConstantSampleTimeSimulationNot"}}) {
        SCOPED_TRACE(c.name);
        // The lambda holds a reference to the loop's case. It is valid while the loop runs, so a
        // step added after the loop must set configure anew.
        configure = [&c](RecordingCompTgt& t) {
            // The cast holds because SetUp makes each target as a TestCompTgt; the setting is not
            // part of RecordingCompTgt, the type configure receives.
            static_cast<mrtest::TestCompTgt&>(t).parentGeneratesCode = c.generatesCode;
            t.rec.answer("getOutputIsConstantInSimulation", c.constant);
            // make_shared copies the four words, so the scripted answer does not depend on the
            // lifetime of the case.
            t.rec.answer("getSimConstantOutputChecksum", vnMdlRefCompTgt::ConstantOutputChecksum(std::make_shared<const Sum>(c.checksum)));
        };
        const lbtest::Message raised = step();
        EXPECT_EQ(raised.id, c.id);
        if (!c.id.empty()) {
            EXPECT_EQ(raised.args, (std::vector<std::string>{"2", path(), "child"}));
        }
        // Only the output with a checksum in the generated code is asked.
        const vntest::RecordedCall* asked = target().rec.last("getOutputIsConstantInSimulation");
        // last() gives a null pointer when no such call was made, so it must be checked before its
        // argument is read.
        if (c.generatesCode) {
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(asked->arg<int>(0), 1);
        } else {
            EXPECT_EQ(asked, nullptr);
        }
    }
}

TEST_F(ModelRefPreCompileTest, UnsetInheritanceSupportOnlyWarnsWithSettingOne)
{
    // Setting 1 turns the unset rule (0) into a warning; setting 2, used in the table of checks,
    // raises the same id as an error.
    b.diagram().setUnknownTsInhSupMsg(1);
    configure = [](RecordingCompTgt& t) { t.rec.answer("getSampleTimeInheritanceRule", 0); };
    ASSERT_EQ(step(), lbtest::Message{});
    const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].items.at(0).identifier(), "Vantric:modelReference:ModelBlkWithUnsetTsInhSupLevel");
    // The step went on to its end.
    EXPECT_TRUE(block.getPreCompNDSignalCompliant());
    // The engine's own check comes after the inheritance question, so one call shows that the
    // warning did not end the step.
    EXPECT_EQ(ctx.engine.rec.count("checkModelBlockPreCompile"), 1U);
}

TEST_F(ModelRefPreCompileTest, AFunctionCallInputRunsTheDiagnosticSettingsCheck)
{
    block.setGrNumInputPorts(3);
    configure = [](RecordingCompTgt& t) {
        t.rec.answerWith("getPreCompInputPortDataType", [](const vntest::RecordedCall& call) {
            *call.arg<int*>(1) = call.arg<int>(0) == 1 ? 9 : 0;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        t.rec.answer("getIsExportFcnDiagram", true);
    };
    ASSERT_EQ(step(), lbtest::Message{});
    ASSERT_EQ(ctx.engine.rec.count("checkFcnCallDiagSettingsForModelRef"), 1U);
    // Argument 1 passes on the target's answer to getIsExportFcnDiagram, scripted as true above.
    EXPECT_EQ(ctx.engine.rec.last("checkFcnCallDiagSettingsForModelRef")->arg<bool>(1), true);
    EXPECT_TRUE(compiled().getHasExportFcnModelRef());

    // Its diagnostic becomes the cause of the block's message.
    ctx.engine.rec.failWith("checkFcnCallDiagSettingsForModelRef", Vantric::General::InternalError("settings"));
    // step() would reduce the diagnostic to id and arguments. The nested cause can be read only
    // from the exception itself.
    try {
        block.InitOrCheckPreCompileData();
        ADD_FAILURE() << "no diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        const vnsvDiagnosticImpl& d = e.diagnostic();
        ASSERT_EQ(d.items.size(), 1U);
        EXPECT_EQ(d.items[0].identifier(), "Vantric:FcnCall:FcnCallModelRefInvDiagSettings");
        ASSERT_EQ(d.items[0].causes.size(), 1U);
        EXPECT_EQ(d.items[0].causes[0].items.at(0).identifier(), "Vantric:General:InternalError");
    }

    // Without a function-call input the check does not run.
    ctx.engine.rec.clearScript("checkFcnCallDiagSettingsForModelRef");
    // The earlier steps already called the check, so the log is emptied to make the count of 0
    // below meaningful. The failure script has to go as well, or it would stay in force.
    ctx.engine.rec.clearCalls();
    configure = {};
    ASSERT_EQ(step(), lbtest::Message{});
    EXPECT_EQ(ctx.engine.rec.count("checkFcnCallDiagSettingsForModelRef"), 0U);
}

TEST_F(ModelRefPreCompileTest, StrictSchedulingCheckOnlyForExportFunctionModels)
{
    configure = [](RecordingCompTgt& t) { t.rec.answer("getIsExportFcnDiagram", true); };
    ASSERT_EQ(step(), lbtest::Message{});
    EXPECT_TRUE(block.compTgtNeedsStrictExpFcnMdlSchedulingCheck());
    configure = {};
    // The new target has no scripted answer for the export question, so the result must follow the
    // current target and not the one before.
    ASSERT_EQ(step(), lbtest::Message{});
    EXPECT_FALSE(block.compTgtNeedsStrictExpFcnMdlSchedulingCheck());
}

TEST_F(ModelRefPreCompileTest, GroupedArgumentsUnderANonTrivialMaskAreRefused)
{
    // The refusal is tried with this feature switched on; the guard limits the change to this
    // test.
    vnfeature::ScopedValue testPoints{*VNFEAT_ParameterTestPoint, 1};
    auto ss = b.subsystem(u"S", 0, 0);
    ModelRefBlock& inner = b.adopt(newModelBlock(&b.blockContext()), u"I", ss.graph);
    configure = [](RecordingCompTgt& t) { t.paramTestPoints.hasGroupedArguments = true; };
    // The engine script is shared by all blocks of the fixture, so configure applies to inner too.
    // This run shows that grouped arguments alone are accepted.
    EXPECT_EQ(lbtest::raised([&] { inner.InitOrCheckPreCompileData(); }), lbtest::Message{}) << "no mask";

    auto mask = std::make_unique<VNMaskInterface>();
    // A parameter makes the mask non-trivial, which together with the grouped arguments leads to
    // the refusal.
    mask->addParameter(u"k");
    // dynamic_cast to a reference throws std::bad_cast if the subsystem's block is of another
    // type, so a wrong setup fails here and not in the step.
    dynamic_cast<VNRootBlock&>(*ss.block).setGrMask(std::move(mask));
    EXPECT_EQ(lbtest::raised([&] { inner.InitOrCheckPreCompileData(); }).id,
              "Vantric:Parameters:MdlRefBlkWithGroupedArgUnderNonTrivialMask");
    // TearDown releases the fixture's own block only, so the target of this extra block is
    // released here.
    inner.destroyCompiledInformation();
}

// A model block that serves a callable function of its referenced model: the chain of subsystems
// from the block up to the diagram's root must be virtual.
TEST_F(ModelRefPreCompileTest, ACallableFunctionMustLieUnderVirtualSubsystemsOnly)
{
    vnfeature::ScopedValue improved{*VNFEAT_ImprovedComponentModeling, 0};
    const auto serving = [](RecordingCompTgt& t) {
        PortGroupedBlock::FcnCallPortGroup group(-1);
        group.mIsServerFcnCall = true;
        // The scope path is left empty on purpose: the step fills in the block's own path, which
        // is checked after the run.
        group.mServerFcnName = {"f", u""};
        t.fcnCallPortGroups = {group};
    };
    struct Chain {
        const char* name;
        bool atomicInTheMiddle;
        std::string id;
    };
    for (const Chain& chain : {Chain{"virtual up to the root", false, ""},
                               Chain{"an atomic subsystem in the chain", true,
                                     "Vantric:FcnCall:VantricFunctionInRefMdlInvalidLocation"}}) {
        SCOPED_TRACE(chain.name);
        // The outer subsystem is named after the case, so the two chains differ in their paths and
        // the function "f" of one is not taken for that of the other.
        auto outer = b.subsystem(fl::i18n::to_ustring(std::string(chain.name)), 0, 0, nullptr, true);
        // The last argument makes a subsystem virtual. Only the middle one varies, so the block's
        // direct parent is virtual in both cases and the step has to climb further to find the
        // atomic one.
        auto middle = b.subsystem(u"Mid", 0, 0, outer.graph, !chain.atomicInTheMiddle);
        if (chain.atomicInTheMiddle) {
            b.addControlPort(middle, CONTROLPORT_TRIGGER);
        }
        auto inner = b.subsystem(u"In", 0, 0, middle.graph, true);
        ModelRefBlock& m = b.adopt(newModelBlock(&b.blockContext()), u"M", inner.graph);
        // The function the block serves, known to the compiled catalogue under the block's path.
        vn::fcncall::CompVantricFunction* function =
            compiled().getCompFunctionCatalog().RegisterFunctionDefinition("f", &m);
        // The path must equal the one the step writes into the port group; name and path together
        // identify the function.
        function->setScopePath(m.getFullPath());
        configure = serving;
        EXPECT_EQ(lbtest::raised([&] { m.InitOrCheckPreCompileData(); }).id, chain.id);
        ASSERT_EQ(m.mFcnCallPortGroups.size(), 1U);
        EXPECT_EQ(m.mFcnCallPortGroups[0].mServerFcnName.fScopePath, m.getFullPath());

        // A function the block does not serve, or one that is not found, is not looked at.
        configure = {};
        // In the atomic chain this same block was refused a moment ago. With no port groups on the
        // new target, the location no longer matters.
        EXPECT_EQ(lbtest::raised([&] { m.InitOrCheckPreCompileData(); }).id, "");
        m.destroyCompiledInformation();
    }
}

TEST_F(ModelRefPreCompileTest, FlagsTheCompilationForVariantsAndTheAutoSolverBit)
{
    configure = [](RecordingCompTgt& t) {
        t.rec.answer("getIsOrContainsVariants", true);
        t.rec.answer("getAutoSolverStatusFlags", 0x20);
    };
    ASSERT_EQ(step(), lbtest::Message{});
    // The target's yes sets a bit in the compiled diagram's flag word, while its 0x20 arrives in
    // the diagram's own status word. The masks leave the other bits open.
    EXPECT_NE(compiled().getModelBlockFlagWord() & 0x800000U, 0U);
    EXPECT_NE(b.diagram().getAutoSolverStatusWord() & 0x20U, 0U);
}

TEST_F(ModelRefPreCompileTest, ThePostTransformUpdateRunsOnlyWithInterfaceParameters)
{
    ASSERT_EQ(step(), lbtest::Message{});
    block.UpdateBlockPostRTPTransform();
    EXPECT_EQ(target().rec.count("updateBlockPostRTPTransform"), 0U);

    // One interface parameter is enough to make the update run. The scripted failure then proves
    // two things at once: the target was called, and its diagnostic is thrown to the caller.
    target().getPrmIntf()->setNumIntfParams(MDLREF_INTF_MODEL_ARG, 1);
    target().rec.failWith("updateBlockPostRTPTransform", Vantric::General::InternalError("update"));
    EXPECT_EQ(lbtest::raised([&] { block.UpdateBlockPostRTPTransform(); }).id, "Vantric:General:InternalError");
}

TEST_F(ModelRefPreCompileTest, ConsistencyChecksOfEveryPhaseFindNothingInAChildWithTheDefaultSettings)
{
    ASSERT_EQ(step(), lbtest::Message{});
    // The cast adds the value 7 to the three named phases; it too must give no diagnostic.
    for (auto phase : {vnMdlrefSimTargetConsistencyChecks::DuringParameterEvaluation,
                       vnMdlrefSimTargetConsistencyChecks::AfterPropagation, vnMdlrefSimTargetConsistencyChecks::AtModelStart,
                       static_cast<vnMdlrefSimTargetConsistencyChecks::CompilePhase>(7)}) {
        EXPECT_EQ(block.runConsistencyChecks(phase), nullptr) << phase;
    }
}

TEST_F(ModelRefPreCompileTest, QuestionsGoToTheTargetUnchanged)
{
    block.setGrNumInputPorts(2);
    block.setGrNumOutputPorts(1);
    ASSERT_EQ(step(), lbtest::Message{});
    RecordingCompTgt& t = target();
    // Scripted after the step, so these answers serve the questions below and do not influence how
    // the target was created. Input 1 alone is a virtual bus, which is enough for hasVirtualBus.
    t.rec.answerWith("isInportVirtualBus", [](const vntest::RecordedCall& call) { return call.arg<int>(0) == 1; });
    t.rec.answer("getDWorkResetCheckTypeForSignalSize", 1);
    t.rec.answer("getNumQueues", 4);
    t.rec.answer("isReferencedModelRateGrouped", true);
    EXPECT_TRUE(block.isInportVirtualBus(1));
    EXPECT_FALSE(block.isInportVirtualBus(2)) << "past the data inputs";
    EXPECT_TRUE(block.hasVirtualBus());
    EXPECT_TRUE(block.compTgtHasDWorkRequireResetForSignalSize());
    EXPECT_EQ(block.compTgtGetNumMessageQueues(), 4);
    EXPECT_TRUE(block.isReferencedModelRateGrouped());
    std::vector<int> values{1, 2};
    block.compTgtInitializeMessageSender(1, values);
    EXPECT_EQ(t.rec.last("initializeMessageSender")->arg<int>(0), 1);
    // Comparing addresses shows that the target receives the caller's own vector, not a copy, so
    // it can fill the values in place.
    EXPECT_EQ(t.rec.last("initializeMessageSender")->arg<void*>(1), &values);
    // The override mode only while the diagram compiles or runs.
    t.rec.answer("getTargetDataTypeOverrideMode", 3);
    // The diagram's status 3 from SetUp does not count here. The block context decides: until
    // isCompileActive answers true the result is 0, afterwards the target's 3 comes through.
    EXPECT_EQ(block.getTargetDataTypeOverrideMode(), 0);
    b.blockContext().rec.answer("isCompileActive", true);
    EXPECT_EQ(block.getTargetDataTypeOverrideMode(), 3);
}

// The referenced model is marked dirty; one that cannot be loaded is not, and no diagram stays.
TEST_F(ModelRefPreCompileTest, MarkingTheReferencedModelDirty)
{
    mrtest::ModelFilesOnSearchPath files;
    const auto useModel = [&](const char* name) { block.setGrParamValue(mdlref::prm::ModelName, name); };
    // A model already in memory.
    {
        lbtest::LangBlocksHost other(u"open1");
        useModel("open1");
        // Building the model may have marked it dirty already. Clearing the flag first makes sure
        // that the true read below comes from the call.
        other.builder().diagram().setDirty(false);
        block.findAndSetRefMdlToBeDirty();
        EXPECT_TRUE(other.builder().diagram().isDirty());
    }
    // Missing, unreadable or malformed files.
    std::ofstream(files.folder.path() / "broken.mdl", std::ios::binary) << "<ModelFile vantricVersion=\"8.8\"";
    // Unreadable: no permissions (and garbage, should the permissions not hold for the test's user).
    const std::filesystem::path unreadable = files.folder.path() / "unreadable.mdl";
    std::ofstream(unreadable, std::ios::binary) << "\x01\x02";
    // The permissions are taken away after the write. The temporary stream above closes at the end
    // of its statement, so the bytes are in the file by then.
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    for (const char* name : {"missing", "broken", "unreadable"}) {
        SCOPED_TRACE(name);
        useModel(name);
        // Counted anew for each name, so a diagram left behind by one failed load is charged to
        // that name.
        const std::size_t loadedBefore = ctx.engine.loadedDiagrams().size();
        EXPECT_NO_THROW(block.findAndSetRefMdlToBeDirty());
        EXPECT_EQ(ctx.engine.loadedDiagrams().size(), loadedBefore);
        // The lookup by name adds to the count above: a half-loaded diagram must not stay
        // reachable under the name of the failed file.
        EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(fl::i18n::to_ustring(std::string(name))), nullptr);
    }
}

} // namespace
