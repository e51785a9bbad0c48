// Fixed-point integrators run end to end: Src (-> Rst) -> DTI -> Out1 with integer signals, set up
// after propagation with the fixed-point methods, stepped, and the stored integers read back
// against values worked out by hand from the methods' equations, rounding and overflow choices.

#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DintgFixptRunTime.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/fixpt/FixptArith.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/dintg/DintgRunTimeSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace dintgtest;

// Real-world values of n stored elements of the type.
std::vector<double> realValues(const void* stored, const fxpDataTypeProp& type, int n)
{
    std::vector<double> out;
    const auto size = static_cast<std::size_t>(fxpDataTypeProp_GetSize(type));
    for (int i = 0; i < n; ++i) {
        out.push_back(fxpScGetRealWorldValue(static_cast<const char*>(stored) + i * size, type));
    }
    return out;
}

template <typename T>
std::vector<double> stepReal(DintgRun& run, const std::vector<T>& u)
{
    run.step<T>(u);
    return realValues(run.sim->output<T>(run.dti, 0), run.dti.mFixptRec->mY.dataType, run.mSetup.width);
}

RunSetup intSetup(int method, int type, double gain, double ic)
{
    RunSetup setup;
    setup.method = method;
    setup.type = type;
    setup.gain = {gain};
    setup.ic = ic;
    setup.period = 1.0;
    return setup;
}

TEST(DiscreteIntegratorFixptRunTime, BackwardEulerInt8SaturatesOrWrapsWithoutMultiplying)
{
    struct Row {
        bool saturate;
        std::int8_t y;
    } rows[] = {{true, 127}, {false, -126}}; // 120 + 10 = 130: saturated, or 130 - 256
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saturate);
        RunSetup setup = intSetup(1, VN_DTYPE_INT8, 1.0, 120.0);
        setup.saturateOnOverflow = r.saturate;
        DintgRun run(setup);
        ASSERT_TRUE(run.dti.isInFixptMode());
        ASSERT_EQ(run.dti.mOutputFcn, &DintgFixptInternalICOutputFcn);
        EXPECT_TRUE(run.dti.mGainIsOne);
        EXPECT_TRUE(run.dti.mBiasIsZero);
        const std::uint64_t multiplies = fxpMultiplyCallCount();
        EXPECT_EQ(run.step<std::int8_t>({10}), std::vector<std::int8_t>{r.y});
        EXPECT_EQ(fxpMultiplyCallCount(), multiplies) << "gain 1 makes no multiplication";
        // Backward Euler: the update stores y in x.
        EXPECT_EQ(*run.state<std::int8_t>(), r.y);
    }
}

TEST(DiscreteIntegratorFixptRunTime, AccumulationForwardEulerInt16WithGainThree)
{
    DintgRun run(intSetup(3, VN_DTYPE_INT16, 3.0, 0.0));
    ASSERT_TRUE(run.dti.isInFixptMode());
    // y = x, then x = x + 3 u, in the output's scaling.
    EXPECT_EQ(stepReal<std::int16_t>(run, {2}), std::vector<double>{0.0});
    EXPECT_EQ(stepReal<std::int16_t>(run, {2}), std::vector<double>{6.0});
    EXPECT_EQ(stepReal<std::int16_t>(run, {2}), std::vector<double>{12.0});
    EXPECT_EQ(realValues(run.state<std::int16_t>(), run.dti.mFixptRec->mY.dataType, 1), std::vector<double>{18.0});
}

// With an int8 output named on the block the half-step gain cannot move into the output's slope:
// y = 0 + 0.5 u is rounded in stored integers by the block's "RndMeth".
TEST(DiscreteIntegratorFixptRunTime, HalfGainRoundsByTheBlocksRoundingChoice)
{
    struct Row {
        int rndMeth; // 0 Zero, 2 Ceiling, 3 Floor
        std::int8_t u;
        std::int8_t y;
    } rows[] = {{3, 3, 1}, {2, 3, 2}, {3, -3, -2}, {0, -3, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "rounding " << r.rndMeth << ", u " << int(r.u));
        RunSetup setup = intSetup(4, VN_DTYPE_INT8, 0.5, 0.0); // accumulation, backward Euler
        setup.outType = "int8";
        setup.rndMeth = r.rndMeth;
        DintgRun run(setup);
        ASSERT_EQ(run.dti.getCompOutputPortAliasedThruDataType(0), VN_DTYPE_INT8);
        ASSERT_FALSE(run.dti.mGainIsOne);
        EXPECT_EQ(run.step<std::int8_t>({r.u}), std::vector<std::int8_t>{r.y});
    }
}

