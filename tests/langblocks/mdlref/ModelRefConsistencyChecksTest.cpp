// The simulation-target consistency checks of a model block "M" in the built diagram "model", which
// references "child": the block's own compile target (a recording target scripted with the child's
// settings) against the parent's settings, check by check and phase by phase.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlrefSimTargetConsistencyChecks.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using lbtest::Message;
using vntest::RecordingCompTgt;
using Checks = vnMdlrefSimTargetConsistencyChecks;

// Compares a parent's settings with those that a model block's compile target reports for the
// child. A test sets the parent through the diagram, its configuration or the compiled diagram,
// scripts the child's answers on target().rec, runs one check or a whole phase, and turns the
// result into messages. The target and its checks are made on first use, so answers must be
// scripted after that, and again after destroyCompiledInformation, because the next target starts
// with the fixture's answers. Recorded warnings are shared state: they stay until they are
// cleared, so tests clear them between expectations.
constexpr const char* kMR = "Vantric:modelReference:";

std::string id(const char* key)
{
    return std::string(kMR) + key;
}

Message msg(const char* key, std::vector<std::string> args)
{
    return Message{id(key), std::move(args)};
}

// The items of a diagnostic as messages; the diagnostic is released.
std::vector<Message> itemsOf(vnsvDiagnosticImpl* diagnostic)
{
    std::vector<Message> out;
    // A null diagnostic, which is how a check says that it found nothing, gives an empty list.
    if (diagnostic != nullptr) {
        for (const vnsvDiagnosticItem& item : diagnostic->items) {
            out.push_back(lbtest::messageOf(*item.message));
        }
    }
    // The diagnostic is gone after this call. Callers that also want its handles or causes must
    // read them before they call itemsOf.
    vnsvDiscardDiagnostic(diagnostic);
    return out;
}

// Keeps order and duplicates, so a comparison of the result also tests the order in which the
// checks ran.
std::vector<std::string> idsOf(const std::vector<Message>& messages)
{
    std::vector<std::string> out;
    for (const Message& m : messages) {
        out.push_back(m.id);
    }
    return out;
}

// Reads the recorded warnings without clearing them, so a second call returns the same entries
// again. Tests that expect several rounds of warnings clear the list in between.
std::vector<Message> warnings()
{
    std::vector<Message> out;
    for (const vnsvDiagnosticImpl& warning : vnsv::recordedWarnings()) {
        for (const vnsvDiagnosticItem& item : warning.items) {
            out.push_back(lbtest::messageOf(*item.message));
        }
    }
    return out;
}

std::unique_ptr<ModelRefBlock> newModelBlock(VnBlockContext* context)
{
    // The unchecked downcast relies on the factory's result being a ModelRefBlock. Ownership
    // passes to the caller, who gives the block to the builder.
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// Holds a block "M" that references "child", an engine that answers the creation request with a
// scripted target, and a compiled diagram put in place by hand. No compile runs, so a test sets
// the compiled values it needs itself.
class ModelRefConsistencyChecksTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        vnsv::clearRecordedWarnings();
        // The lambda runs later, whenever some block asks for a target. It therefore serves the
        // extra blocks that a test adds, and their targets land in "made" too.
        ctx.engine.rec.answerWith("createModelRefCompTgt", [this](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
            auto* target =
                new mrtest::TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
            target->rec.answer("isValidTarget", true);
            // Rule 1 is the starting answer. The start-time check compares nothing under it, so
            // tests of that check switch to 2.
            target->rec.answer("getSampleTimeInheritanceRule", 1);
            made.push_back(target);
            return target;
        });
        // Creating the target and compiled() both need a compiled diagram, so it has to be in
        // place before a test first calls target().
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        block.setGrParamValue(mdlref::prm::ModelNameDialog, "child");
        block.setGrParamValue(mdlref::prm::ModelName, "child");
    }
    void TearDown() override
    {
        // Releases the target while the engine context still exists. The context is a member and
        // goes before the base fixture's builder, which holds the block.
        block.destroyCompiledInformation();
        vnsv::clearRecordedWarnings();
    }

    // The block's compile target and checks, made as the pre-compile step makes them.
    RecordingCompTgt& target()
    {
        // Creates a target just when the block has none, so repeated calls keep the scripted
        // answers. After destroyCompiledInformation the next call makes a new target without them.
        if (block.getCompTgt() == nullptr) {
            vnsvDiscardDiagnostic(block.createCompTgt(&b.diagram()));
        }
        // This is the newest target made for any block. A test with several blocks gets the target
        // of "M" here only if "M" was served last.
        return *made.back();
    }
    const Checks& checks()
    {
        // Called for its side effect: creating the target also creates the checks, and without it
        // the pointer below would be null.
        target();
        return *block.getConsistencyChecks();
    }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }
    VNConfigSet& configSet() { return *b.diagram().getActiveConfigSet(); }
    void setLevel(int level) { BDConfigSetInfo::getDebugComponent(b.diagram()).solverPrmCheckMsg = level; }
    // Several checks after propagation answer null until the block has this rate, so tests call
    // the check once before and once after it. The fatal assertion leaves just this helper, not
    // the test.
    void setContinuousRate() { ASSERT_TRUE(block.setCompBlockRate(SampleTime::create(0.0, 0.0))); }
    // A diagnostic about the block carries exactly this one handle. Messages that are not tied to
    // a block are tested for an empty list instead.
    std::vector<double> blockHandle() const { return {block.getHandle()}; }

    using SampleTime = vnexec::execspec::sampletime::SampleTime;

    vntest::ScopedEngineContexts ctx;
    // Initialised after the context, since the block is created here. The builder owns it and this
    // is a reference.
    ModelRefBlock& block = b.adopt(newModelBlock(&b.blockContext()), u"M");
    // Plain pointers that the blocks' targets sit behind. Entries stay in the list after a target
    // is destroyed, so just the newest one is used.
    std::vector<RecordingCompTgt*> made;
};

// ---- parameter evaluation ------------------------------------------------------------------------

TEST_F(ModelRefConsistencyChecksTest, AVariableStepChildUnderAFixedStepParentIsAnAttachedError)
{
    struct Case {
        int child;
        int parent;
        bool error;
    };
    // One of the four pairs fails: a child of type 1, variable-step, under a parent of type 2,
    // fixed-step. The opposite pair, 2 under 1, passes here and is left to the check after
    // propagation.
    for (const Case c : {Case{1, 2, true}, Case{1, 1, false}, Case{2, 2, false}, Case{2, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.child << " under " << c.parent);
        // The target is the same in each round, and the new answer replaces the one from the round
        // before.
        target().rec.answer("getSolverType", c.child);
        b.diagram().setSolverType(c.parent);
        vnsvDiagnosticImpl* found = checks().checkSolverTypesEarly();
        if (!c.error) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        // Read before itemsOf, which releases the diagnostic.
        EXPECT_EQ(found->items.at(0).handles, blockHandle());
        EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("SolverTypeMismatch2", {"model", "model/M", "child"})}));
    }
}

// Walks through three states. A child at 1 passes while the parent is not at 2, fails once the
// parent is at 2, and passes again when the child is raised to 2 as well.
TEST_F(ModelRefConsistencyChecksTest, FrameDiagnosticsMustBeErrorsInTheChildWhenTheParentMakesThemErrors)
{
    target().rec.answer("getFrameUpgradeDiagnostic", 1);
    EXPECT_EQ(checks().checkFrameUpgradeDiagnostics(), nullptr);
    BDConfigSetInfo::getDebugComponent(b.diagram()).frameProcessingCompatibilityMsg = 2;
    vnsvDiagnosticImpl* found = checks().checkFrameUpgradeDiagnostics();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->items.at(0).handles, blockHandle());
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("InconsistentMdlrefFrameDiagnosticsSettings", {"model", "child"})}));
    target().rec.answer("getFrameUpgradeDiagnostic", 2);
    EXPECT_EQ(checks().checkFrameUpgradeDiagnostics(), nullptr);
}

