// The integrator run end to end: Src (-> Rst) -> DTI -> Out1 built, compiled, propagated, set up,
// given its execution block and stepped; outputs, saturation port, state and flags read back
// against values worked out from the methods' equations.

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DiscreteIntegratorExecBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/dintg/DintgRunTimeSupport.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/blockdiagram/blockcore/vnElapsedTimeService.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using namespace dintgtest;
using Prm = DiscreteIntegratorBlockPrmDescs;
// Steps add multiples of 0.1 and 0.2, which doubles cannot hold exactly, so outputs are compared
// within this tolerance.
constexpr double kTol = 1e-12;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The size check comes first because the loop indexes both vectors by the actual size. A failed
// ASSERT returns from this helper alone, so the calling test carries on after it.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTol) << what << " element " << i;
    }
}

// K 2, Ts 0.1, u 1, IC 0, State setting: each method's first outputs.
struct MethodCase {
    int method;
    std::vector<double> u;
    // One expected output per input sample, since the test steps once for each u.
    std::vector<double> y;
};

TEST(DiscreteIntegratorRunTime, EachMethodIntegratesOrAccumulatesAsItsEquationsSay)
{
    // The trapezoid keeps half of each input for the next step. In the last row g is 0.1, so y(0)
    // = 0.1 while the state moves on to 0.2, and y(1) = 0.2 + 0.1 * 3 = 0.5. The varying input
    // separates it from a method that uses a single sample.
    const std::vector<MethodCase> cases = {
        {1, {1, 1, 1}, {0.2, 0.4, 0.6}}, // backward Euler, g = K Ts
        {0, {1, 1, 1}, {0.0, 0.2, 0.4}}, // forward Euler
        {2, {1, 1, 1}, {0.1, 0.3, 0.5}}, // trapezoidal, g = K Ts / 2
        {3, {1, 1, 1}, {0.0, 2.0, 4.0}}, // accumulation forward, g = K
        {4, {1, 1, 1}, {2.0, 4.0, 6.0}}, // accumulation backward
        {5, {1, 1, 1}, {1.0, 3.0, 5.0}}, // accumulation trapezoidal, g = K / 2
        {2, {1, 3}, {0.1, 0.5}},         // y(1) = y(0) + g (u(0) + u(1))
    };
    for (const MethodCase& c : cases) {
        // A new run for each case starts the state at the initial condition again; sharing one
        // would carry the previous method's sum over.
        RunSetup setup;
        setup.method = c.method;
        DintgRun run(setup);
        // With this flag set, an output can show the state instead of a computed value, which
        // would shift the expected sequences.
        ASSERT_FALSE(run.dti.mResetOutputFlag);
        std::vector<double> y;
        for (double u : c.u) {
            y.push_back(run.step<double>({u})[0]);
        }
        expectNear(y, c.y, ("method " + std::to_string(c.method)).c_str());
    }
}

TEST(DiscreteIntegratorRunTime, SinglePrecisionIntegratesInFloat)
{
    // The expected values are built by adding floats, so they round as a single precision
    // accumulator does. A decimal such as 0.6 tested to the double tolerance would not match.
    const std::vector<std::pair<int, std::vector<float>>> cases = {
        {1, {0.2f, 0.2f + 0.2f, 0.2f + 0.2f + 0.2f}},
        {0, {0.0f, 0.2f, 0.2f + 0.2f}},
        {4, {2.0f, 4.0f, 6.0f}},
    };
    for (const auto& [method, expected] : cases) {
        RunSetup setup;
        setup.method = method;
        setup.type = 1;
        DintgRun run(setup);
        ASSERT_EQ(run.dti.getCompOutputPortDataType(0), 1);
        // The function pointer is already chosen before the first step. Checking it proves that
        // the float instance runs, not a double one whose result is narrowed afterwards.
        EXPECT_EQ(run.dti.mOutputFcn, &(DintgBuiltinDtSup<float, CoverageDecisionDummy>::DintgBuiltinInternalICOutputFcn));
        for (float e : expected) {
            EXPECT_FLOAT_EQ(run.step<float>({1.0f})[0], e) << "method " << method;
        }
    }
}

