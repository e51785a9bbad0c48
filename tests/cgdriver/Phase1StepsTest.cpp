/*
 * Checks which steps optimizeAndEmitCodePhase1 lists, and in what order, for six targets, both in
 * the full run (false) and in the re-run inside phase 2 (true). Expected lists are recorded line
 * numbers; named() turns them into the text that stepsOf() gives for a built Driver, so a lost,
 * extra or misplaced step fails. The first tests pin whole lists with everything off and on, and
 * the later ones isolate single steps, switch reads and step configurations. Feature switches are
 * shared between tests and so are set through ScopedValue, while context settings belong to one
 * env.
 */
#include "tests/cgdriver/DriverTestSupport.hpp"

#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

struct Case {
    TargetId target;
    bool phase1InPhase2;
    std::vector<int> lines;
};

// Besides the steps it pins two counters that hold for each target, both runs and whatever
// settings the env carries. The message names the target and the run because one test loops over
// twelve cases and the EXPECT macros go on after a failure.
void expectPhase1(const Case& c, const boost::shared_ptr<Env>& env, const char* settings)
{
    Driver d = makeDriver(c.target, env)->optimizeAndEmitCodePhase1(c.phase1InPhase2);
    EXPECT_EQ(stepsOf(d), named(c.lines)) << targetName(c.target) << " phase1InPhase2=" << c.phase1InPhase2 << ", "
                                          << settings;
    EXPECT_EQ(d.useImmediate(), 2);
    EXPECT_EQ(d.addServices(), 1);
}

// The full run has 18 steps. The re-run keeps eight of them and gains 303, which the full run
// lacks, so neither list can be derived from the other by removal alone.
const std::vector<int> fullOff = {274, 281, 282, 284, 286, 287, 288, 290, 291, 294, 296, 297, 299, 305, 306, 308, 309, 316};
const std::vector<int> rerunOff = {274, 290, 291, 303, 305, 306, 308, 309, 316};

TEST(Phase1, EverySwitchAndSettingOff)
{
    // llvm is spelled out because it differs in several places: its full run is fullOff less 274,
    // 284, 299, 308 and 309, and its re-run is rerunOff less 274, 308 and 309. vnprv lacks 309
    // alone.
    const Case cases[] = {
        {TargetId::dpt, false, fullOff},
        {TargetId::dpt, true, rerunOff},
        {TargetId::accel, false, fullOff},
        {TargetId::accel, true, rerunOff},
        {TargetId::plc, false, fullOff},
        {TargetId::plc, true, rerunOff},
        {TargetId::vnci, false, fullOff},
        {TargetId::vnci, true, rerunOff},
        {TargetId::llvm, false, {281, 282, 286, 287, 288, 290, 291, 294, 296, 297, 305, 306, 316}},
        {TargetId::llvm, true, {290, 291, 303, 305, 306, 316}},
        {TargetId::vnprv, false, without(fullOff, {309})},
        {TargetId::vnprv, true, without(rerunOff, {309})},
    };
    for (const Case& c : cases) {
        expectPhase1(c, makeEnv(), "all off");
    }
}

TEST(Phase1, EverySwitchAndSettingThatAddsAStepOn)
{
    // These guards have to be named locals: the switches must still be at 1 when the drivers in
    // the loop below are built.
    vnfeature::ScopedValue reusable(*VNFEAT_ReusableFcnInIR, 1);
    vnfeature::ScopedValue anonymous(*VNFEAT_VNCGEliminateAnonymousStructTypes, 1);
    vnfeature::ScopedValue overflow(*VNFEAT_VNPRVCheckOverflowFlag, 1);
    // Against the lists with everything off, 318 and 321 join all cases, 278 joins each re-run but
    // plc's, and 314 joins dpt, accel and llvm. The settings also take 294 out of each full run
    // but plc's, so dpt goes from 18 steps to 20: three more, one less.
    const Case cases[] = {
        {TargetId::dpt, false, {274, 281, 282, 284, 286, 287, 288, 290, 291, 296, 297, 299, 305, 306, 308, 309, 314, 316, 318, 321}},
        {TargetId::dpt, true, {274, 278, 290, 291, 303, 305, 306, 308, 309, 314, 316, 318, 321}},
        {TargetId::accel, false, {274, 281, 282, 284, 286, 287, 288, 290, 291, 296, 297, 299, 305, 306, 308, 309, 314, 316, 318, 321}},
        {TargetId::accel, true, {274, 278, 290, 291, 303, 305, 306, 308, 309, 314, 316, 318, 321}},
        {TargetId::llvm, false, {281, 282, 286, 287, 288, 290, 291, 296, 297, 305, 306, 314, 316, 318, 321}},
        {TargetId::llvm, true, {278, 290, 291, 303, 305, 306, 314, 316, 318, 321}},
        {TargetId::plc, false, {274, 281, 282, 284, 286, 287, 288, 290, 291, 294, 296, 297, 299, 305, 306, 308, 309, 316, 318, 321}},
        {TargetId::plc, true, {274, 290, 291, 303, 305, 306, 308, 309, 316, 318, 321}},
        {TargetId::vnci, false, {274, 281, 282, 284, 286, 287, 288, 290, 291, 296, 297, 299, 305, 306, 308, 309, 316, 318, 321}},
        {TargetId::vnci, true, {274, 278, 290, 291, 303, 305, 306, 308, 309, 316, 318, 321}},
        {TargetId::vnprv, false, {274, 281, 282, 284, 286, 287, 288, 290, 291, 296, 297, 299, 305, 306, 308, 316, 318, 321}},
        {TargetId::vnprv, true, {274, 278, 290, 291, 303, 305, 306, 308, 316, 318, 321}},
    };
    for (const Case& c : cases) {
        auto env = makeEnv({ExpressionFolding, IfToConditional});
        // The switch alone does not bring in 321; the step also depends on the verifier settings,
        // which is why both are turned on here.
        env->context().setVerifierCodeGen(true);
        env->context().setVerifierOverflowFlagRecord(true);
        expectPhase1(c, env, "all on");
    }
}

