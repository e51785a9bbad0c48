// The integrator's run-time steps beyond the plain methods, end to end in a compiled and stepped
// Src (-> Rst, IcSrc) -> DTI -> Out1 diagram: coverage records of an instrumented block, holding the
// state on a level reset, the saturation port without limits in force, states the engine keeps
// fixed, initial-condition loading and its clamping, elapsed-time weighting with the previous input,
// inputs read through element pointers or scalar-expanded, the Jacobian's reset rows, the flag life
// cycle and the elapsed-time helper. Expected values are worked out from the methods' equations.

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DiscreteIntegratorExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnElapsedTimeService.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "tests/langblocks/dintg/DintgRunTimeSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace dintgtest;
using Prm = DiscreteIntegratorBlockPrmDescs;
using DoubleDummy = DintgBuiltinDtSup<double, CoverageDecisionDummy>;
using DoubleCov = DintgBuiltinDtSup<double, CoverageDecision>;
using Rec = VnModelCoverage::RunTimeRecord;
constexpr double kTol = 1e-12;

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTol) << what << " element " << i;
    }
}

VnModelCoverage* gCoverage = nullptr;
VnModelCoverage* coverageMethod(const VNBlock*)
{
    return gCoverage;
}

TEST(DiscreteIntegratorRunTimeSteps, AnInstrumentedBlockRecordsTheResetInEntryZeroAndTheLimitsInEntryOne)
{
    VnModelCoverage coverage;
    gCoverage = &coverage;
    RunSetup setup;
    setup.reset = 1;
    setup.limit = true; // upper 0.5, lower -0.5
    setup.covMethod = &coverageMethod;
    {
        DintgRun run(setup);
        ASSERT_EQ(run.dti.mOutputFcn, &DoubleCov::DintgBuiltinInternalICOutputFcn);
        ASSERT_EQ(run.dti.mUpdateFcn, &DoubleDummy::DintgBuiltinCompiledUpdateFcn);
        std::vector<VnModelCoverage::Recorder>& list = coverage.makeRecorderList(run.dti.getHandle(), 2);
        // r 0 after the start code: no edge; y 0.2 inside the limits.
        run.step<double>({1.0}, {0});
        EXPECT_EQ(list[0].records, (std::vector<Rec>{{false, -1, 0}}));
        EXPECT_EQ(list[1].records, (std::vector<Rec>{{false, 1, 0}, {false, 0, 0}}));
        // r 1 after 0: the reset fires; x 0, y 0.2.
        expectNear(run.step<double>({1.0}, {1}), {0.2}, "reset");
        EXPECT_EQ(list[0].records.back(), (Rec{true, -1, 0}));
        // x 0.2, u 4: y 1.0 reaches the upper limit: one record.
        expectNear(run.step<double>({4.0}, {1}), {0.5}, "limited");
        EXPECT_EQ(list[0].records.size(), 3U);
        EXPECT_EQ(list[1].records.size(), 5U);
        EXPECT_EQ(list[1].records.back(), (Rec{true, 1, 0}));
    }
    gCoverage = nullptr;
}

TEST(DiscreteIntegratorRunTimeSteps, ALevelResetReleaseRecordsFalseAndTheSingleRecorderTakesIt)
{
    VnModelCoverage coverage;
    gCoverage = &coverage;
    RunSetup setup;
    setup.reset = 4;
    DintgRun run(setup);
    VNCompBlockPlatformInfo::setCompCovMethod(&run.dti, &coverageMethod);
    VnModelCoverage::Recorder& single = coverage.makeSingleRecorder(run.dti.getHandle());
    run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx)[0] = 1;
    run.sim->setOutput<double>(*run.rst, 0, {0.0});
    EXPECT_EQ(DoubleCov::DintgBuiltinCheckReset(&run.dti, &run.record()), nullptr);
    EXPECT_EQ(run.dti.mResetFlags[0], 2);
    EXPECT_EQ(single.records, (std::vector<Rec>{{false, -1, 0}}));
    gCoverage = nullptr;
}

TEST(DiscreteIntegratorRunTimeSteps, ALevelResetHoldsTheStateUntilItIsReleased)
{
    RunSetup setup;
    setup.method = 0; // forward Euler, K 2, Ts 0.1: g 0.2
    setup.reset = 4;
    setup.ic = 1.0;
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.mHoldStateOnLevelReset);
    const std::vector<double> r{1, 1, 0, 0};
    const std::vector<double> y{1, 1, 1, 1.2};
    const std::vector<double> x{1, 1, 1.2, 1.4}; // held after flags 1, advanced after flag 2
    for (std::size_t k = 0; k < r.size(); ++k) {
        EXPECT_NEAR(run.step<double>({1.0}, {r[k]})[0], y[k], kTol) << "step " << k;
        EXPECT_NEAR(run.state<double>()[0], x[k], kTol) << "step " << k;
    }
}