TEST(DiscreteIntegratorRunTime, TheUpperLimitClampsOutputAndStateAndDrivesTheSaturationPort)
{
    struct Case {
        int method;
        std::vector<double> y;
        std::vector<double> port;
    };
    // Backward Euler would reach 0.6 in the third step and is cut to 0.5 in that same output.
    // Forward Euler shows the old state, so the cut appears one step later: the update turns 0.6
    // into 0.5, and the next output, now exactly at the limit, reports saturation.
    const std::vector<Case> cases = {
        {1, {0.2, 0.4, 0.5, 0.5}, {0, 0, 1, 1}},
        // forward Euler: the state itself is clamped in the update
        {0, {0.0, 0.2, 0.4, 0.5, 0.5}, {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        RunSetup setup;
        setup.method = c.method;
        setup.limit = true;
        setup.satPort = true;
        DintgRun run(setup);
        ASSERT_TRUE(run.dti.mSaturate);
        ASSERT_EQ(run.dti.mSatPortIdx, 1);
        for (std::size_t k = 0; k < c.y.size(); ++k) {
            EXPECT_NEAR(run.step<double>({1.0})[0], c.y[k], kTol) << "method " << c.method << " step " << k;
            // The port carries the plain values -1, 0 or 1, so it is compared exactly, unlike y.
            EXPECT_EQ(run.sat(), c.port[k]) << "method " << c.method << " step " << k;
        }
        // Read after the last update and without a tolerance: the stored state must not pass the
        // limit, or the integrator would wind up behind a clamped output.
        EXPECT_LE(run.state<double>()[0], 0.5);
    }
}

// The coverage method is a plain function taking just the block, so the test hands its local
// coverage object over through this global.
VnModelCoverage* gCoverage = nullptr;
VnModelCoverage* coverageMethod(const VNBlock*)
{
    return gCoverage;
}

TEST(DiscreteIntegratorRunTime, LimitTiesCountAsSaturatedAndNaNStaysWithItsRecords)
{
    RunSetup setup;
    setup.limit = true;
    setup.satPort = true;
    DintgRun run(setup);
    VnModelCoverage coverage;
    gCoverage = &coverage;
    VNCompBlockPlatformInfo::setCompCovMethod(&run.dti, &coverageMethod);
    // Two recorders are made, and the limit decisions land in entry 1. Entry 0 is checked to stay
    // empty, which catches a wrong index.
    std::vector<VnModelCoverage::Recorder>& list = coverage.makeRecorderList(run.dti.getHandle(), 2);
    using Cov = DintgBuiltinDtSup<double, CoverageDecision>;
    using R = VnModelCoverage::RunTimeRecord;

    double v = -0.5; // at the lower limit
    Cov::DintgBuiltinLimitFcn(&run.dti, &run.record(), &v, true);
    EXPECT_EQ(v, -0.5);
    EXPECT_EQ(run.sat(), -1.0);
    // The upper limit is tested first and recorded with 1 in the middle field, then the lower one
    // with 0. A value of -0.5 fails the first test and meets the second, so a tie counts as
    // saturated.
    EXPECT_EQ(list[1].records, (std::vector<R>{{false, 1, 0}, {true, 0, 0}}));
    EXPECT_TRUE(list[0].records.empty());

    list[1].records.clear();
    v = 0.5; // at the upper limit: one record
    Cov::DintgBuiltinLimitFcn(&run.dti, &run.record(), &v, true);
    EXPECT_EQ(run.sat(), 1.0);
    // Once the upper test holds, the lower one is not evaluated, hence a single record.
    EXPECT_EQ(list[1].records, (std::vector<R>{{true, 1, 0}}));

    list[1].records.clear();
    v = kNaN;
    Cov::DintgBuiltinLimitFcn(&run.dti, &run.record(), &v, true);
    EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(run.sat(), 0.0);
    // Comparisons with NaN are false, so both decisions are recorded as not taken, the value
    // passes through unclamped and the port reads 0.
    EXPECT_EQ(list[1].records, (std::vector<R>{{false, 1, 0}, {false, 0, 0}}));

    // The single recorder takes precedence over the list, for both decisions.
    VnModelCoverage::Recorder& single = coverage.makeSingleRecorder(run.dti.getHandle());
    v = 0.0;
    DintgBuiltinDtSup<double, CoverageDecision>::DintgBuiltinLimitFcn(&run.dti, &run.record(), &v, false);
    EXPECT_EQ(single.records, (std::vector<R>{{false, 1, 0}, {false, 0, 0}}));
    // A dummy instance records nothing.
    single.records.clear();
    // The coverage method is still registered here; the template argument alone switches the
    // recording off.
    DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinLimitFcn(&run.dti, &run.record(), &v, false);
    EXPECT_TRUE(single.records.empty());
    // The coverage object is a local declared after the run and dies before it, so the global must
    // stop pointing at it here.
    gCoverage = nullptr;
}

struct ResetCase {
    const char* name;
    int method;
    // In the cases below 1 is rising, 2 falling, 4 level and 5 sampled level.
    int reset;
    // 0 is the State setting, 1 the Output setting.
    int icSetting;
    double ic;
    // Data type id of the reset signal: 0 for double, 8 for boolean.
    int resetType;
    std::vector<double> r;
    std::vector<double> y;
    std::vector<int> flags; // empty: not checked
};

TEST(DiscreteIntegratorRunTime, ResetsFollowTheirEdgeAndLevelRules)
{
    // On a reset the Output setting shows the initial condition itself (0.0), while the State
    // setting loads it and still adds g u (0.2). The level case gives flag 2 when the signal falls
    // to 0, which holds the initial condition for one more step: outputs 1, 1, 1 and then 1.2.
    // Sampled level has no such extra step. An edge needs a usable previous sample, so neither a
    // positive first sample nor a 1 after NaN resets.
    const std::vector<ResetCase> cases = {
        {"rising, Output setting", 1, 1, 1, 0.0, 0, {-1, 0, 1, 0}, {0.2, 0.4, 0.0, 0.2}, {0, 0, 1, 0}},
        {"rising, State setting", 1, 1, 0, 0.0, 0, {-1, 0, 1, 0}, {0.2, 0.4, 0.2, 0.4}, {0, 0, 1, 0}},
        {"rising, first sample positive", 1, 1, 0, 0.0, 0, {1, 1}, {0.2, 0.4}, {0, 0}},
        {"rising, NaN then 1", 1, 1, 0, 0.0, 0, {kNaN, 1}, {0.2, 0.4}, {0, 0}},
        {"falling 1, 0", 1, 2, 0, 0.0, 0, {1, 0}, {0.2, 0.2}, {0, 1}},
        {"falling 0, -1", 1, 2, 0, 0.0, 0, {0, -1}, {0.2, 0.4}, {0, 0}},
        {"level, forward Euler, IC 1", 0, 4, 0, 1.0, 0, {1, 1, 0, 0, 0}, {1, 1, 1, 1.2, 1.4}, {1, 1, 2, 0, 0}},
        {"rising, boolean", 1, 1, 0, 0.0, 8, {0, 1, 1}, {0.2, 0.2, 0.4}, {0, 1, 0}},
        {"sampled level", 1, 5, 0, 0.0, 0, {1, 0}, {0.2, 0.4}, {1, 0}},
    };
    for (const ResetCase& c : cases) {
        RunSetup setup;
        setup.method = c.method;
        setup.reset = c.reset;
        setup.icSetting = c.icSetting;
        setup.ic = c.ic;
        setup.resetType = c.resetType;
        DintgRun run(setup);
        ASSERT_EQ(run.dti.mResetPortIdx, 1) << c.name;
        ASSERT_NE(run.dti.mResetFlags, nullptr) << c.name;
        for (std::size_t k = 0; k < c.r.size(); ++k) {
            EXPECT_NEAR(run.step<double>({1.0}, {c.r[k]})[0], c.y[k], kTol) << c.name << " step " << k;
            if (!c.flags.empty()) {
                // The flag tells a reset that ran from an output that merely happens to match, and
                // it separates the two reasons 1 and 2.
                EXPECT_EQ(run.dti.mResetFlags[0], c.flags[k]) << c.name << " step " << k;
            }
        }
    }
}

TEST(DiscreteIntegratorRunTime, AScalarResetResetsEveryElementOfAVectorState)
{
    RunSetup setup;
    setup.reset = 1;
    setup.width = 3;
    DintgRun run(setup);
    ASSERT_EQ(run.dti.getCompOutputPortWidth(0), 3);
    expectNear(run.step<double>({1, 2, 3}, {0}), {0.2, 0.4, 0.6}, "first");
    expectNear(run.step<double>({1, 2, 3}, {0}), {0.4, 0.8, 1.2}, "second");
    // The signal rises from 0 to 1, so all three states go back to 0 and y = g u again. Without
    // the reset the third element would be 1.8.
    expectNear(run.step<double>({1, 2, 3}, {1}), {0.2, 0.4, 0.6}, "reset");
}

TEST(DiscreteIntegratorRunTime, InitializeSetsTheStartValues)
{
    {
        RunSetup setup;
        setup.reset = 1;
        setup.resetWidth = 3;
        setup.width = 3;
        setup.ic = 5.0;
        DintgRun run(setup);
        const auto* p = run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx);
        ASSERT_NE(p, nullptr);
        // Edge resets start with 2 as the previous sign of each element. This start value goes
        // with the rule that the first sample cannot form an edge.
        EXPECT_EQ(std::vector<int>(p, p + 3), (std::vector<int>{2, 2, 2}));
        // A scalar initial condition fills the vector state.
        const double* x = run.state<double>();
        EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{5, 5, 5}));
    }
    {
        RunSetup setup;
        setup.reset = 4;
        DintgRun run(setup);
        const auto* p = run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx);
        ASSERT_NE(p, nullptr);
        // A level reset starts from 0 instead, as if the signal had been inactive before the first
        // step.
        EXPECT_EQ(p[0], 0);
    }
}