// The child's hardware record equal to the parent's defaults.
vnMdlRefCompTgt::HardwareSettings parentDefaults()
{
    // The record is read by position, and tests change single words by index: [2] is the bits of
    // int (32), [10] the byte ordering (1, little endian) and [16] the support for long long (0,
    // off). A change in the order would silently move those tests to other settings.
    return {8, 16, 32, 32, 32, 64, 64, 64, 64, 1, 1, 64, 1, 0, 0, 64, 0};
}

// Starts each test with a child that differs in exactly two settings, one reported as a number and
// one as text, so that both kinds of cause message are covered.
class HardwareSettingsTest : public ModelRefConsistencyChecksTest {
protected:
    void SetUp() override
    {
        // Has to run first: it installs the engine's answer, without which the call to target()
        // below could not make one.
        ModelRefConsistencyChecksTest::SetUp();
        // Two settings differ: a number and an enumerated one.
        vnMdlRefCompTgt::HardwareSettings child = parentDefaults();
        child[2] = 16;
        child[10] = 2;
        target().rec.answer("getHardwareSettings", child);
    }
    // With the feature switch at 1, a block in this mode is still compared while modes 0 and 1 are
    // not.
    void runSoftwareInTheLoop() { block.setGrEnumParamValue(mdlref::prm::SimulationMode, 2); }

    // Listed in record order, word 2 before word 10, because the tests compare the causes as a
    // sequence.
    const std::vector<Message> twoCauses{
        msg("MdlRefHardwareSettingsMismatchNum", {"Number of bits: int", "32", "16"}),
        msg("MdlRefHardwareSettingsMismatchStr", {"Byte ordering", "LittleEndian", "BigEndian"}),
    };
};

// Reads the causes below the first item and does not release the diagnostic. The caller still has
// to discard it or pass it to itemsOf. A null or empty diagnostic gives an empty list.
std::vector<Message> causesOf(vnsvDiagnosticImpl* diagnostic)
{
    std::vector<Message> out;
    if (diagnostic != nullptr && !diagnostic->items.empty()) {
        for (const vnsvDiagnosticImpl& cause : diagnostic->items[0].causes) {
            for (const vnsvDiagnosticItem& item : cause.items) {
                out.push_back(lbtest::messageOf(*item.message));
                EXPECT_TRUE(item.handles.empty()) << "a cause is about no block";
            }
        }
    }
    return out;
}

TEST_F(HardwareSettingsTest, ByDefaultANormalOrAcceleratedBlockMayDiffer)
{
    // Guards the premise of the test: with another value of the switch, the null results below
    // would not be expected.
    ASSERT_EQ(VNFEAT_HeterogeneousHWSettingSupport->peek(), 1);
    for (int mode : {0, 1}) {
        block.setGrEnumParamValue(mdlref::prm::SimulationMode, mode);
        // Taken in each round just before the check, so the difference of 1 belongs to that single
        // call.
        const long uses = VNFEAT_HeterogeneousHWSettingSupport->uses();
        EXPECT_EQ(checks().checkHardwareSettings(), nullptr) << mode;
        EXPECT_EQ(VNFEAT_HeterogeneousHWSettingSupport->uses(), uses + 1) << "one use per check";
    }
    // The check leaves before it asks the child, so the two differing words set up by the fixture
    // are not even read.
    EXPECT_EQ(target().rec.count("getHardwareSettings"), 0U);
}

TEST_F(HardwareSettingsTest, ASoftwareInTheLoopBlockGetsTheUmbrellaWithOneCausePerSettingInTableOrder)
{
    runSoftwareInTheLoop();
    vnsvDiagnosticImpl* found = checks().checkHardwareSettings();
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->size(), 1U);
    EXPECT_TRUE(found->items[0].handles.empty()) << "the umbrella is about no block";
    // The causes come first, because the itemsOf call below releases the diagnostic that holds
    // them.
    EXPECT_EQ(causesOf(found), twoCauses);
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("MdlRefHardwareSettingsMismatch", {"model/M", "model", "child"})}));
}

TEST_F(HardwareSettingsTest, WithTheSwitchOffEveryBlockIsComparedExceptInACodeGeneratingCompile)
{
    // Switches the feature off until the end of the test, then puts the old value back, also when
    // an assertion ends the test early.
    vnfeature::ScopedValue off(*VNFEAT_HeterogeneousHWSettingSupport, 0);
    vnsvDiagnosticImpl* found = checks().checkHardwareSettings();
    EXPECT_EQ(causesOf(found), twoCauses);
    vnsvDiscardDiagnostic(found);

    // A code-generating compile wins over the other conditions: neither the switch at 0 nor the
    // software-in-the-loop mode set below leads to a comparison.
    compiled().setBuildMode(1);
    EXPECT_EQ(checks().checkHardwareSettings(), nullptr);
    runSoftwareInTheLoop();
    EXPECT_EQ(checks().checkHardwareSettings(), nullptr);
    compiled().setBuildMode(0);

    // Any value but exactly 1 compares.
    vnfeature::ScopedValue two(*VNFEAT_HeterogeneousHWSettingSupport, 2);
    // Mode 1 would be skipped with the switch at 1. Getting both causes with the switch at 2 shows
    // that the check tests for exactly 1 and not for a non-zero value.
    block.setGrEnumParamValue(mdlref::prm::SimulationMode, 1);
    found = checks().checkHardwareSettings();
    EXPECT_EQ(causesOf(found).size(), 2U);
    vnsvDiscardDiagnostic(found);
}