TEST(DiscreteIntegratorRunTimeSteps, ASaturationPortWithoutLimitsInForceOutputsZero)
{
    RunSetup setup;
    setup.limit = true;
    setup.satPort = true;
    DintgRun run(setup);
    ASSERT_EQ(run.dti.mSatPortIdx, 1);
    run.dti.mSaturate = false; // the limits are not in force
    for (double expected : {0.2, 0.4, 0.6}) {
        run.sim->output<double>(run.dti, 1)[0] = 9.0;
        EXPECT_NEAR(run.step<double>({1.0})[0], expected, kTol);
        EXPECT_EQ(run.sat(), 0.0);
    }
}

TEST(DiscreteIntegratorRunTimeSteps, WhileTheEngineKeepsTheStatesNeitherResetNorICLoadChangesThem)
{
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "states may be overwritten" : "states kept");
        {
            RunSetup setup;
            setup.reset = 1;
            DintgRun run(setup);
            expectNear(run.step<double>({1.0}, {-1}), {0.2}, "first");
            run.dti.setCompOverwriteStatesDuringLinearization(overwrite);
            // A rising edge: reset to 0 then y = 0.2; kept, y = 0.2 + 0.2.
            expectNear(run.step<double>({1.0}, {1}), {overwrite ? 0.2 : 0.4}, "edge");
        }
        {
            RunSetup setup;
            setup.externalIC = true;
            DintgRun run(setup);
            ASSERT_GE(run.dti.mICLoadingDWorkIdx, 0);
            run.dti.setCompOverwriteStatesDuringLinearization(overwrite);
            run.sim->setOutput<double>(*run.icSrc, 0, {5.0});
            // Loaded: x 5, y 5.2; kept: x 0, y 0.2.
            expectNear(run.step<double>({1.0}), {overwrite ? 5.2 : 0.2}, "first output");
        }
    }
}

TEST(DiscreteIntegratorRunTimeSteps, AnExternalICIsLoadedByTheFirstOutputOnly)
{
    struct Case {
        int icSetting;
        std::vector<double> y;
    };
    // State setting: y = IC + g u, then on; Output setting: the first output shows the IC.
    for (const Case& c : {Case{0, {5.2, 5.4}}, Case{1, {5.0, 5.2}}}) {
        RunSetup setup;
        setup.externalIC = true;
        setup.icSetting = c.icSetting;
        DintgRun run(setup);
        ASSERT_EQ(*run.dwork<std::uint8_t>(run.dti.mICLoadingDWorkIdx), 1);
        run.sim->setOutput<double>(*run.icSrc, 0, {5.0});
        EXPECT_NEAR(run.step<double>({1.0})[0], c.y[0], kTol) << c.icSetting;
        EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mICLoadingDWorkIdx), 0);
        run.sim->setOutput<double>(*run.icSrc, 0, {9.0});
        EXPECT_NEAR(run.step<double>({1.0})[0], c.y[1], kTol) << c.icSetting;
    }
}

// The first three outputs with u = 1, the initial condition 5 given by the IC port (set before the
// first step) or by the "InitialCondition" parameter.
template <class T>
std::vector<double> firstOutputs(DintgRun& run, bool fromPort)
{
    if (fromPort) {
        run.sim->setOutput<T>(*run.icSrc, 0, {T(5)});
    }
    std::vector<double> y;
    for (int k = 0; k < 3; ++k) {
        y.push_back(static_cast<double>(run.step<T>({T(1)})[0]));
    }
    return y;
}

