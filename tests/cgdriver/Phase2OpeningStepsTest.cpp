/*
 * Pins the first step list of phase 2, which holds the phase 1 re-run as a composite near its
 * start. Whole lists are compared per target under folding, AccelTarget, range analysis, unpadded
 * types and the constant block I/O switch. Two further tests look at position and content: where
 * the task-edge mark stands, and whether the composite equals the driver's own
 * optimizeAndEmitCodePhase1(true). The mark has no line number of its own, so 0 takes its place in
 * the expected lists.
 */
#include "tests/cgdriver/DriverTestSupport.hpp"

#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

struct Case {
    TargetId target;
    std::vector<Bit> bits;
    std::vector<int> lines; // 0: the task-edge mark
};

// dpt, accel and llvm share this list when everything is off. Folding inserts just 359, after 353,
// and the mark stays between 376 and 382.
const std::vector<int> dptOff = {351, 352, 353, 362, 365, 371, 373, 374, 375, 376, 0, 382, 383, 385, 386, 387, 388};
const std::vector<int> dptFolding = {351, 352, 353, 359, 362, 365, 371, 373, 374, 375, 376, 0, 382, 383, 385, 386, 387, 388};
const std::vector<int> plcOff = {351, 352, 353, 371, 373, 374, 375, 376, 387, 388};
const std::vector<int> vnciOff = {351, 352, 353, 362, 373, 374, 375, 376, 385, 386, 387, 388};
const std::vector<int> vnciFolding = {351, 352, 353, 359, 362, 373, 374, 375, 376, 385, 386, 387, 388};
// vnprv has no 351 and lists 355 and 359 even with folding off, so neither folding nor AccelTarget
// changes it.
const std::vector<int> vnprvOff = {352, 353, 355, 359, 371, 373, 374, 375, 376, 387, 388};

TEST(Phase2Opening, PerDriverWithFoldingAndTheAccelerationBit)
{
    // For llvm and vnci, 359 needs ExpressionFolding without AccelTarget. dpt lists it with or
    // without AccelTarget, accel does not list it even without that bit, and plc ignores folding.
    const Case cases[] = {
        {TargetId::dpt, {}, dptOff},
        {TargetId::accel, {}, dptOff},
        {TargetId::llvm, {}, dptOff},
        {TargetId::plc, {}, plcOff},
        {TargetId::vnci, {}, vnciOff},
        {TargetId::vnprv, {}, vnprvOff},
        {TargetId::dpt, {ExpressionFolding}, dptFolding},
        {TargetId::dpt, {ExpressionFolding, AccelTarget}, dptFolding},
        {TargetId::accel, {ExpressionFolding}, dptOff},
        {TargetId::llvm, {ExpressionFolding}, dptFolding},
        {TargetId::llvm, {ExpressionFolding, AccelTarget}, dptOff},
        {TargetId::plc, {ExpressionFolding}, plcOff},
        {TargetId::vnci, {ExpressionFolding}, vnciFolding},
        {TargetId::vnci, {ExpressionFolding, AccelTarget}, vnciOff},
        {TargetId::vnprv, {ExpressionFolding, AccelTarget}, vnprvOff},
    };
    for (const Case& c : cases) {
        Driver d = makeDriver(c.target, makeEnv(c.bits))->optimizeAndEmitCodePhase2Opening();
        EXPECT_EQ(stepsOf(d), named(c.lines)) << targetName(c.target) << " with " << c.bits.size() << " bits";
        EXPECT_EQ(d.useImmediate(), 2);
    }
}