// Has the signature of an update method, so it can replace the block's function pointer. The kind
// of diagnostic does not matter here, just that one is returned.
vnsvDiagnosticImpl* failingUpdate(DiscreteIntegratorBlock*, vnSimBlock_tag*)
{
    return vnsvCreateOutOfMemoryDiagnostic();
}

TEST(DiscreteIntegratorRunTime, EnableShowsTheStateUpdateClearsTheFlagAndDisableKeepsTheOutput)
{
    RunSetup setup;
    setup.icSetting = 1; // Output
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.mResetOutputFlag);
    ASSERT_GE(run.dti.mSystemEnableDWorkIdx, 0);
    // The result is 0.2 and not the initial 0, so the enable flag is not set at this point and the
    // output is computed normally.
    expectNear(run.step<double>({1.0}), {0.2}, "first");
    expectNear(run.step<double>({1.0}), {0.4}, "second");
    // After an enable the first output shows the state instead of a computed value.
    run.exec().Enable();
    EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mSystemEnableDWorkIdx), 1);
    // The state is 0.4 after two steps and is shown unchanged. A computed output would be 0.6,
    // which follows one step later once the flag is cleared.
    expectNear(run.step<double>({1.0}), {0.4}, "after enable");
    EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mSystemEnableDWorkIdx), 0);
    expectNear(run.step<double>({1.0}), {0.6}, "then");

    // Disable copies y into x.
    run.sim->output<double>(run.dti, 0)[0] = 7.0;
    run.exec().Disable();
    EXPECT_EQ(run.state<double>()[0], 7.0);

    // Update clears "SYSTEM_ENABLE" before a failing update method.
    run.exec().Enable();
    run.dti.mUpdateFcn = &failingUpdate;
    // The returned diagnostic surfaces as an exception. The flag must be 0 even so; clearing it
    // after the update method had succeeded would leave it at 1.
    EXPECT_THROW(run.exec().Update(0), vnsv::except::DiagnosticException);
    EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mSystemEnableDWorkIdx), 0);
}