// The initial condition is the state at start, whether the IC port or the parameter gives it, for
// every method, in double and single (Ts 0.1) and in the fixed-point path with an int8 output
// (Ts 1, slope 1). K 2, u 1, x(0) 5, the State setting: forward Euler y(n) = x(n), backward Euler
// y(n) = x(n) + g u, the trapezoids y(n) = x(n) + g u then x(n+1) = y(n) + g u, with g = K Ts for
// the integrations (K Ts / 2 for the trapezoid) and K (K / 2) for the accumulations.
TEST(DiscreteIntegratorRunTimeSteps, TheInitialConditionIsTheStartStateFromThePortOrTheParameter)
{
    struct Method {
        int method;
        std::vector<double> tenth; // Ts 0.1
        std::vector<double> whole; // Ts 1
    };
    const Method methods[] = {
        {0, {5.0, 5.2, 5.4}, {5, 7, 9}},   {1, {5.2, 5.4, 5.6}, {7, 9, 11}}, {2, {5.1, 5.3, 5.5}, {6, 8, 10}},
        {3, {5, 7, 9}, {5, 7, 9}},         {4, {7, 9, 11}, {7, 9, 11}},      {5, {6, 8, 10}, {6, 8, 10}},
    };
    for (const bool fromPort : {false, true}) {
        for (const Method& m : methods) {
            for (const int type : {VN_DTYPE_DOUBLE, VN_DTYPE_SINGLE, VN_DTYPE_INT8}) {
                SCOPED_TRACE(testing::Message() << (fromPort ? "IC port" : "IC parameter") << ", method " << m.method
                                                << ", type " << type);
                RunSetup setup;
                setup.method = m.method;
                setup.type = type;
                setup.externalIC = fromPort;
                setup.ic = fromPort ? 0.0 : 5.0;
                if (type == VN_DTYPE_INT8) {
                    setup.outType = "int8";
                    setup.period = 1.0;
                }
                DintgRun run(setup);
                std::vector<double> y;
                if (type == VN_DTYPE_DOUBLE) {
                    y = firstOutputs<double>(run, fromPort);
                } else if (type == VN_DTYPE_SINGLE) {
                    y = firstOutputs<float>(run, fromPort);
                } else {
                    ASSERT_TRUE(run.dti.isInFixptMode());
                    y = firstOutputs<std::int8_t>(run, fromPort);
                }
                const std::vector<double>& expected = type == VN_DTYPE_INT8 ? m.whole : m.tenth;
                ASSERT_EQ(y.size(), expected.size());
                for (std::size_t k = 0; k < y.size(); ++k) {
                    EXPECT_NEAR(y[k], expected[k], 1e-5) << "step " << k;
                }
            }
        }
    }
}

void countingCompute(vnSimBlock_tag*, int port, void* context)
{
    static_cast<std::vector<int>*>(context)->push_back(port);
}

TEST(DiscreteIntegratorRunTimeSteps, AnICAvailableAtInitialisationIsComputedCopiedAndClamped)
{
    for (const bool limit : {false, true}) {
        RunSetup setup;
        setup.externalIC = true;
        setup.limit = limit; // upper 0.5
        DintgRun run(setup);
        std::vector<int> computed;
        run.record().computeInputFcn = &countingCompute;
        run.record().computeInputContext = &computed;
        vnPort* port = run.dti.getGrInputPort(run.dti.mICPortIdx);
        port->setFlags(port->getFlags() | (std::uint64_t{1} << 24));
        run.sim->setOutput<double>(*run.icSrc, 0, {2.0});
        run.exec().Initialize();
        EXPECT_EQ(computed, (std::vector<int>{1})) << limit;
        EXPECT_EQ(run.state<double>()[0], limit ? 0.5 : 2.0);
    }
}

TEST(DiscreteIntegratorRunTimeSteps, TheExternalICResetClampsTheStateTheInternalOneDoesNot)
{
    {
        RunSetup setup;
        setup.reset = 1;
        setup.limit = true;
        DintgRun run(setup);
        // An initial condition above the upper limit 0.5, given as the run-time parameter.
        std::vector<vnRunTimePrmData> prms(run.record().runTimePrms,
                                           run.record().runTimePrms + run.record().numRunTimePrms);
        const double ic = 2.0;
        prms[2].data = &ic;
        prms[2].width = 1;
        run.record().runTimePrms = prms.data();
        run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx)[0] = 0;
        run.sim->setOutput<double>(*run.rst, 0, {1.0});
        EXPECT_EQ(DoubleDummy::DintgBuiltinInternalICResetFcn(&run.dti, &run.record()), nullptr);
        EXPECT_EQ(run.dti.mResetFlags[0], 1);
        EXPECT_EQ(run.state<double>()[0], 2.0);
    }
    {
        RunSetup setup;
        setup.reset = 1;
        setup.limit = true;
        setup.externalIC = true;
        DintgRun run(setup);
        run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx)[0] = 0;
        run.sim->setOutput<double>(*run.rst, 0, {1.0});
        run.sim->setOutput<double>(*run.icSrc, 0, {2.0});
        EXPECT_EQ(DoubleDummy::DintgBuiltinExternalICResetFcn(&run.dti, &run.record()), nullptr);
        EXPECT_EQ(run.state<double>()[0], 0.5);
    }
}