TEST(Phase2Opening, RangeAnalysisUnpaddedTypesAndConstantBlockIO)
{
    // 378 needs a non-zero switch, -1 included, and no range analysis; plc and vnprv leave it out
    // even at 1. Range analysis also removes 365 from dpt. Unpadded types add 368 for dpt, plc and
    // vnprv.
    struct Setting {
        TargetId target;
        bool range;
        bool unpadded;
        int constBlockIO;
        std::vector<int> lines;
    } settings[] = {
        {TargetId::dpt, true, false, 1, without(dptOff, {365})},
        {TargetId::dpt, false, false, 1, {351, 352, 353, 362, 365, 371, 373, 374, 375, 376, 378, 0, 382, 383, 385, 386, 387, 388}},
        {TargetId::dpt, false, true, 0, {351, 352, 353, 362, 365, 368, 371, 373, 374, 375, 376, 0, 382, 383, 385, 386, 387, 388}},
        {TargetId::vnci, false, false, -1, {351, 352, 353, 362, 373, 374, 375, 376, 378, 385, 386, 387, 388}},
        {TargetId::vnci, true, false, 1, vnciOff},
        {TargetId::plc, false, true, 1, {351, 352, 353, 368, 371, 373, 374, 375, 376, 387, 388}},
        {TargetId::vnprv, false, true, 1, {352, 353, 355, 359, 368, 371, 373, 374, 375, 376, 387, 388}},
    };
    for (const Setting& s : settings) {
        vnfeature::ScopedValue io(*VNFEAT_EliminateConstBlockIOAssignments, s.constBlockIO);
        auto env = makeEnv();
        env->context().setRangeAnalysisMode(s.range);
        env->context().setUnpaddedTypeRecord(s.unpadded);
        Driver d = makeDriver(s.target, env)->optimizeAndEmitCodePhase2Opening();
        EXPECT_EQ(stepsOf(d), named(s.lines)) << targetName(s.target) << " range=" << s.range;
    }
}

TEST(Phase2Opening, TheMarkStandsDirectlyBeforeDeadCodeElimination)
{
    // Both switch values are tried because 378 slips in between 376 and the mark: the step before
    // the mark changes while the two after it stay the same.
    for (int constBlockIO : {0, 1}) {
        vnfeature::ScopedValue io(*VNFEAT_EliminateConstBlockIOAssignments, constBlockIO);
        for (TargetId t : {TargetId::dpt, TargetId::accel, TargetId::llvm}) {
            const auto steps = stepsOf(makeDriver(t, makeEnv())->optimizeAndEmitCodePhase2Opening());
            auto mark = std::find(steps.begin(), steps.end(), "mark VNCG.DPT_TaskEdgeAccessByValue");
            // The iterator is dereferenced and moved below, so a missing mark has to end the test
            // here.
            ASSERT_NE(mark, steps.end()) << targetName(t);
            ASSERT_NE(mark + 1, steps.end());
            EXPECT_EQ(*(mark + 1), "382 VNCG.DeadCodeElimination");
            EXPECT_EQ(*(mark + 2), "383 VNCG.DPT_TaskEdgeAccessByValue");
            EXPECT_EQ(*(mark - 1), constBlockIO ? "378 VNCG.EliminateConstBlockIOAssignments" : "376 VNCG.ApplyCorePeepholeOpt");
        }
    }
}

TEST(Phase2Opening, OpensWithTheDriversOwnPhase1ReRun)
{
    for (TargetId t : allTargets) {
        auto env = makeEnv({ExpressionFolding});
        auto driver = makeDriver(t, env);
        Driver d = driver->optimizeAndEmitCodePhase2Opening();
        const auto& steps = d.steps();
        // The composite is row 352. It comes second after 351, but first for vnprv, which has no
        // 351.
        const std::size_t at = t == TargetId::vnprv ? 0 : 1;
        // The kind is asserted first because the composite is followed on the next lines.
        ASSERT_EQ(steps.at(at).kind, Driver::Step::Kind::Composite) << targetName(t);
        EXPECT_EQ(steps[at].name, "VNCG.Phase1InPhase2Composite");
        // Comparing listings covers the nested steps too, so a re-run built with the flag for the
        // full run would fail here.
        EXPECT_EQ(steps[at].composite->listing(), driver->optimizeAndEmitCodePhase1(true).listing()) << targetName(t);
        // "VNCG.blk_prm_to_fcn" stands in the re-run (its line 303) and again at 387.
        EXPECT_NE(steps[at].composite->listing().find("VNCG.blk_prm_to_fcn derived/macx64/src/vncg_driver/src/driver.txt:303"),
                  std::string::npos);
        // Each target's list ends with 387 and 388, so the second from last is the repeat outside
        // the composite.
        EXPECT_EQ(stepsOf(d).at(stepsOf(d).size() - 2), "387 VNCG.blk_prm_to_fcn");
        EXPECT_TRUE(env->runLog().empty()) << "the folding composite is only listed";
    }
}

} // namespace