TEST(DiscreteIntegratorRunTime, DisableStateInitializationInOutputNeedsAFlagWorkVector)
{
    RunSetup setup;
    DintgRun run(setup);
    // -1 marks a work vector that this setup does not have. With both absent the request below has
    // no flag to act on and must leave the block unchanged.
    ASSERT_EQ(run.dti.mNumInitCondDWorkIdx, -1);
    ASSERT_EQ(run.dti.mICLoadingDWorkIdx, -1);
    run.exec().DisableStateInitializationInOutput();
    EXPECT_FALSE(run.dti.mStateInitInOutputDisabled);
}

TEST(DiscreteIntegratorRunTime, AParameterPositionPastTheListEndThrowsOutOfRange)
{
    RunSetup setup;
    DintgRun run(setup);
    // Two parameters leave slots 0 and 1 valid, so reading the initial condition is the first
    // access past the end.
    run.record().numRunTimePrms = 2; // "IC" is slot 2
    EXPECT_THROW(run.exec().Initialize(), std::out_of_range);
    EXPECT_THROW(run.record().getRunTimePrm(5), std::out_of_range);
}

TEST(DiscreteIntegratorRunTime, AStepAllocatesNothingWithoutElapsedTime)
{
    for (int method = 0; method <= 5; ++method) {
        RunSetup setup;
        setup.method = method;
        setup.width = 16;
        DintgRun run(setup);
        // One full step runs before counting, so that allocations made on first use are not
        // charged to the measured calls.
        run.step<double>(std::vector<double>(16, 1.0));
        const long before = proptest::heapAllocations();
        // Called directly and not through step(), whose vectors would allocate themselves.
        run.exec().Output(0);
        run.exec().Update(0);
        EXPECT_EQ(proptest::heapAllocations() - before, 0) << "method " << method;
    }
}