TEST(Phase1, VnciOnTheLlvmBackEndBuildsTheLlvmListWithoutIfToConditional)
{
    for (bool rerun : {false, true}) {
        for (const std::vector<Bit>& bits : {std::vector<Bit>{}, {ExpressionFolding, IfToConditional}}) {
            auto vnciEnv = makeEnv(bits);
            vnciEnv->context().setOption(LlvmBackEnd, true);
            const auto vnci = stepsOf(makeDriver(TargetId::vnci, vnciEnv)->optimizeAndEmitCodePhase1(rerun));
            auto llvm = stepsOf(makeDriver(TargetId::llvm, makeEnv(bits))->optimizeAndEmitCodePhase1(rerun));
            // With no bits neither list holds 314 and the erase does nothing. With both bits llvm
            // gains it and vnci does not, and that is the one difference allowed.
            std::erase(llvm, "314 VNCG.If2Cond");
            EXPECT_EQ(vnci, llvm) << "rerun=" << rerun;
        }
    }
}

TEST(Phase1, IfToConditionalNeedsFoldingAndIfToConditionalWithoutRangeAnalysis)
{
    struct Setting {
        // The first row meets all three conditions and each other row breaks exactly one, so
        // dropping any condition from the driver fails a row.
        bool folding, range, ifToConditional, added;
    } settings[] = {{true, false, true, true},
                    {false, false, true, false},
                    {true, true, true, false},
                    {true, false, false, false}};
    for (const Setting& s : settings) {
        auto env = makeEnv();
        env->context().setOption(ExpressionFolding, s.folding);
        env->context().setOption(IfToConditional, s.ifToConditional);
        env->context().setRangeAnalysisMode(s.range);
        const auto steps = stepsOf(makeDriver(TargetId::dpt, env)->optimizeAndEmitCodePhase1(false));
        // Counting, rather than searching, also catches a step that is listed twice. The message
        // prints the flags as digits, 101 for the first row.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "314 VNCG.If2Cond"), s.added ? 1 : 0)
            << s.folding << s.range << s.ifToConditional;
    }
}

TEST(Phase1, SwitchReadsAndTheirTests)
{
    // added and uses are separate facts, since a switch can be read and still add nothing. The
    // value 2 tells a test for equality with 1 from a test for non-zero, and -1 tells a test for
    // above 0 from one for non-zero. A count of 0 means that the target or the kind of run ruled
    // the step out before the switch was read.
    struct Reads {
        const char* why;
        VnFeature* feature;
        int value;
        TargetId target;
        bool rerun;
        int line;
        bool added;
        long uses;
    } reads[] = {
        {"equal to 1 only", VNFEAT_VNCGEliminateAnonymousStructTypes, 2, TargetId::dpt, false, 318, false, 1},
        {"equal to 1", VNFEAT_VNCGEliminateAnonymousStructTypes, 1, TargetId::vnprv, true, 318, true, 1},
        {"above 0 only", VNFEAT_ReusableFcnInIR, -1, TargetId::dpt, true, 278, false, 1},
        {"read only in the re-run", VNFEAT_ReusableFcnInIR, 1, TargetId::dpt, false, 278, false, 0},
        {"never for plc", VNFEAT_ReusableFcnInIR, 1, TargetId::plc, true, 278, false, 0},
        {"read first, then the verifier settings", VNFEAT_VNPRVCheckOverflowFlag, 1, TargetId::llvm, false, 321, false, 1},
    };
    for (const Reads& r : reads) {
        vnfeature::ScopedValue value(*r.feature, r.value);
        // Reset after the value is set and before the driver is built, so that the count covers
        // this row alone.
        r.feature->resetUses();
        const auto steps = stepsOf(makeDriver(r.target, makeEnv())->optimizeAndEmitCodePhase1(r.rerun));
        const std::string step = named({r.line}).front();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), step), r.added ? 1 : 0) << r.why;
        EXPECT_EQ(r.feature->uses(), r.uses) << r.why;
    }
}

TEST(Phase1, InspectorStepsAndTheAlgorithmLoweringComposite)
{
    auto env = makeEnv();
    env->setFixptPrefix("q_");
    auto driver = makeDriver(TargetId::plc, env);
    Driver d = driver->optimizeAndEmitCodePhase1(false);
    // For plc the list equals fullOff, so positions 0, 3, 12 and 15 are the rows 274, 284, 299 and
    // 308, and position 10 is 296. A step inserted earlier in the list shifts these indexes.
    EXPECT_EQ(configOf(d, 0), "DesignInspectorConfig phase=0 mode=1 enabled=1");
    EXPECT_EQ(configOf(d, 3), "DesignInspectorConfig phase=0 mode=0 enabled=0");
    EXPECT_EQ(configOf(d, 12), "DesignInspectorConfig phase=2 mode=0 enabled=0");
    EXPECT_EQ(configOf(d, 15), "DesignInspectorConfig phase=4 mode=0 enabled=0");
    const Driver::Step& lowering = d.steps().at(10);
    // ASSERT ends the test here if the step is of another kind, before its composite is
    // dereferenced.
    ASSERT_EQ(lowering.kind, Driver::Step::Kind::Composite);
    EXPECT_EQ(lowering.composite->listing(), driver->runAlgorithmLowering(false, "q_").listing());
    EXPECT_NE(lowering.composite->listing().find("prefix=q_"), std::string::npos);
}

} // namespace