TEST_F(HardwareSettingsTest, APromptLosesATrailingColonOnlyAndEachSettingReadsItsOwnGetter)
{
    vnfeature::ScopedValue off(*VNFEAT_HeterogeneousHWSettingSupport, 0);
    // The prompt of the parent's dialog becomes the first argument of the message. "Device
    // vendor:" loses its last colon, while "Byte order: (device)" keeps the colon in the middle.
    configSet().setDialogDetails("ProdBitPerInt", {"Device vendor:", "Hardware Implementation"});
    configSet().setDialogDetails("ProdEndianess", {"Byte order: (device)", "Hardware Implementation"});
    vnsvDiagnosticImpl* found = checks().checkHardwareSettings();
    EXPECT_EQ(causesOf(found), (std::vector<Message>{
                                   msg("MdlRefHardwareSettingsMismatchNum", {"Device vendor", "32", "16"}),
                                   msg("MdlRefHardwareSettingsMismatchStr",
                                       {"Byte order: (device)", "LittleEndian", "BigEndian"}),
                               }));
    vnsvDiscardDiagnostic(found);

    // Every one of the seventeen parent settings against its word of the record, in order.
    configSet().setDialogDetails("ProdBitPerInt", {"Number of bits: int:", ""});
    // Puts back prompts that match the expected texts below, since the made-up ones above would
    // otherwise turn up in the second half.
    configSet().setDialogDetails("ProdEndianess", {"Byte ordering:", ""});
    const char* const numbers[] = {"ProdBitPerChar",    "ProdBitPerShort",   "ProdBitPerInt",     "ProdBitPerLong",
                                   "ProdBitPerFloat",   "ProdBitPerDouble",  "ProdBitPerPointer", "ProdBitPerSizeT",
                                   "ProdBitPerPtrDiffT", "ProdWordSize",     "ProdBitPerLongLong"};
    // The value 7 occurs nowhere in the child's record, so each of these eleven settings must
    // produce a cause. A getter that read the wrong word would show the wrong child number next to
    // it.
    for (const char* name : numbers) {
        configSet().setIntProp(name, 7);
    }
    // The six settings that are reported as text get parent values that differ from the child's: 2
    // reads "Floor" against the child's 1, "Zero", and a byte ordering of 0 reads "Unspecified"
    // against "LittleEndian".
    configSet().setIntProp("ProdIntDivRoundTo", 2);
    configSet().setIntProp("ProdEndianess", 0);
    configSet().setIntProp("ProdLargestAtomicInteger", 4);
    configSet().setIntProp("ProdLargestAtomicFloat", 2);
    configSet().setBoolProp("ProdShiftRightIntArith", false);
    configSet().setBoolProp("ProdLongLongMode", true);
    // Replaces the fixture's record with its two odd words, so the child's side of each cause is
    // now the plain default.
    target().rec.answer("getHardwareSettings", parentDefaults());
    found = checks().checkHardwareSettings();
    const auto num = [](const char* prompt, const char* child) {
        return msg("MdlRefHardwareSettingsMismatchNum", {prompt, "7", child});
    };
    const auto str = [](const char* prompt, const char* parent, const char* child) {
        return msg("MdlRefHardwareSettingsMismatchStr", {prompt, parent, child});
    };
    // Eleven number causes and six text causes, in the order of the child's record and not in the
    // order in which the parent was set above.
    EXPECT_EQ(causesOf(found), (std::vector<Message>{
                                   num("Number of bits: char", "8"),
                                   num("Number of bits: short", "16"),
                                   num("Number of bits: int", "32"),
                                   num("Number of bits: long", "32"),
                                   num("Number of bits: float", "32"),
                                   num("Number of bits: double", "64"),
                                   num("Number of bits: pointer", "64"),
                                   num("Number of bits: size_t", "64"),
                                   num("Number of bits: ptrdiff_t", "64"),
                                   str("Signed integer division rounds to", "Floor", "Zero"),
                                   str("Byte ordering", "Unspecified", "LittleEndian"),
                                   num("Native word size", "64"),
                                   str("Shift right on a signed integer as arithmetic shift", "off", "on"),
                                   str("Largest atomic size: integer", "LongLong", "Char"),
                                   str("Largest atomic size: floating-point", "Double", "None"),
                                   num("Number of bits: long long", "64"),
                                   str("Support long long", "on", "off"),
                               }));
    vnsvDiscardDiagnostic(found);
}