// The Jacobian of a 3-state integrator with a scalar input: rows 0-2 next state, 3-5 output;
// columns 0-2 states, 3 the input.
struct JacobianRun {
    // The three sizes are set before the arrays are handed over, and the arrays keep their size
    // afterwards because the execution block is given raw pointers into them.
    explicit JacobianRun(int method, bool limit = false) : run(setup(method, limit))
    {
        DiscreteIntegratorBlock& d = run.dti;
        d.setCompNumJacobianInputs(1);
        d.setCompNumJacobianOutputs(3);
        d.setCompJacobianNumEntries(6 * 4);
        // One guard word past each pattern array: Ir holds R·C = 24 entries, Jc one start per
        // column (C = 4).
        ir.assign(24 + 1, -1);
        ir.back() = kGuard;
        jc.assign(4 + 1, -1);
        jc.back() = kGuard;
        // The fill value is neither 0 nor a weight, so an entry that should be written as 0 but is
        // skipped shows up.
        pr.assign(24, -9.0);
        run.exec().setJacobianArrays(ir.data(), jc.data(), pr.data());
    }
    // Static because it runs in the initializer list, before any member exists.
    static RunSetup setup(int method, bool limit)
    {
        RunSetup s;
        s.method = method;
        s.width = 3;
        s.inputWidth = 1;
        // Different gains give each row its own weight, 0.1, 0.2 and 0.3 with backward Euler, so
        // swapped rows are noticed.
        s.gain = {1.0, 2.0, 3.0};
        s.limit = limit;
        return s;
    }
    // Entries are stored column by column with six rows each: (4, 3) is at 3 * 6 + 4 = 22.
    double at(int r, int c) const { return pr[static_cast<std::size_t>(c * 6 + r)]; }
    static constexpr int kGuard = 0x5a5a;
    DintgRun run;
    std::vector<int> ir;
    std::vector<int> jc;
    std::vector<double> pr;
};