TEST(DiscreteIntegratorRunTimeSteps, ElapsedTimeMethodsTakeTheWholeStepInTheOutputWithThePreviousInput)
{
    struct Case {
        const char* name;
        int method;
        bool consistent;
        bool limit;
        std::vector<double> u;
        std::vector<double> y;
    };
    // K 2, elapsed time 0.5. Trapezoid g = K/2 = 1, k = 0.5: y = x + k (u + pu), x = y.
    // Forward Euler with consistent initialisation, g = K = 2, k = 1: y = x + k pu, x = y.
    // Limited trapezoid (upper 0.5): y = x + k pu limited, then + k u, then limited.
    const std::vector<Case> cases = {
        {"trapezoid", 2, false, false, {1, 3}, {0.5, 2.5}},
        {"forward Euler, consistent", 0, true, false, {1, 3, 0}, {0.0, 1.0, 4.0}},
        {"limited trapezoid", 2, true, true, {1, -1}, {0.5, 0.0}},
    };
    FixedElapsedTime service(0.5, 0, 0);
    for (const Case& c : cases) {
        RunSetup setup;
        setup.method = c.method;
        setup.triggered = true;
        setup.consistentInit = c.consistent;
        setup.icSetting = c.consistent ? 1 : 0; // State with consistent initialisation is refused when triggered
        setup.limit = c.limit;
        DintgRun run(setup);
        ASSERT_TRUE(run.dti.mHasTrigTs) << c.name;
        ASSERT_EQ(run.dti.mConsistentOutportInit, c.consistent) << c.name;
        ASSERT_GE(run.dti.mPrevUDWorkIdx, 0) << c.name;
        // Initialisation grounds the previous input.
        run.dwork<double>(run.dti.mPrevUDWorkIdx)[0] = 7.0;
        run.exec().Initialize();
        EXPECT_EQ(run.dwork<double>(run.dti.mPrevUDWorkIdx)[0], 0.0) << c.name;
        run.dti.setCompElapsedTimeService(&service);
        for (std::size_t k = 0; k < c.u.size(); ++k) {
            const long released = uttesting::numReleased();
            EXPECT_NEAR(run.step<double>({c.u[k]})[0], c.y[k], kTol) << c.name << " step " << k;
            // One weight buffer in the output call and one in the update call.
            EXPECT_EQ(uttesting::numReleased() - released, 2) << c.name << " step " << k;
        }
        run.dti.setCompElapsedTimeService(nullptr);
    }
}

TEST(DiscreteIntegratorRunTimeSteps, AnUpdateWithoutItsWeightBufferLeavesStateAndPreviousValues)
{
    RunSetup setup;
    setup.method = 2;
    setup.triggered = true;
    setup.reset = 1;
    DintgRun run(setup);
    FixedElapsedTime service(0.5, 0, 0);
    run.dti.setCompElapsedTimeService(&service);
    run.step<double>({1.0}, {1.0});
    const double x = run.state<double>()[0];
    const double pu = run.dwork<double>(run.dti.mPrevUDWorkIdx)[0];
    const std::int8_t p = run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx)[0];
    run.sim->setOutput<double>(run.src, 0, {3.0});
    run.sim->setOutput<double>(*run.rst, 0, {-1.0});
    run.sim->output<double>(run.dti, 0)[0] = 42.0;
    uttesting::failAllocationsAfter(0);
    vnsvDiagnosticImpl* diagnostic = run.dti.mUpdateFcn(&run.dti, &run.record());
    uttesting::failAllocationsAfter(-1);
    EXPECT_NE(diagnostic, nullptr);
    vnsvDiscardDiagnostic(diagnostic);
    EXPECT_EQ(run.state<double>()[0], x);
    EXPECT_EQ(run.dwork<double>(run.dti.mPrevUDWorkIdx)[0], pu);
    EXPECT_EQ(run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx)[0], p);
    run.dti.setCompElapsedTimeService(nullptr);
}

TEST(DiscreteIntegratorRunTimeSteps, InputsAreReadThroughElementPointersOrAsOneScalarExpandedElement)
{
    RunSetup setup;
    setup.width = 3; // backward Euler, g 0.2
    {
        DintgRun run(setup);
        double values[3] = {3.0, 2.0, 1.0};
        void* pointers[3] = {&values[0], &values[1], &values[2]};
        run.record().inputs[0].elementPtrs = pointers;
        expectNear(run.step<double>({0, 0, 0}), {0.6, 0.4, 0.2}, "element pointers");
        const double* pu = run.dwork<double>(run.dti.mPrevUDWorkIdx);
        if (pu != nullptr) {
            EXPECT_EQ(std::vector<double>(pu, pu + 3), (std::vector<double>{3, 2, 1}));
        }
        run.record().inputs[0].elementPtrs = nullptr;
    }
    {
        DintgRun run(setup);
        run.record().inputs[0].scalarExpanded = true;
        expectNear(run.step<double>({1, 2, 3}), {0.2, 0.2, 0.2}, "scalar-expanded");
        run.record().inputs[0].scalarExpanded = false;
    }
}