// Support for long long is the example. The comparison treats any non-zero word as on, so a parent
// with the setting on agrees with both 1 and 2. The text shown for the child is chosen by a
// narrower rule.
TEST_F(HardwareSettingsTest, OnOffSettingsCompareTheParentsFlagWithANonZeroWord)
{
    vnfeature::ScopedValue off(*VNFEAT_HeterogeneousHWSettingSupport, 0);
    struct Case {
        bool parent;
        std::int32_t word;
        std::vector<Message> causes;
    };
    const char* prompt = "Support long long";
    // Agreement rows have no causes. For {true, 0} the word counts as off, which differs from the
    // parent, and the message reads "on" against "off".
    const std::vector<Case> cases{
        {true, 1, {}},
        {true, 2, {}},
        {false, 0, {}},
        {true, 0, {msg("MdlRefHardwareSettingsMismatchStr", {prompt, "on", "off"})}},
        {false, 1, {msg("MdlRefHardwareSettingsMismatchStr", {prompt, "off", "on"})}},
        // A word other than 1 reads "off" although it counts as on.
        {false, 2, {msg("MdlRefHardwareSettingsMismatchStr", {prompt, "off", "off"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parent << " against " << c.word);
        configSet().setBoolProp("ProdLongLongMode", c.parent);
        vnMdlRefCompTgt::HardwareSettings child = parentDefaults();
        // Word 16 is the last of the seventeen. The rest of the record equals the parent's
        // defaults, so any cause comes from this word.
        child[16] = c.word;
        target().rec.answer("getHardwareSettings", child);
        vnsvDiagnosticImpl* found = checks().checkHardwareSettings();
        EXPECT_EQ(causesOf(found), c.causes);
        // When nothing differs there is no umbrella either: the check answers null and not a
        // diagnostic without causes.
        EXPECT_EQ(found == nullptr, c.causes.empty());
        vnsvDiscardDiagnostic(found);
    }
}

// The error is built up step by step. With null, the first call makes the umbrella and puts the
// cause under it. Later calls take that umbrella, append to it and return the same pointer.
TEST_F(ModelRefConsistencyChecksTest, TheHardwareErrorCollectsItsCausesOnOneUmbrella)
{
    vnsvDiagnosticImpl* first = vnsvCreateDiagnostic(Vantric::General::InternalError("first"), "");
    vnsvDiagnosticImpl* second = vnsvCreateDiagnostic(Vantric::General::InternalError("second"), "");
    vnsvDiagnosticImpl* collected = checks().getHardwareSettingError(nullptr, first);
    ASSERT_NE(collected, nullptr);
    // The umbrella takes over the causes. That is why the test discards neither "first" nor
    // "second" and releases just the collected diagnostic at the end.
    EXPECT_EQ(checks().getHardwareSettingError(collected, second), collected);
    ASSERT_EQ(collected->size(), 1U);
    // Still one item, now with two causes in the order they were added.
    ASSERT_EQ(collected->items[0].causes.size(), 2U);
    EXPECT_EQ(lbtest::messageOf(*collected->items[0].causes[1].items.at(0).message).args,
              (std::vector<std::string>{"second"}));
    EXPECT_EQ(itemsOf(collected), (std::vector<Message>{msg("MdlRefHardwareSettingsMismatch", {"model/M", "model", "child"})}));
}

TEST_F(ModelRefConsistencyChecksTest, TheNetSlopeSettingsMustAgree)
{
    struct Case {
        int parent;
        int child;
        std::vector<Message> found;
    };
    // The prompt and the dialog path are the first two arguments of the message, ahead of the
    // model names and the two values.
    const char* prompt = "Use division for fixed-point net slope computation";
    const char* path = "Optimization/Fixed-point";
    const auto error = [&](const char* parent, const char* child) {
        return std::vector<Message>{
            msg("MdlRefInconsistentOptimSettingsStr", {prompt, path, "model", "child", "model/M", parent, child})};
    };
    // Values are compared as numbers and printed as text: 0 is "off", 2 is "on", and both 1 and 5
    // give the long name. The pair 2 and 1 therefore reads "on" against that name.
    const std::vector<Case> cases{
        {0, 0, {}},
        {2, 2, {}},
        {0, 2, error("off", "on")},
        {2, 1, error("on", "UseDivisionForReciprocalsOfIntegersOnly")},
        {5, 0, error("UseDivisionForReciprocalsOfIntegersOnly", "off")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parent << " against " << c.child);
        configSet().setIntProp("UseDivisionForNetSlopeComputation", c.parent);
        target().rec.answer("getUseDivisionForNetSlopeComputation", c.child);
        vnsvDiagnosticImpl* found = checks().checkOptimSettings();
        // The agreeing rows give null, so the handles are looked at just when there is a
        // diagnostic, and before itemsOf releases it.
        if (found != nullptr) {
            EXPECT_TRUE(found->items.at(0).handles.empty());
        }
        EXPECT_EQ(itemsOf(found), c.found);
    }
}

// The tolerance is 2 to the power -45, about 2.84e-14, scaled by the size of the values but not
// below 1. Near 0 it is the plain 2.84e-14, so 2.8e-14 passes and 2.9e-14 fails. At 1e6 it grows
// to about 2.84e-8, so a gap of 2e-8 passes and one of 4e-8 fails.
TEST_F(ModelRefConsistencyChecksTest, DoublesAreEqualWithinTwoToTheMinus45)
{
    struct Case {
        double a;
        double b;
        bool equal;
    };
    // NaN is equal to nothing, not even to itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two equal infinities count as equal although their difference is NaN, so a test of the
    // difference alone would not be enough.
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c : {Case{0.0, 1e-15, true}, Case{0.0, 2.8e-14, true}, Case{0.0, 2.9e-14, false},
                         Case{1.0, 1.0000001, false}, Case{1.0, 1.0 + 1e-14, true}, Case{1e6, 1e6 + 2e-8, true},
                         Case{1e6, 1e6 + 4e-8, false}, Case{nan, nan, false}, Case{nan, 0.0, false},
                         Case{inf, inf, true}, Case{-1.0, -1.0 - 1e-14, true}}) {
        EXPECT_EQ(Checks::areDoublesEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
    }
}

TEST_F(ModelRefConsistencyChecksTest, StartTimesAreComparedForBlocksWhosePortsDependOnEachOther)
{
    // Rule 2 is what switches the comparison on. The fixture starts with rule 1, under which the
    // loop below would find nothing.
    target().rec.answer("getSampleTimeInheritanceRule", 2);
    struct Case {
        double parent;
        double child;
        std::vector<Message> found;
    };
    // 0 and 1e-15 lie within the tolerance for doubles. 1 and 1.0000001 are 1e-7 apart, far above
    // about 2.8e-14, and the message prints enough digits to tell them apart.
    const std::vector<Case> cases{
        {0.0, 1e-15, {}},
        {1.0, 1.0000001, {msg("MdlRefInconsistentStartTime", {"model/M", "model", "child", "1", "1.0000001"})}},
        {2.5, 2.5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parent << " against " << c.child);
        compiled().setCompTimes(c.parent, 10.0);
        target().rec.answer("getStartTime", c.child);
        vnsvDiagnosticImpl* found = checks().checkStartTime();
        if (found != nullptr) {
            EXPECT_EQ(found->items.at(0).handles, blockHandle());
        }
        EXPECT_EQ(itemsOf(found), c.found);
    }

    // Another inheritance rule, or a block in normal mode, compares nothing.
    compiled().setCompTimes(1.0, 10.0);
    // The parent starts at 1 while the child still answers 2.5 from the last row, so the null
    // result below comes from the rule and not from equal times.
    target().rec.answer("getSampleTimeInheritanceRule", 1);
    EXPECT_EQ(checks().checkStartTime(), nullptr);
    target().rec.answer("getSampleTimeInheritanceRule", 2);
    block.setGrEnumParamValue(mdlref::prm::SimulationMode, 0);
    // The mode was changed after the checks had been made. Dropping them makes the next call build
    // new ones for a block in normal mode.
    block.destroyCompiledInformation();
    // The new target has the fixture's rule 1 again. Without rule 2 the null result below would
    // say nothing about normal mode.
    target().rec.answer("getSampleTimeInheritanceRule", 2);
    target().rec.answer("getStartTime", 5.0);
    // Confirms the premise, so that the null result can be put down to the mode.
    ASSERT_TRUE(checks().getIsNormalMode());
    EXPECT_EQ(checks().checkStartTime(), nullptr);
}

// Changes one condition at a time. While the parent allows concurrent tasks and the child does
// not, the difference is an error if the child is multi-rate, multitasking without flag value 4,
// or behind a function-call port group. In the other direction it is an error even where none of
// these holds.
TEST_F(ModelRefConsistencyChecksTest, ConcurrentTaskSupportMattersOnlyWhereTasksCouldRunConcurrently)
{
    const auto error = [](const char* parent, const char* child) {
        return std::vector<Message>{
            msg("MdlRefConcurrentTasksSupportMismatch", {"model/M", "model", "child", parent, child})};
    };
    ConfigSetSolverComponent& solver = BDConfigSetInfo::getSolverComponent(b.diagram());
    // A reference into the diagram's own parameters, so the assignments below change the parent
    // directly.
    std::uint8_t& flags = b.diagram().getEditParams().flagByte;

    // The parent allows concurrent tasks, the child does not.
    solver.concurrentTasks = true;
    target().rec.answer("getSolverMode", 1);
    EXPECT_EQ(checks().checkConcurrentTaskSupport(), nullptr) << "single-rate, single-tasking, no function calls";
    target().rec.answer("getIsMultiRate", true);
    EXPECT_EQ(itemsOf(checks().checkConcurrentTaskSupport()), error("on", "off"));
    // Takes the multi-rate condition away again, so the next error can come just from the
    // multitasking mode.
    target().rec.answer("getIsMultiRate", false);
    target().rec.answer("getSolverMode", 2);
    EXPECT_EQ(itemsOf(checks().checkConcurrentTaskSupport()), error("on", "off"));
    flags = 4;
    EXPECT_EQ(checks().checkConcurrentTaskSupport(), nullptr) << "multitasking with flag value 4";
    // Brings the error back although flag value 4 is still set, which shows that a port group
    // counts on its own.
    block.mFcnCallPortGroups.emplace_back(0);
    EXPECT_EQ(itemsOf(checks().checkConcurrentTaskSupport()), error("on", "off")) << "a function-call port group";
    block.mFcnCallPortGroups.clear();

    // A child that supports concurrent tasks always differs where the parent does not.
    solver.concurrentTasks = false;
    // The port group is gone, the child is single-rate and flag value 4 is still set. The same
    // state passed above with the roles reversed, so the direction of the difference decides.
    target().rec.answer("getConcurrentTaskSupport", true);
    EXPECT_EQ(itemsOf(checks().checkConcurrentTaskSupport()), error("off", "on"));
    // Equal settings never differ.
    solver.concurrentTasks = true;
    // Clears the flag, so that the null result rests on equal settings and not on flag value 4.
    flags = 0;
    EXPECT_EQ(checks().checkConcurrentTaskSupport(), nullptr);
}

// Gives the child three global parameters, "K", "L" and "M", and an engine that calls just "K"
// tunable in the parent. A full check therefore reports "L" and "M", in that order.
class ParameterTunabilityTest : public ModelRefConsistencyChecksTest {
protected:
    void SetUp() override
    {
        ModelRefConsistencyChecksTest::SetUp();
        vnMdlRefCompPrmIntf& intf = *target().getPrmIntf();
        // The count is set before the parameters are registered, so indices 0 to 2 are in range.
        intf.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, 3);
        for (int i = 0; i < 3; ++i) {
            ModelRefIntfParamInfoProxy::Ptr proxy = ModelRefIntfParamInfoProxy::makeDefault();
            // Makes the names from the index: 0 gives "K", 1 gives "L" and 2 gives "M".
            proxy->setName(std::string(1, static_cast<char>('K' + i)));
            intf.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, i, std::move(proxy));
        }
        // "L" resolves to a parameter that is not tunable in the parent, "M" too.
        ctx.engine.rec.answerWith("isResolvedParameterTunable", [](const vntest::RecordedCall& call) {
            // The name is the third argument of the request. Names the fixture did not register,
            // such as "N", also count as tunable.
            const std::string name = call.arg<std::string>(2);
            return name != "L" && name != "M";
        });
    }
    void setMode(int mode) { configSet().setIntProp("PrmTuningMode", mode); }
};

TEST_F(ParameterTunabilityTest, EachGlobalParameterIsResolvedForTheParentInsideOneAccessInterval)
{
    // The counter runs on across tests, so the test keeps its starting value and compares the
    // difference.
    const long begun = vndd::accessIntervalsBegun();
    ctx.engine.rec.clearCalls();
    vnsvDiagnosticImpl* found = checks().checkParameterTunability();
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{
                                  msg("TunableParameterCannotBeChangedToNonTunable", {"L", "child"}),
                                  msg("TunableParameterCannotBeChangedToNonTunable", {"M", "child"}),
                              }));
    // One interval covers all three resolutions. Opening one for each parameter would raise the
    // counter by 3.
    EXPECT_EQ(vndd::accessIntervalsBegun(), begun + 1);
    EXPECT_EQ(vndd::openAccessIntervals(), 0);
    ASSERT_EQ(ctx.engine.rec.count("isResolvedParameterTunable"), 3U);
    const vntest::RecordedCall& last = *ctx.engine.rec.last("isResolvedParameterTunable");
    EXPECT_EQ(last.arg<const VNRootBD*>(0), &b.diagram());
    // The target is handed over as an untyped pointer, so both sides are compared as addresses.
    EXPECT_EQ(last.arg<const void*>(1), static_cast<const void*>(block.getCompTgt()));
    EXPECT_EQ(last.arg<std::string>(2), "M");
    EXPECT_EQ(last.arg<int>(3), 0);
}