TEST(DiscreteIntegratorRunTime, TheJacobianOfABackwardEulerIntegrator)
{
    JacobianRun j(1);
    ASSERT_EQ(j.run.dti.getCompJacobianNumStates(), 3);
    j.run.exec().JacobianIrJc();
    // The column starts 0, R, 2R, 3R; the closing start is not written, so the guard stays.
    EXPECT_EQ(j.jc, (std::vector<int>{0, 6, 12, 18, JacobianRun::kGuard}));
    EXPECT_EQ(j.ir.back(), JacobianRun::kGuard);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 6; ++r) {
            // The pattern is dense: each column lists all six rows, zeros included.
            EXPECT_EQ(j.ir[static_cast<std::size_t>(c * 6 + r)], r);
        }
    }
    j.run.exec().Jacobian();
    const double w[3] = {0.1, 0.2, 0.3}; // K Ts
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 4; ++c) {
            double expected = 0.0;
            // For backward Euler the next state equals the output, x + g u, so rows i and i + 3
            // hold the same coefficients: 1 for the own state and the weight for the input.
            const int i = r % 3;
            if (c == i) {
                expected = 1.0;
            } else if (c == 3) {
                expected = w[i];
            }
            EXPECT_NEAR(j.at(r, c), expected, kTol) << "(" << r << ", " << c << ")";
        }
    }
}

TEST(DiscreteIntegratorRunTime, AStateAtItsLimitZeroesItsRowsAndTheTrapezoidDoublesB)
{
    {
        JacobianRun j(1, true);
        j.run.state<double>()[1] = 0.5; // at the upper limit
        j.run.exec().Jacobian();
        // State 1 owns rows 1 (next state) and 4 (output). A clamped value no longer reacts to
        // small changes of x or u, so both derivatives are 0.
        for (int r : {1, 4}) {
            EXPECT_EQ(j.at(r, 1), 0.0) << r;
            EXPECT_EQ(j.at(r, 3), 0.0) << r;
        }
        // The other two states start at 0, inside the limits, and keep their weights.
        EXPECT_NEAR(j.at(0, 3), 0.1, kTol);
        EXPECT_NEAR(j.at(5, 3), 0.3, kTol);
    }
    {
        JacobianRun j(2);
        j.run.exec().Jacobian();
        const double w[3] = {0.05, 0.1, 0.15}; // K Ts / 2
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(j.at(3 + i, 3), w[i], kTol);
            // The trapezoid outputs y = x + g u but stores x + 2 g u, so the input column of the
            // state rows is twice that of the output rows.
            EXPECT_NEAR(j.at(i, 3), 2 * w[i], kTol);
        }
    }
}

TEST(DiscreteIntegratorRunTime, WithoutDoubleStatesTheDefaultJacobianIsUsed)
{
    RunSetup setup;
    setup.type = 1;
    DintgRun run(setup);
    // Single precision states do not count as double states, so the block has nothing to fill in
    // itself and hands over to the default, which the record counts.
    ASSERT_EQ(run.dti.getCompNumDoubleRealDStates(), 0);
    std::vector<double> pr(4, 1.0);
    run.exec().setJacobianArrays(nullptr, nullptr, pr.data());
    run.exec().Jacobian();
    EXPECT_EQ(run.record().defaultJacobianCalls, 1U);
}

struct EngineFailure final : fl::except::IException {
    const char* what() const noexcept override { return "the engine could not compute the input"; }
};