// Triggered backward Euler in int16: y = x + E u with the gain 1 in stored integers, E the elapsed
// counter or time.
TEST(DiscreteIntegratorFixptRunTime, TriggeredIntegrationWeighsByTheElapsedCounterOrTime)
{
    struct Row {
        double time;
        int bits;
        std::uint32_t counter;
        std::int16_t u;
        std::int16_t y;
    } rows[] = {{0.0, 8, 3, 2, 6}, {0.0, 32, 5, -2, -10}, {0.5, 0, 0, 4, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bits);
        RunSetup setup = intSetup(1, VN_DTYPE_INT16, 1.0, 0.0);
        setup.outType = "int16";
        DintgRun run(setup);
        FixedElapsedTime service(r.time, r.bits, r.counter);
        run.dti.setCompElapsedTimeService(&service);
        run.dti.mHasTrigTs = true;
        EXPECT_EQ(run.step<std::int16_t>({r.u}), std::vector<std::int16_t>{r.y});
        run.dti.setCompElapsedTimeService(nullptr);
    }
}

TEST(DiscreteIntegratorFixptRunTime, VectorInputWithOneGainWeighsEveryElement)
{
    RunSetup setup = intSetup(4, VN_DTYPE_INT16, 2.0, 2.0);
    setup.width = 3;
    DintgRun run(setup);
    // y = x + 2 u from x = 2 (the one-element IC serves every element).
    EXPECT_EQ(stepReal<std::int16_t>(run, {1, -2, 5}), (std::vector<double>{4.0, -2.0, 12.0}));
    EXPECT_EQ(stepReal<std::int16_t>(run, {0, 0, 1}), (std::vector<double>{4.0, -2.0, 14.0}));
}

TEST(DiscreteIntegratorFixptRunTime, RisingResetNeedsANonPositivePreviousValue)
{
    RunSetup setup = intSetup(1, VN_DTYPE_INT8, 1.0, 5.0);
    setup.reset = 1;
    setup.resetType = VN_DTYPE_INT8;
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.isInFixptMode());
    auto* prev = run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx);
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(*prev, 2) << "no previous value at the start";
    // Previous 2 and a positive input: no reset; y = 5 + 1.
    EXPECT_EQ(run.step<std::int8_t>({1}, {1}), std::vector<std::int8_t>{6});
    EXPECT_EQ(run.dti.mResetFlags[0], 0);
    EXPECT_EQ(*prev, 1);
    // A negative input stores -1 and does not reset: y = 6 + 1.
    EXPECT_EQ(run.step<std::int8_t>({1}, {-3}), std::vector<std::int8_t>{7});
    EXPECT_EQ(*prev, -1);
    // Previous -1 and a positive input: x takes the IC 5 first; y = 5 + 1.
    EXPECT_EQ(run.step<std::int8_t>({1}, {4}), std::vector<std::int8_t>{6});
    EXPECT_EQ(run.dti.mResetFlags[0], 1);
    EXPECT_EQ(*prev, 1);
    // Zero stores 0 (an integer reset type never stores 2).
    run.step<std::int8_t>({1}, {0});
    EXPECT_EQ(*prev, 0);
}

TEST(DiscreteIntegratorFixptRunTime, LevelResetReleasesWithTwoSampledLevelNever)
{
    struct Row {
        int mode;
        std::uint8_t released;
    } rows[] = {{4, 2}, {5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        RunSetup setup = intSetup(1, VN_DTYPE_INT8, 1.0, 5.0);
        setup.reset = r.mode;
        setup.resetType = VN_DTYPE_INT8;
        DintgRun run(setup);
        run.step<std::int8_t>({1}, {3});
        EXPECT_EQ(run.dti.mResetFlags[0], 1);
        run.step<std::int8_t>({1}, {0});
        EXPECT_EQ(run.dti.mResetFlags[0], r.released) << "the first zero after a non-zero value";
        run.step<std::int8_t>({1}, {0});
        EXPECT_EQ(run.dti.mResetFlags[0], 0);
    }
}

TEST(DiscreteIntegratorFixptRunTime, OutputAtTheUpperLimitCountsAsLimited)
{
    RunSetup setup = intSetup(1, VN_DTYPE_INT8, 1.0, 5.0);
    setup.limit = true;
    setup.upper = 10.0;
    setup.lower = -10.0;
    setup.satPort = true;
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.isInFixptMode());
    const DintgFixptRec* rec = run.dti.mFixptRec;
    ASSERT_NE(rec, nullptr);
    ASSERT_NE(rec->mpSatPortValues, nullptr);
    const std::size_t satSize = static_cast<std::size_t>(fxpDataTypeProp_GetSize(rec->mpSatPortY->dataType));
    const auto satIs = [&](int which) {
        const void* port = run.sim->output<unsigned char>(run.dti, 1);
        return std::memcmp(port, rec->mpSatPortValues[which], satSize) == 0;
    };
    // 5 + 5 = 10, the upper limit itself: limited, +1 on the saturation port.
    EXPECT_EQ(run.step<std::int8_t>({5}), std::vector<std::int8_t>{10});
    EXPECT_TRUE(satIs(2));
    // 10 - 3 = 7: within the limits, 0.
    EXPECT_EQ(run.step<std::int8_t>({-3}), std::vector<std::int8_t>{7});
    EXPECT_TRUE(satIs(1));
    // 7 - 30 = -23: clamped to -10, -1.
    EXPECT_EQ(run.step<std::int8_t>({-30}), std::vector<std::int8_t>{-10});
    EXPECT_TRUE(satIs(0));
}