TEST(DiscreteIntegratorRunTimeSteps, AResetAtLinearisationZeroesTheOutputRowsUnlessLimitsAndResetsAreIgnored)
{
    for (const bool ignore : {false, true}) {
        RunSetup setup;
        setup.width = 3;
        setup.inputWidth = 1;
        setup.gain = {1.0, 2.0, 3.0};
        setup.reset = 1;
        DintgRun run(setup);
        run.dti.setGrBooleanParamValue(Prm::IGNORE_LIMIT, ignore);
        run.dti.setCompNumJacobianInputs(1);
        run.dti.setCompNumJacobianOutputs(3);
        run.dti.setCompJacobianNumEntries(24);
        std::vector<double> pr(24, -9.0);
        run.exec().setJacobianArrays(nullptr, nullptr, pr.data());
        run.dwork<std::int8_t>(run.dti.mPrevResetStateDWorkIdx)[0] = 0;
        run.sim->setOutput<double>(*run.rst, 0, {1.0}); // a rising edge, one wide: every element
        run.exec().Jacobian();
        const auto at = [&pr](int r, int c) { return pr[static_cast<std::size_t>(c * 6 + r)]; };
        const double w[3] = {0.1, 0.2, 0.3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(at(i, i), 1.0) << i;
            EXPECT_NEAR(at(i, 3), w[i], kTol) << i;
            EXPECT_EQ(at(3 + i, i), ignore ? 1.0 : 0.0) << i;
            EXPECT_NEAR(at(3 + i, 3), ignore ? w[i] : 0.0, kTol) << i;
        }
    }
}

TEST(DiscreteIntegratorRunTimeSteps, NumInitCondIsSetByDisablingStateInitialisationAndClearedByUpdate)
{
    {
        RunSetup setup;
        setup.consistentInit = true;
        setup.icSetting = 1; // Output
        DintgRun run(setup);
        ASSERT_GE(run.dti.mNumInitCondDWorkIdx, 0);
        EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mNumInitCondDWorkIdx), 0);
        run.exec().DisableStateInitializationInOutput();
        EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mNumInitCondDWorkIdx), 1);
        EXPECT_TRUE(run.dti.mStateInitInOutputDisabled);
        run.step<double>({1.0});
        EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mNumInitCondDWorkIdx), 0);
    }
    {
        // Without "NumInitCond" the pending IC load is dropped: the output integrates from 0.
        RunSetup setup;
        setup.externalIC = true;
        DintgRun run(setup);
        ASSERT_EQ(run.dti.mNumInitCondDWorkIdx, -1);
        run.exec().DisableStateInitializationInOutput();
        EXPECT_EQ(*run.dwork<std::uint8_t>(run.dti.mICLoadingDWorkIdx), 0);
        EXPECT_TRUE(run.dti.mStateInitInOutputDisabled);
        run.sim->setOutput<double>(*run.icSrc, 0, {5.0});
        expectNear(run.step<double>({1.0}), {0.2}, "no load");
    }
}

TEST(DiscreteIntegratorRunTimeSteps, TheElapsedTimeHelperGivesTheTimeOrTheCounter)
{
    RunSetup setup;
    DintgRun run(setup);
    elapseTimeScalar e;
    EXPECT_EQ(DintgGetElapseTimeOrCounter(&run.dti, &e), 0);
    EXPECT_EQ(e.counterBits, 0);
    EXPECT_EQ(e.time, 0.0);

    FixedElapsedTime time(0.25, 0, 0);
    run.dti.setCompElapsedTimeService(&time);
    EXPECT_EQ(DintgGetElapseTimeOrCounter(&run.dti, &e), 0);
    EXPECT_EQ(e.counterBits, 0);
    EXPECT_EQ(e.time, 0.25);

    FixedElapsedTime counter(0.0, 16, 7);
    run.dti.setCompElapsedTimeService(&counter);
    elapseTimeScalar c;
    EXPECT_EQ(DintgGetElapseTimeOrCounter(&run.dti, &c), 0);
    EXPECT_EQ(c.counterBits, 16);
    EXPECT_EQ(c.counter, 7U);
    run.dti.setCompElapsedTimeService(nullptr);
}

} // namespace