void failingCompute(vnSimBlock_tag*, int, void*)
{
    throw EngineFailure();
}

// Notes which port was requested; the context pointer carries the test's vector.
void countingCompute(vnSimBlock_tag*, int port, void* context)
{
    static_cast<std::vector<int>*>(context)->push_back(port);
}

TEST(DiscreteIntegratorRunTime, AnExternalResetTakesTheICPortComputedOnDemand)
{
    RunSetup setup;
    setup.reset = 1;
    setup.externalIC = true;
    DintgRun run(setup);
    ASSERT_EQ(run.dti.mICPortIdx, 2);
    std::vector<int> computed;
    run.record().computeInputFcn = &countingCompute;
    run.record().computeInputContext = &computed;
    run.sim->setOutput<double>(*run.icSrc, 0, {5.0});
    // The first step has no reset, yet takes its start state from the IC port.
    expectNear(run.step<double>({1.0}, {0}), {5.2}, "no reset"); // the start state 5, y = x + g u
    run.sim->setOutput<double>(*run.icSrc, 0, {3.0});
    // Without the reset the result would be 5.2 + 0.2 = 5.4, and the changed IC port would have no
    // effect.
    expectNear(run.step<double>({1.0}, {1}), {3.2}, "reset to the IC port"); // x = 3, y = x + g u
    EXPECT_FALSE(computed.empty());
    EXPECT_EQ(computed.back(), 2);
}

TEST(DiscreteIntegratorRunTime, AnICPortWhoseComputationThrowsComesBackAsTheDiagnosticAndLoadsNothing)
{
    RunSetup setup;
    setup.reset = 1;
    setup.externalIC = true;
    DintgRun run(setup);
    run.sim->setOutput<double>(*run.icSrc, 0, {5.0});
    expectNear(run.step<double>({1.0}, {0}), {5.2}, "no reset"); // the start state 5, y = x + g u
    run.sim->setOutput<double>(*run.icSrc, 0, {3.0});
    // Installed after the first step, because that step has to load the start state 5
    // successfully.
    run.record().computeInputFcn = &failingCompute;
    // The exception must not leave this function: it comes back as a diagnostic, which the caller
    // then has to discard.
    vnsvDiagnosticImpl* diagnostic =
        DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgExecuteIcPort(&run.dti, &run.record());
    EXPECT_NE(diagnostic, nullptr);
    vnsvDiscardDiagnostic(diagnostic);
    run.sim->setOutput<double>(*run.rst, 0, {1.0});
    EXPECT_THROW(run.exec().Output(0), vnsv::except::DiagnosticException);
    // The state still holds the result of the first step; the 3 waiting on the IC port was not
    // loaded although the reset was detected.
    EXPECT_EQ(run.state<double>()[0], 5.2);
    EXPECT_EQ(run.dti.mResetFlags[0], 1); // the reset check of that call had run
}

TEST(DiscreteIntegratorRunTime, InElapsedTimeModeTheGainIsWeightedByTheElapsedTime)
{
    struct Case {
        const char* name;
        double time;
        int bits;
        std::uint32_t counter;
        double y; // backward Euler, x 0, u 1, g 0.2: y = g E u
    };
    // With 0 bits the time value is the weight: 0.2 * 0.5 = 0.1. Otherwise the counter is: 0.2 * 3
    // = 0.6 for 8 bits. A width of 12 matches none of the forms, so the weight stays 0 and y stays
    // at x = 0.
    const std::vector<Case> cases = {
        {"double time", 0.5, 0, 0, 0.1},
        {"8-bit counter", 0.0, 8, 3, 0.6},
        {"16-bit counter", 0.0, 16, 2, 0.4},
        {"32-bit counter", 0.0, 32, 1, 0.2},
        {"another form leaves k at 0", 0.0, 12, 3, 0.0},
    };
    for (const Case& c : cases) {
        RunSetup setup;
        DintgRun run(setup);
        FixedElapsedTime service(c.time, c.bits, c.counter);
        run.dti.setCompElapsedTimeService(&service);
        run.dti.mHasTrigTs = true;
        const long released = uttesting::numReleased();
        EXPECT_NEAR(run.step<double>({1.0})[0], c.y, kTol) << c.name;
        // One zeroed weight buffer per call that needs it, released at its end.
        EXPECT_EQ(uttesting::numReleased() - released, 1) << c.name;
        // The service is destroyed before the run, so the block must let go of it first.
        run.dti.setCompElapsedTimeService(nullptr);
    }
}