// The names to check have two sources. Normally they come from the target's parameter interface.
// When the parent generates code they come from the imported code target information, and the
// interface's "K", "L" and "M" no longer count.
TEST_F(ParameterTunabilityTest, ACodeGeneratingParentTakesTheTunableParametersOfTheCodeTargetInformation)
{
    EXPECT_EQ(*target().getTunableParams(), (std::vector<std::string>{"K", "L", "M"}));
    // The downcast holds because the fixture's engine answer makes each target as a TestCompTgt.
    static_cast<mrtest::TestCompTgt&>(target()).parentGeneratesCode = true;
    EXPECT_TRUE(target().getTunableParams()->empty()) << "no information imported";

    dxArray* m = mrtest::xcg::model("child");
    // "M" is in both sources and "N" just in this one, so the lists can't be confused with each
    // other.
    mrtest::xcg::set(m, "tunableParamsList",
                     mrtest::xcg::cell({mrtest::xcg::withIdentifier("M"), mrtest::xcg::withIdentifier("N")}));
    dxArray* record = mrtest::xcg::cell({m});
    VnModelRefXCGTgtInfo::getOrCreate(compiled()).importModelRefXCGTgtInfo(record, &b.diagram());
    // The names are read after the record has been destroyed, so the import must have kept its own
    // copy. The model was placed in the cell and is not destroyed separately.
    dxDestroyArray(record);
    EXPECT_EQ(*target().getTunableParams(), (std::vector<std::string>{"M", "N"}));
    // "N" resolves as tunable. "L" is not tunable either, but it is not in the imported list and
    // so is not reported.
    EXPECT_EQ(itemsOf(checks().checkParameterTunability()),
              (std::vector<Message>{msg("TunableParameterCannotBeChangedToNonTunable", {"M", "child"})}));
}

TEST_F(ParameterTunabilityTest, InlinedParentsNeedAnInliningChildAndModeTwoSkipsEveryCheck)
{
    // Drops the calls recorded so far, so that the counts of 0 below speak for this test's checks.
    ctx.engine.rec.clearCalls();
    setMode(2);
    EXPECT_EQ(checks().checkParameterTunability(), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("isResolvedParameterTunable"), 0U);
    // Mode 2 is tested before anything else: the child is not even asked whether it inlines its
    // parameters.
    EXPECT_EQ(target().rec.count("getInlineParameters"), 0U);

    setMode(1);
    // An inlining parent with a child that does not inline gives one general error instead of one
    // error for each parameter.
    target().rec.answer("getInlineParameters", false);
    vnsvDiagnosticImpl* found = checks().checkParameterTunability();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->items.at(0).handles.empty());
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("InlineOffParentInlineOn", {"child", "model", "child"})}));
    EXPECT_EQ(ctx.engine.rec.count("isResolvedParameterTunable"), 0U) << "the check stops there";

    // With both sides inlining, the check goes on to the single parameters and reports "L" and "M"
    // as usual.
    target().rec.answer("getInlineParameters", true);
    EXPECT_EQ(idsOf(itemsOf(checks().checkParameterTunability())),
              (std::vector<std::string>{id("TunableParameterCannotBeChangedToNonTunable"),
                                        id("TunableParameterCannotBeChangedToNonTunable")}));
}

TEST_F(ParameterTunabilityTest, AFailingResolutionPassesThroughAndEndsTheInterval)
{
    // The exception is thrown at the first parameter, while the access interval is open.
    ctx.engine.rec.throwOn("isResolvedParameterTunable", Vantric::General::InternalError("resolve"));
    // The check must let the exception through unchanged. The discard inside the lambda matters
    // just for the case that nothing is thrown, when the result would need releasing.
    EXPECT_EQ(lbtest::raised([&] { vnsvDiscardDiagnostic(checks().checkParameterTunability()); }).id,
              "Vantric:General:InternalError");
    // The interval has to be closed while the exception unwinds. One left open would still be
    // counted here.
    EXPECT_EQ(vndd::openAccessIntervals(), 0);
}

// Two conditions are needed for the error: the block is in a hardware environment and the child
// lacks the state semantics. The first and last calls each leave one of them out and get null.
TEST_F(ModelRefConsistencyChecksTest, AHardwareEnvironmentNeedsAChildWithItsStateSemantics)
{
    EXPECT_EQ(checks().checkStateSemanics(), nullptr);
    block.setIsInHardwareEnvironment(true);
    EXPECT_EQ(itemsOf(checks().checkStateSemanics()),
              (std::vector<Message>{msg("MdlRefStateSemanticsMismatch", {"model/M", "child"})}));
    target().rec.answer("getSupportsHardwareStateSemantics", true);
    EXPECT_EQ(checks().checkStateSemanics(), nullptr);
}

// Provokes one error in each of eight checks at the same time. The phase must not stop at the
// first one, and the result must list them in the order in which the checks run.
TEST_F(ModelRefConsistencyChecksTest, ParameterEvaluationCollectsEveryErrorInCheckOrder)
{
    RecordingCompTgt& t = target();
    // Type 1 under a parent of type 2 is the one combination that the early solver-type check
    // refuses.
    t.rec.answer("getSolverType", 1);
    b.diagram().setSolverType(2);
    BDConfigSetInfo::getDebugComponent(b.diagram()).frameProcessingCompatibilityMsg = 2;
    t.rec.answer("getUseDivisionForNetSlopeComputation", 2);
    t.rec.answer("getSampleTimeInheritanceRule", 2);
    t.rec.answer("getStartTime", 3.0);
    t.rec.answer("getConcurrentTaskSupport", true);
    // The child's inlining answer is left unscripted and counts as false, so the tunability check
    // gives its general error and no error for a single parameter.
    configSet().setIntProp("PrmTuningMode", 1);
    block.setIsInHardwareEnvironment(true);
    // The block is not in software-in-the-loop mode, so the hardware settings are compared just
    // because the switch is off.
    vnfeature::ScopedValue off(*VNFEAT_HeterogeneousHWSettingSupport, 0);
    vnMdlRefCompTgt::HardwareSettings child = parentDefaults();
    child[0] = 16;
    t.rec.answer("getHardwareSettings", child);

    EXPECT_EQ(idsOf(itemsOf(block.runConsistencyChecks(Checks::DuringParameterEvaluation))),
              (std::vector<std::string>{id("SolverTypeMismatch2"), id("InconsistentMdlrefFrameDiagnosticsSettings"),
                                        id("MdlRefHardwareSettingsMismatch"), id("MdlRefInconsistentOptimSettingsStr"),
                                        id("MdlRefInconsistentStartTime"), id("MdlRefConcurrentTasksSupportMismatch"),
                                        id("InlineOffParentInlineOn"), id("MdlRefStateSemanticsMismatch")}));
    // None of these errors depends on the solver message level, and none has been turned into a
    // warning.
    EXPECT_TRUE(warnings().empty());
}