TEST(DiscreteIntegratorFixptRunTime, ForwardEulerStateTakesTheLimitedOutput)
{
    RunSetup setup = intSetup(0, VN_DTYPE_INT16, 1.0, 8.0);
    setup.limit = true;
    setup.upper = 10.0;
    setup.lower = -10.0;
    DintgRun run(setup);
    *run.state<std::int16_t>() = 13; // beyond the upper limit
    run.sim->setOutput<std::int16_t>(run.src, 0, {5});
    ASSERT_EQ(run.dti.mOutputFcn(&run.dti, &run.record()), nullptr);
    EXPECT_EQ(run.sim->output<std::int16_t>(run.dti, 0)[0], 10);
    EXPECT_EQ(*run.state<std::int16_t>(), 10) << "y = x limited, then copied into x";
    ASSERT_EQ(run.dti.mUpdateFcn(&run.dti, &run.record()), nullptr);
    EXPECT_TRUE(run.dti.mLimitStateInUpdate);
    EXPECT_EQ(*run.state<std::int16_t>(), 10) << "10 + 5 = 15, limited again in the update";
}

VnModelCoverage gFixptCoverage;
VnModelCoverage* fixptCoverage(const VNBlock*)
{
    return &gFixptCoverage;
}

TEST(DiscreteIntegratorFixptRunTime, ExternalIcCoverageRecordsTheResetDecisionTwice)
{
    using R = VnModelCoverage::RunTimeRecord;
    struct Row {
        bool externalIC;
        std::vector<R> records; // of one output call with a rising edge
    } rows[] = {
        {true, {{true, -1, 0}, {true, -1, 0}}},
        {false, {{true, -1, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.externalIC);
        RunSetup setup = intSetup(1, VN_DTYPE_INT8, 1.0, 5.0);
        setup.reset = 1;
        setup.resetType = VN_DTYPE_INT8;
        setup.externalIC = r.externalIC;
        setup.covMethod = &fixptCoverage;
        DintgRun run(setup);
        ASSERT_EQ(run.dti.mOutputFcn,
                  r.externalIC ? &DintgFixptExternalICOutputFcnCov : &DintgFixptInternalICOutputFcnCov);
        std::vector<VnModelCoverage::Recorder>& list = gFixptCoverage.makeRecorderList(run.dti.getHandle(), 2);
        if (r.externalIC) {
            run.sim->setOutput<std::int8_t>(*run.icSrc, 0, {9});
        }
        run.step<std::int8_t>({1}, {-1}); // previous -1 after this update
        list[0].records.clear();
        // A rising edge resets x to the IC (9 from the port, or the internal 5); y = IC + 1.
        EXPECT_EQ(run.step<std::int8_t>({1}, {1}), std::vector<std::int8_t>{static_cast<std::int8_t>(r.externalIC ? 10 : 6)});
        EXPECT_EQ(list[0].records, r.records);
    }
}

TEST(DiscreteIntegratorFixptRunTime, OperationsOnStoredIntegers)
{
    fxpBlockProperties props;
    fxpArrayProp_tag i8;
    fxpArrayProp_Set_Scalar(&i8, fxpGetDataTypeProperties(nullptr, VN_DTYPE_INT8));
    fxpArrayProp_tag half = i8; // int8 with slope 0.5: stored 1 is 0.5
    half.dataType.exponent = -1;
    fxpOperationChoices choices;
    choices.rndMeth = 5; // round: ties away from zero
    std::int8_t d = 0;
    const std::int8_t one = 1;
    const std::int8_t five = 5;
    EXPECT_EQ(fxpMultiply(&props, &d, i8, &one, half, &five, i8, choices), nullptr);
    EXPECT_EQ(d, 3); // 2.5
    choices.rndMeth = 6; // convergent: ties to even
    EXPECT_EQ(fxpMultiply(&props, &d, i8, &one, half, &five, i8, choices), nullptr);
    EXPECT_EQ(d, 2);
    choices.rndMeth = 1; // nearest: ties toward +infinity
    const std::int8_t minusFive = -5;
    EXPECT_EQ(fxpMultiply(&props, &d, i8, &one, half, &minusFive, i8, choices), nullptr);
    EXPECT_EQ(d, -2);
    // Subtraction wraps; the overflow is logged.
    d = -128;
    EXPECT_EQ(fxpScAccumNeg(&props, &d, i8, &one, i8, choices), nullptr);
    EXPECT_EQ(d, 127);
    EXPECT_EQ(props.overflowCount, 1);
    int holds = -1;
    EXPECT_EQ(fxpScCompare(&props, FXP_COMPARE_LE, &one, half.dataType, &five, i8.dataType, choices, &holds),
              nullptr);
    EXPECT_EQ(holds, 1);
    vnsvDiagnosticImpl* refused = fxpScCompare(&props, 9, &one, i8.dataType, &five, i8.dataType, choices, &holds);
    EXPECT_NE(refused, nullptr) << "an unknown comparison";
    vnsvDiscardDiagnostic(refused);
}

} // namespace