TEST(DiscreteIntegratorRunTime, NoWeightBufferMeansOutOfMemoryAndNothingWritten)
{
    RunSetup setup;
    DintgRun run(setup);
    FixedElapsedTime service(0.5, 0, 0);
    run.dti.setCompElapsedTimeService(&service);
    run.dti.mHasTrigTs = true;
    run.sim->setOutput<double>(run.src, 0, {1.0});
    double* y = run.sim->output<double>(run.dti, 0);
    // A marker that shows whether the failing call touched the output.
    y[0] = 42.0;
    uttesting::failAllocationsAfter(0);
    // Calling the method directly returns the diagnostic itself, where Output would turn it into
    // an exception.
    vnsvDiagnosticImpl* diagnostic = run.dti.mOutputFcn(&run.dti, &run.record());
    // Allocation is restored before the checks, so that neither they nor later tests run with
    // failing memory.
    uttesting::failAllocationsAfter(-1);
    EXPECT_NE(diagnostic, nullptr);
    vnsvDiscardDiagnostic(diagnostic);
    EXPECT_EQ(y[0], 42.0);
    run.dti.setCompElapsedTimeService(nullptr);
}

TEST(DiscreteIntegratorRunTime, CleanupReleasesTheResetFlags)
{
    RunSetup setup;
    setup.reset = 1;
    DintgRun run(setup);
    ASSERT_NE(run.dti.mResetFlags, nullptr);
    run.exec().CleanupRuntimeResources();
    // The pointer must be cleared as well as released, since a non-null value would still look
    // like usable flags.
    EXPECT_EQ(run.dti.mResetFlags, nullptr);
}

} // namespace

namespace {

TEST(DiscreteIntegratorRunTime, AScalarArrayPropertyKeepsTheDataTypeAndHasOneElement)
{
    // Width, pointer mode and first dimension start with values that differ from the scalar
    // result, so a plain copy would fail the checks.
    fxpArrayProp_tag in;
    in.dataType.dataTypeId = 4;
    in.dataType.fracSlope = 1.25;
    in.dataType.exponent = -3;
    in.width = 7;
    in.pointerMode = true;
    in.numDims = 2;
    in.dims[0] = 7;
    in.dims[1] = 1;
    int values[7] = {};
    in.pValues = values;
    fxpArrayProp_tag out;
    EXPECT_EQ(fxpGetScalarArrayProp(&out, &in), &out);
    EXPECT_EQ(out.width, 1);
    EXPECT_FALSE(out.pointerMode);
    // The number of dimensions is kept and each one becomes 1, so a 7 by 1 array turns into 1 by
    // 1.
    EXPECT_EQ(out.numDims, 2);
    EXPECT_EQ(out.dims[0], 1);
    EXPECT_EQ(out.dims[1], 1);
    EXPECT_EQ(out.scalarShape, 1);
    EXPECT_EQ(out.pValues, values); // shared, still the input's
    EXPECT_EQ(out.dataType.dataTypeId, 4);
    EXPECT_EQ(out.dataType.fracSlope, 1.25);
    EXPECT_EQ(out.dataType.exponent, -3);
    // The input must come through unchanged, as it still describes the whole array.
    EXPECT_EQ(in.width, 7);
    EXPECT_TRUE(in.pointerMode);
}

} // namespace