// ---- after propagation ---------------------------------------------------------------------------

TEST_F(ModelRefConsistencyChecksTest, AFixedStepChildAtAContinuousRateUnderAVariableStepParent)
{
    // The reverse of the early check: the child is fixed-step and the parent variable-step. That
    // is a matter of the message level, and just for a block at a continuous rate.
    target().rec.answer("getSolverType", 2);
    b.diagram().setSolverType(1);
    setLevel(2);
    EXPECT_EQ(checks().checkSolverType(), nullptr) << "no continuous rate";
    setContinuousRate();
    vnsvDiagnosticImpl* found = checks().checkSolverType();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->items.at(0).handles, blockHandle());
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("SolverTypeMismatch", {"model", "model/M", "child"})}));

    // Level 1 moves the same message from the result to the recorded warnings, and the check then
    // answers null.
    setLevel(1);
    EXPECT_EQ(checks().checkSolverType(), nullptr);
    EXPECT_EQ(warnings(), (std::vector<Message>{msg("SolverTypeMismatch", {"model", "model/M", "child"})}));
    // The warning keeps the block's handle, as the error did.
    EXPECT_EQ(vnsv::recordedWarnings().at(0).items.at(0).handles, blockHandle());

    // A child whose second solver-type value is set cannot run there at all, whatever the level.
    target().rec.answer("getSecondSolverType", 1);
    // The message changes from SolverTypeMismatch to InvSolverType, which stays an error at level
    // 0 and at level 1 too.
    for (int level : {0, 1, 2}) {
        setLevel(level);
        EXPECT_EQ(itemsOf(checks().checkSolverType()),
                  (std::vector<Message>{msg("InvSolverType", {"model", "model/M", "child"})}))
            << level;
    }
    // With a fixed-step parent the two types agree, and the second solver type does not matter any
    // more.
    b.diagram().setSolverType(2);
    EXPECT_EQ(checks().checkSolverType(), nullptr);
}

TEST_F(ModelRefConsistencyChecksTest, TaskingModesFollowTheirRules)
{
    struct Case {
        const char* what;
        int parent;
        int child;
        bool multiRate;
        bool exportFcnParent;
        bool fcnCallGroup;
        bool periodicEventPort;
        bool concurrentWithFlag;
        std::vector<std::string> errors;
        std::vector<std::string> warned;
    };
    // In the columns for parent and child, 1 is single-tasking and 2 is multitasking. A
    // function-call group in a multitasking child gives FcnCallMTaskingInSTasking, but with a
    // periodic event port beside it the same pair falls back to the ordinary SolverModeMismatch.
    // An export-function parent lifts the error in both directions.
    const std::vector<Case> cases{
        {"same mode", 2, 2, true, false, true, false, false, {}, {}},
        {"concurrent tasks with flag 4", 1, 2, false, false, false, false, true, {}, {}},
        {"multi-rate single-tasking child", 2, 1, true, false, false, false, false, {id("MRateSTaskingInMTasking")}, {}},
        {"export-function parent", 2, 1, true, true, false, false, false, {}, {}},
        {"single-rate single-tasking child", 2, 1, false, false, false, false, false, {}, {}},
        {"function-call group", 1, 2, false, false, true, false, false, {id("FcnCallMTaskingInSTasking")}, {}},
        {"function-call group with periodic port", 1, 2, false, false, true, true, false, {id("SolverModeMismatch")}, {}},
        {"periodic port in export-function parent", 1, 2, false, true, false, true, false, {}, {}},
        {"multitasking child", 1, 2, false, false, false, false, false, {id("SolverModeMismatch")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        compiled().setSolverMode(c.parent);
        target().rec.answer("getSolverMode", c.child);
        target().rec.answer("getIsMultiRate", c.multiRate);
        b.diagram().setIsExportFcnDiagram(c.exportFcnParent);
        // The same block serves all rows, so a group left over from the row before would change
        // the result.
        block.mFcnCallPortGroups.clear();
        if (c.fcnCallGroup) {
            block.mFcnCallPortGroups.emplace_back(0);
        }
        ModelEventPortInfo& events = block.getMdlEventPortInfo();
        // An index range from 0 to 0 stands for one periodic port, and -1 in both fields for none.
        events.mFirstPeriodicIdx = c.periodicEventPort ? 0 : -1;
        events.mLastPeriodicIdx = c.periodicEventPort ? 0 : -1;
        // The exemption needs both parts, so the concurrent-tasks setting and flag value 4 are
        // switched together.
        BDConfigSetInfo::getSolverComponent(b.diagram()).concurrentTasks = c.concurrentWithFlag;
        b.diagram().getEditParams().flagByte = c.concurrentWithFlag ? 4 : 0;
        // At level 2 a plain mode mismatch comes back as an error, so the rows can be compared
        // through the result alone.
        setLevel(2);
        vnsvDiagnosticImpl* found = checks().checkSolverMode();
        if (found != nullptr) {
            EXPECT_EQ(found->items.at(0).handles, blockHandle());
        }
        EXPECT_EQ(idsOf(itemsOf(found)), c.errors);
    }
    // The last row left these empty already. Resetting them here keeps the part below independent
    // of the table's order.
    block.mFcnCallPortGroups.clear();
    block.getMdlEventPortInfo().mFirstPeriodicIdx = -1;
    block.getMdlEventPortInfo().mLastPeriodicIdx = -1;

    // The arguments, and the levels of the mismatch itself.
    compiled().setSolverMode(2);
    target().rec.answer("getSolverMode", 1);
    // Needed for the error: a single-tasking child with one rate passes under a multitasking
    // parent, as the table shows.
    target().rec.answer("getIsMultiRate", true);
    EXPECT_EQ(itemsOf(checks().checkSolverMode()),
              (std::vector<Message>{msg("MRateSTaskingInMTasking", {"model", "child", "model/M"})}));
    compiled().setSolverMode(1);
    target().rec.answer("getSolverMode", 2);
    EXPECT_EQ(itemsOf(checks().checkSolverMode()),
              (std::vector<Message>{msg("SolverModeMismatch", {"model", "model/M", "child"})}));
    // Just the plain mismatch follows the level. At 1 it becomes a warning and at 0 it disappears.
    setLevel(1);
    EXPECT_EQ(checks().checkSolverMode(), nullptr);
    EXPECT_EQ(warnings(), (std::vector<Message>{msg("SolverModeMismatch", {"model", "model/M", "child"})}));
    // The warning from level 1 would otherwise still be in the list and fail the expectation for
    // level 0.
    vnsv::clearRecordedWarnings();
    setLevel(0);
    EXPECT_EQ(checks().checkSolverMode(), nullptr);
    EXPECT_TRUE(warnings().empty());
}

// Sets up a pair that fails, "ode3" against "ode4", then lifts the error by changing one condition
// at a time and putting it back. The names count just if both models are fixed-step here, the
// child asks for the name check and the parent has not left the choice to the engine.
TEST_F(ModelRefConsistencyChecksTest, SolverNamesMustAgreeUnlessTheParentChoosesAutomatically)
{
    RecordingCompTgt& t = target();
    ConfigSetSolverComponent& solver = BDConfigSetInfo::getSolverComponent(b.diagram());
    solver.solverName = "ode3";
    b.diagram().setSolverType(2);
    t.rec.answer("getSolverType", 2);
    t.rec.answer("getSolverName", std::string("ode4"));
    t.rec.answer("getSolverNameCheckFlag", true);
    setLevel(2);
    vnsvDiagnosticImpl* found = checks().checkSolverName();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->items.at(0).handles, blockHandle());
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("SolverNameMismatch", {"model", "child", "model/M"})}));

    // The parent's name alone decides: the child still answers "ode4", and neither automatic name
    // is reported.
    for (const char* automatic : {"VariableStepAuto", "FixedStepAuto"}) {
        solver.solverName = automatic;
        EXPECT_EQ(checks().checkSolverName(), nullptr) << automatic;
    }
    solver.solverName = "ode3";
    setLevel(1);
    EXPECT_EQ(checks().checkSolverName(), nullptr);
    EXPECT_EQ(idsOf(warnings()), (std::vector<std::string>{id("SolverNameMismatch")}));
    // Back to errors. At level 1 the check answers null even for a mismatch, so the null results
    // below would prove nothing.
    setLevel(2);

    // Cases the solver-type checks speak of, an unchecked name and an equal name.
    t.rec.answer("getSolverType", 1);
    EXPECT_EQ(checks().checkSolverName(), nullptr);
    // Restores the child's type, so that the next null result comes from the parent's type alone.
    t.rec.answer("getSolverType", 2);
    b.diagram().setSolverType(1);
    EXPECT_EQ(checks().checkSolverName(), nullptr);
    b.diagram().setSolverType(2);
    t.rec.answer("getSolverNameCheckFlag", false);
    EXPECT_EQ(checks().checkSolverName(), nullptr);
    t.rec.answer("getSolverNameCheckFlag", true);
    t.rec.answer("getSolverName", std::string("ode3"));
    EXPECT_EQ(checks().checkSolverName(), nullptr);
}

// One check covers two comparisons, the step sizes and the solver data. Both can fail together and
// are then joined into one diagnostic with two items, step size first. They differ in how they
// react to the message level.
TEST_F(ModelRefConsistencyChecksTest, FixedStepsAndSolverDataAreBothCheckedAndJoined)
{
    RecordingCompTgt& t = target();
    b.diagram().setSolverType(2);
    compiled().setCompFixedStepSize(0.1);
    compiled().setCompSolverDataCount(1);
    BDConfigSetInfo::getSolverComponent(b.diagram()).solverName = "ode3";
    t.rec.answer("getFixedStepSize", 0.2);
    t.rec.answer("getSecondSolverType", 1);
    setLevel(2);
    // Everything that could be reported is already set up, so the missing continuous rate is the
    // one reason for the null result.
    EXPECT_EQ(checks().checkFixedStep(), nullptr) << "no continuous rate";
    setContinuousRate();
    const Message fixedStep = msg("FixedStepMismatch", {"model", "0.1", "model/M", "child", "0.2"});
    const Message solver = msg("SolverMismatch", {"model", "model/M", "child", "ode3", "model", "child", "child"});
    vnsvDiagnosticImpl* found = checks().checkFixedStep();
    ASSERT_NE(found, nullptr);
    // Both joined items must carry the block's handle, not just the first.
    for (const vnsvDiagnosticItem& item : found->items) {
        EXPECT_EQ(item.handles, blockHandle());
    }
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{fixedStep, solver}));

    // Level 1 splits the pair: the step size stays an error, while the solver message becomes a
    // warning.
    setLevel(1);
    EXPECT_EQ(itemsOf(checks().checkFixedStep()), (std::vector<Message>{fixedStep}));
    EXPECT_EQ(warnings(), (std::vector<Message>{solver}));
    setLevel(2);

    // What lifts each part.
    t.rec.answer("getSolverNameCheckFlag", true);
    EXPECT_EQ(itemsOf(checks().checkFixedStep()), (std::vector<Message>{fixedStep}));
    t.setExemptFromFixedStepCheck(true);
    EXPECT_EQ(checks().checkFixedStep(), nullptr);
    // Takes the exemption back, so that the error is there again for the next condition to lift.
    t.setExemptFromFixedStepCheck(false);
    {
        // The inner block limits the feature value to one check. When it closes, the old value is
        // back.
        vnfeature::ScopedValue multiSolver(*VNFEAT_MultiSolver, 1);
        EXPECT_EQ(checks().checkFixedStep(), nullptr);
    }
    t.rec.answer("getSecondSolverType", 0);
    EXPECT_EQ(checks().checkFixedStep(), nullptr);
    t.rec.answer("getSecondSolverType", 1);
    // Equal steps of 0.1 pass. The line after the check sets 0.2 again, so that the last case
    // rests on the parent's solver type.
    t.rec.answer("getFixedStepSize", 0.1);
    EXPECT_EQ(checks().checkFixedStep(), nullptr);
    t.rec.answer("getFixedStepSize", 0.2);
    b.diagram().setSolverType(1);
    EXPECT_EQ(checks().checkFixedStep(), nullptr);
}

// One scenario per solver message of the phase after propagation.
struct SolverScenario {
    // Used twice, as the name in the failure trace and as the one message id expected from the
    // whole phase.
    const char* key;
    // True for the four messages that follow the solver message level, false for the four that are
    // errors at any level.
    bool silencedAtLevelZero;
    // Runs after the common starting state is in place and overrides just what its message needs.
    std::function<void(RecordingCompTgt&, VNRootBD&, ModelRefBlock&)> arrange;
};

TEST_F(ModelRefConsistencyChecksTest, LevelZeroSilencesExactlyTheFourSolverMismatches)
{
    // Set once before the loop. The solver-type and step-size scenarios would find nothing without
    // this rate.
    setContinuousRate();
    const std::vector<SolverScenario> scenarios{
        {"SolverTypeMismatch", true,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock&) {
             t.rec.answer("getSolverType", 2);
             parent.setSolverType(1);
         }},
        {"InvSolverType", false,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock&) {
             // The same type pair as in the scenario before. Setting the second solver type is
             // what turns the message into the one that level 0 does not silence.
             t.rec.answer("getSolverType", 2);
             t.rec.answer("getSecondSolverType", 1);
             parent.setSolverType(1);
         }},
        {"SolverModeMismatch", true,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock&) {
             t.rec.answer("getSolverMode", 2);
             parent.getCompBD()->setSolverMode(1);
         }},
        {"MRateSTaskingInMTasking", false,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock&) {
             t.rec.answer("getSolverMode", 1);
             t.rec.answer("getIsMultiRate", true);
             parent.getCompBD()->setSolverMode(2);
         }},
        {"FcnCallMTaskingInSTasking", false,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock& block) {
             t.rec.answer("getSolverMode", 2);
             parent.getCompBD()->setSolverMode(1);
             // Turns the mode mismatch of the pair above into its own error. The group is stored
             // in the block and not in the target, so the loop has to clear it.
             block.mFcnCallPortGroups.emplace_back(0);
         }},
        {"SolverNameMismatch", true,
         [](RecordingCompTgt& t, VNRootBD&, ModelRefBlock&) {
             t.rec.answer("getSolverType", 2);
             t.rec.answer("getSolverName", std::string("ode4"));
             t.rec.answer("getSolverNameCheckFlag", true);
         }},
        {"FixedStepMismatch", false,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock&) {
             t.rec.answer("getFixedStepSize", 0.5);
             t.rec.answer("getSecondSolverType", 1);
             // Keeps the solver-data message out, so that the step sizes of 0.1 and 0.5 give the
             // only item.
             t.rec.answer("getSolverNameCheckFlag", true);
             parent.getCompBD()->setCompFixedStepSize(0.1);
         }},
        {"SolverMismatch", true,
         [](RecordingCompTgt& t, VNRootBD& parent, ModelRefBlock&) {
             // Overrides the common state, where the name check is on. With the check off, the
             // solver data is compared instead.
             t.rec.answer("getSolverNameCheckFlag", false);
             parent.getCompBD()->setCompSolverDataCount(2);
         }},
    };
    for (const SolverScenario& s : scenarios) {
        SCOPED_TRACE(s.key);
        // The run at level 2 shows that the scenario really produces its message. Without it, an
        // empty result at level 0 could also come from a faulty arrangement.
        for (int level : {2, 0}) {
            SCOPED_TRACE(level);
            // A fresh target and parent for each run: a fixed-step parent and child with one solver
            // name, the same tasking mode and nothing else that differs.
            block.destroyCompiledInformation();
            block.mFcnCallPortGroups.clear();
            b.diagram().setSolverType(2);
            BDConfigSetInfo::getSolverComponent(b.diagram()).solverName = "ode3";
            compiled().setSolverMode(1);
            compiled().setCompFixedStepSize(0.0);
            compiled().setCompSolverDataCount(0);
            // Has to come after destroyCompiledInformation, so that this call makes a new target
            // and no answer from the scenario before is left.
            RecordingCompTgt& t = target();
            t.rec.answer("getSolverType", 2);
            t.rec.answer("getSolverMode", 1);
            t.rec.answer("getSolverName", std::string("ode3"));
            t.rec.answer("getSolverNameCheckFlag", true);
            // Comes after the common answers, since a later answer replaces an earlier one.
            s.arrange(t, b.diagram(), block);
            setLevel(level);
            vnsv::clearRecordedWarnings();
            // Runs the whole phase and not a single check, so the exact comparison below also
            // shows that no other check reports anything.
            const std::vector<std::string> found = idsOf(itemsOf(block.runConsistencyChecks(Checks::AfterPropagation)));
            const bool silenced = level == 0 && s.silencedAtLevelZero;
            EXPECT_EQ(found, silenced ? std::vector<std::string>{} : std::vector<std::string>{id(s.key)});
            // Levels 2 and 0 give errors or silence. Warnings belong to level 1, which this test
            // leaves out.
            EXPECT_TRUE(warnings().empty());
        }
    }
    block.mFcnCallPortGroups.clear();
}

// ---- model start and the phases of the block -------------------------------------------------------

TEST_F(ModelRefConsistencyChecksTest, ModelStartWarnsAboutZeroCrossingControlAndAnswersNothing)
{
    b.diagram().setSolverType(1);
    target().rec.answer("getSolverType", 1);
    // The child's answer for zero-crossing control is left unscripted and differs from this 1,
    // which is what the warning is about.
    BDConfigSetInfo::getSolverComponent(b.diagram()).zeroCrossControl = 1;
    // The phase reports through the recorded warnings alone and answers null even though it found
    // a difference.
    EXPECT_EQ(block.runConsistencyChecks(Checks::AtModelStart), nullptr);
    // Fatal, because the next line reads the first recorded warning and would fail on an empty
    // list.
    ASSERT_EQ(warnings(), (std::vector<Message>{msg("MdlRefSolverParamZCControlMismatchWarn", {"model", "child", "model/M"})}));
    EXPECT_TRUE(vnsv::recordedWarnings().at(0).items.at(0).handles.empty());

    // Each row removes one condition for the warning: {1, 1, 1} has equal control, {2, 1, 0} a
    // fixed-step parent and {1, 2, 0} a fixed-step child.
    for (const auto& [parentType, childType, childControl] : {std::tuple{1, 1, 1}, {2, 1, 0}, {1, 2, 0}}) {
        vnsv::clearRecordedWarnings();
        b.diagram().setSolverType(parentType);
        target().rec.answer("getSolverType", childType);
        target().rec.answer("getZeroCrossControl", childControl);
        EXPECT_EQ(block.runConsistencyChecks(Checks::AtModelStart), nullptr);
        EXPECT_TRUE(warnings().empty()) << parentType << childType << childControl;
    }
}

TEST_F(ModelRefConsistencyChecksTest, TheBlockRunsNoPhaseWithoutChecksOrForAnUnknownPhase)
{
    b.diagram().setSolverType(2);
    // The checks are made together with the compile target. Before that the block has none to run,
    // and the phase answers null instead of failing.
    EXPECT_EQ(block.runConsistencyChecks(Checks::DuringParameterEvaluation), nullptr) << "no compile target yet";
    target().rec.answer("getSolverType", 1);
    // Creating the target already asked it several questions. They are dropped so that the empty
    // log below speaks for the unknown phase alone.
    target().rec.clearCalls();
    // A phase outside the known ones runs no check at all, so the target is not asked anything.
    EXPECT_EQ(block.runConsistencyChecks(static_cast<Checks::CompilePhase>(3)), nullptr);
    EXPECT_TRUE(target().rec.calls().empty());
    // The same state does give an error in a known phase, so the silence above was due to the
    // phase value.
    EXPECT_EQ(idsOf(itemsOf(block.runConsistencyChecks(Checks::DuringParameterEvaluation))),
              (std::vector<std::string>{id("SolverTypeMismatch2")}));
}

TEST_F(ModelRefConsistencyChecksTest, ThePhaseRunsOverTheValidListedBlocksOnceEachInListOrder)
{
    ModelRefBlock& second = b.adopt(newModelBlock(&b.blockContext()), u"N");
    second.setGrParamValue(mdlref::prm::ModelName, "other");
    ModelRefBlock& invalid = b.adopt(newModelBlock(&b.blockContext()), u"X");
    invalid.setGrParamValue(mdlref::prm::ModelName, "other");
    b.diagram().setSolverType(2);
    // The order of creation becomes the order of the list: "N", "X", "M". It differs from the
    // order in which the blocks were added to the diagram, so the result shows which of the two
    // counts.
    for (ModelRefBlock* each : {&second, &invalid, &block}) {
        vnsvDiscardDiagnostic(each->createCompTgt(&b.diagram()));
        // The newest entry belongs to the block served in this round, so all three children get
        // type 1 and would each be reported.
        made.back()->rec.answer("getSolverType", 1);
    }
    // Marks "X" as not valid after it has its target and its place in the list, so that it must be
    // skipped when the phase runs.
    invalid.setGrStateWord(1);
    // A block whose compiled information went and came back is listed twice.
    std::vector<VNBlock*>& list = compiled().getModelBlockList();
    // The second entry for "N" is added by hand here. The phase must still check "N" just once, at
    // its first place.
    list.push_back(&second);
    ASSERT_EQ(list, (std::vector<VNBlock*>{&second, &invalid, &block, &second}));

    vnsvDiagnosticImpl* found = Checks::runConsistencyChecksForModelBlocks(&compiled(), Checks::DuringParameterEvaluation);
    // Of four entries two are reported: "N" once and before "M", and "X" not at all, though its
    // child would fail as well.
    EXPECT_EQ(itemsOf(found), (std::vector<Message>{msg("SolverTypeMismatch2", {"model", "model/N", "other"}),
                                                    msg("SolverTypeMismatch2", {"model", "model/M", "child"})}));
    EXPECT_EQ(Checks::runConsistencyChecksForModelBlocks(&compiled(), Checks::AtModelStart), nullptr);
    // TearDown releases just the fixture's own block, so the targets of the two extra blocks are
    // released here.
    second.destroyCompiledInformation();
    invalid.destroyCompiledInformation();
}

} // namespace
