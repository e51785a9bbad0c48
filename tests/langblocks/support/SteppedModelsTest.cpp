// Small diagrams of the library's blocks compiled and stepped on the engine's whole road
// (lbtest::fullCompile): values go in through root Inports, and come out through root Outports or
// the outputs the road answers per step. The expected values are worked out by hand from what each
// block does at a step.

#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/TestBlock.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "tests/langblocks/support/FullCompile.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The road's answers by key (a key answered twice keeps its last value).
std::map<std::string, std::string> byKey(const vntest::CompiledAnswers& answers)
{
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : answers.entries()) {
        out[key] = value;
    }
    return out;
}

std::string errorsOf(const vntest::CompiledAnswers& answers)
{
    std::string out;
    for (const auto& [key, value] : answers.entries()) {
        if (key == "error") {
            out += value + "\n";
        }
    }
    return out;
}

// A double as the road writes it.
std::string text(double v)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", v);
    return number;
}

// The bytes of a single as the road writes them (lowest address first).
std::string bytesOf(float v)
{
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    std::string out;
    char hex[4];
    for (const unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

// Counts the system operations the engine calls on a subsystem's record.
class CountingMethods final : public vnSimMethods {
public:
    void enable(vnSimBlock_tag*) const override { ++enables; }
    void disable(vnSimBlock_tag*) const override { ++disables; }
    mutable int enables = 0;
    mutable int disables = 0;
};

class SteppedModels : public ::testing::Test {
protected:
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host{u"m"};
    vntest::DiagramBuilder& b = host.builder();

    // A Discrete Integrator that accumulates its input (y = x; x += u), whatever its rate.
    DiscreteIntegratorBlock& accumulator(const std::u16string& name, vnGraph* graph)
    {
        auto& dti = dynamic_cast<DiscreteIntegratorBlock&>(b.add(DISCRETEINTEGRATOR_BLOCK, name, 1, 1, graph));
        dti.setGrEnumParamValue(DiscreteIntegratorBlockPrmDescs::INTEGRATOR_METHOD, 3);
        dti.setPreCompBlockRateSpec(1.0, 0.0);
        return dti;
    }
};

// Every step a root Inport puts out what the model's root input buffer holds, in the Inport's
// compiled type: a double Inport and a single one, each through to a root Outport.
TEST_F(SteppedModels, RootInportsPutOutTheRootInputBufferEveryStepInTheirCompiledType)
{
    VNBlock& x = b.add(INPORT_BLOCK, u"X", 0, 1);
    VNBlock& s = b.add(INPORT_BLOCK, u"S", 0, 1);
    VNBlock& yx = b.add(OUTPORT_BLOCK, u"YX", 1, 0);
    VNBlock& ys = b.add(OUTPORT_BLOCK, u"YS", 1, 0);
    b.connect(x, 0, yx, 0);
    b.connect(s, 0, ys, 0);
    s.setGrPrmValue(InportBlockPrmDescs::OUT_DATA_TYPE_STR, "single");

    lbtest::FullCompileOptions options;
    options.steps = 5;
    std::vector<double> seen;
    options.feed = [&](vntest::SimulationStepper& sim, int k) {
        if (k > 0) {
            seen.push_back(sim.rootOutput<double>(yx)[0]);
        }
        sim.setRootInput<double>(x, {0.5 * k});
        sim.setRootInput<float>(s, {static_cast<float>(k) + 0.25F});
    };
    const auto answers = lbtest::fullCompile(host, options);
    ASSERT_EQ(errorsOf(answers), "");
    EXPECT_EQ(s.getCompOutputPortDataType(0), 1) << "single";
    const auto values = byKey(answers);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(values.at("step " + std::to_string(k) + " m/X out0"), text(0.5 * k)) << k;
        EXPECT_EQ(values.at("step " + std::to_string(k) + " m/S out0"), bytesOf(static_cast<float>(k) + 0.25F)) << k;
    }
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5, 1.0, 1.5})) << "the root Outport took each step's value";
}

// An enabled subsystem counts (an accumulating integrator fed 1) while its enable is on for 10
// steps, then off for 10, over 100 steps. The integrator's output is the state; enabling shows the
// state, disabling stores the last output in it. Held states go on from there; reset states start
// again from the initial condition 100. The held output keeps the last value while disabled. The root Outport after the subsystem takes the value in the same
// step, and the engine enables and disables the system once per change.
TEST_F(SteppedModels, AnEnabledSubsystemCountsOnlyWhileEnabledHeldOrReset)
{
    struct Case {
        const char* name;
        int statesWhenEnabling; // 0 held, 1 reset
        int outputWhenDisabled; // 0 held, 1 reset
        std::function<double(int window, int j)> expected;
    };
    // The initial condition is 100.
    const std::vector<Case> cases = {
        {"states held, output held", 0, 0, [](int n, int j) { return j < 10 ? 100.0 + 9 * n + j : 109.0 + 9 * n; }},
        {"states reset, output held", 1, 0, [](int, int j) { return j < 10 ? 100.0 + j : 109.0; }},
    };
    for (const Case& c : cases) {
        lbtest::LangBlocksHost h(u"m");
        vntest::DiagramBuilder& d = h.builder();
        VNBlock& u = d.add(INPORT_BLOCK, u"U", 0, 1);
        VNBlock& e = d.add(INPORT_BLOCK, u"E", 0, 1);
        auto ss = d.subsystem(u"S", 1, 1);
        VNBlock& enable = d.addControlPort(ss, CONTROLPORT_ENABLE, 0);
        enable.setGrEnumParamValue(EnablePortBlockPrmDescs::STATES_WHEN_ENABLING, c.statesWhenEnabling);
        ss.outport(0)->setGrEnumParamValue(OutportBlockPrmDescs::OUTPUT_WHEN_DISABLED, c.outputWhenDisabled);
        auto& dti = dynamic_cast<DiscreteIntegratorBlock&>(d.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1, ss.graph));
        dti.setGrEnumParamValue(DiscreteIntegratorBlockPrmDescs::INTEGRATOR_METHOD, 3);
        dti.setPreCompBlockRateSpec(1.0, 0.0);
        // As the engine's evaluation of the dialog's "100" leaves it.
        dti.setEvaledDlgPrmValue("InitialCondition", dxCreateDoubleScalar(100.0));
        VNBlock& y = d.add(OUTPORT_BLOCK, u"Y", 1, 0);
        d.connect(u, 0, *ss.block, 0);
        d.connect(e, 0, *ss.block, 1);
        d.connect(*ss.inport(0), 0, dti, 0);
        d.connect(dti, 0, *ss.outport(0), 0);
        d.connect(*ss.block, 0, y, 0);

        CountingMethods methods;
        std::vector<double> rootOut;
        lbtest::FullCompileOptions options;
        options.steps = 101;
        options.stepSize = 1.0;
        options.feed = [&](vntest::SimulationStepper& sim, int k) {
            if (k == 0) {
                sim.record(*ss.block)->simMethods = &methods;
            } else {
                rootOut.push_back(sim.rootOutput<double>(y)[0]);
            }
            sim.setRootInput<double>(u, {1.0});
            sim.setRootInput<double>(e, {k % 20 < 10 ? 1.0 : 0.0});
        };
        const auto answers = lbtest::fullCompile(h, options);
        ASSERT_EQ(errorsOf(answers), "") << c.name;
        const auto values = byKey(answers);
        ASSERT_EQ(rootOut.size(), 100U) << c.name;
        for (int k = 0; k < 100; ++k) {
            const double want = c.expected(k / 20, k % 20);
            EXPECT_EQ(values.at("step " + std::to_string(k) + " m/S out0"), text(want)) << c.name << " step " << k;
            EXPECT_EQ(rootOut[static_cast<std::size_t>(k)], want) << c.name << " step " << k;
        }
        // Enabled at steps 0, 20, ..., 100; disabled at 10, 30, ..., 90.
        EXPECT_EQ(methods.enables, 6) << c.name;
        EXPECT_EQ(methods.disables, 5) << c.name;
    }
}

// A triggered subsystem counts the edges of its trigger signal (1, 1, 0, 0, repeated): it runs in
// the steps with an edge of its kind, the first step only showing the signal. Its accumulator puts
// out how often it ran before, and the output holds between runs (0 before the first).
TEST_F(SteppedModels, ATriggeredSubsystemRunsOnItsEdgesOnly)
{
    struct Case {
        const char* name;
        int edge; // 0 rising, 1 falling, 2 either
        std::function<double(int k)> expected;
    };
    const std::vector<Case> cases = {
        {"rising", 0, [](int k) { return k < 4 ? 0.0 : k / 4 - 1.0; }},    // runs at 4, 8, 12, ...
        {"falling", 1, [](int k) { return k < 2 ? 0.0 : (k - 2) / 4 * 1.0; }}, // runs at 2, 6, 10, ...
        {"either", 2, [](int k) { return k < 2 ? 0.0 : k / 2 - 1.0; }},    // runs at 2, 4, 6, ...
    };
    for (const Case& c : cases) {
        lbtest::LangBlocksHost h(u"m");
        vntest::DiagramBuilder& d = h.builder();
        VNBlock& u = d.add(INPORT_BLOCK, u"U", 0, 1);
        VNBlock& t = d.add(INPORT_BLOCK, u"T", 0, 1);
        auto ss = d.subsystem(u"S", 1, 1);
        VNBlock& trigger = d.addControlPort(ss, CONTROLPORT_TRIGGER, 0);
        trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, c.edge);
        auto& dti = dynamic_cast<DiscreteIntegratorBlock&>(d.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1, ss.graph));
        dti.setGrEnumParamValue(DiscreteIntegratorBlockPrmDescs::INTEGRATOR_METHOD, 3);
        dti.setPreCompBlockRateSpec(1.0, 0.0);
        VNBlock& y = d.add(OUTPORT_BLOCK, u"Y", 1, 0);
        d.connect(u, 0, *ss.block, 0);
        d.connect(t, 0, *ss.block, 1);
        d.connect(*ss.inport(0), 0, dti, 0);
        d.connect(dti, 0, *ss.outport(0), 0);
        d.connect(*ss.block, 0, y, 0);

        lbtest::FullCompileOptions options;
        options.steps = 24;
        options.stepSize = 1.0;
        options.feed = [&](vntest::SimulationStepper& sim, int k) {
            sim.setRootInput<double>(u, {1.0});
            sim.setRootInput<double>(t, {k % 4 < 2 ? 1.0 : 0.0});
        };
        const auto answers = lbtest::fullCompile(h, options);
        ASSERT_EQ(errorsOf(answers), "") << c.name;
        const auto values = byKey(answers);
        for (int k = 0; k < 24; ++k) {
            EXPECT_EQ(values.at("step " + std::to_string(k) + " m/S out0"), text(c.expected(k))) << c.name << " step " << k;
        }
    }
}

// An edge-triggered subsystem inside an enabled one whose states reset: its states are part of its
// parent's and start again with it; the last trigger value it saw is kept while the parent is
// disabled (the signal is not seen then). Trigger 1, 1, 0, 0, repeated, rises at steps 4, 8, ...;
// enable on for steps 0 to 9 and 20 to 29. With the initial condition 50, runs at 4 and 8 put out 50
// and 51; at 20 the trigger is 1 as last seen at 9, so no edge; the run at 24 starts from the reset
// state again (50), 28 gives 51. Held states go on from the state disabling left (the last output,
// 51): 51 and 52 there. Between runs the outputs hold.
TEST_F(SteppedModels, ATriggeredSubsystemInsideAResettingEnabledOneResetsWithIt)
{
    struct Case {
        const char* name;
        int statesWhenEnabling;
        std::vector<double> expected; // steps 0 to 29
    };
    // The initial condition is 50; before the first run the output is 0.
    std::vector<double> reset(30, 0.0);
    std::vector<double> held(30, 0.0);
    for (int k = 0; k < 30; ++k) {
        const double before24 = k < 4 ? 0.0 : (k < 8 ? 50.0 : 51.0);
        reset[static_cast<std::size_t>(k)] = k < 24 ? before24 : (k < 28 ? 50.0 : 51.0);
        held[static_cast<std::size_t>(k)] = k < 24 ? before24 : (k < 28 ? 51.0 : 52.0);
    }
    for (const Case& c : {Case{"reset", 1, reset}, Case{"held", 0, held}}) {
        lbtest::LangBlocksHost h(u"m");
        vntest::DiagramBuilder& d = h.builder();
        VNBlock& u = d.add(INPORT_BLOCK, u"U", 0, 1);
        VNBlock& e = d.add(INPORT_BLOCK, u"E", 0, 1);
        VNBlock& t = d.add(INPORT_BLOCK, u"T", 0, 1);
        auto outer = d.subsystem(u"S", 2, 1);
        VNBlock& enable = d.addControlPort(outer, CONTROLPORT_ENABLE, 0);
        enable.setGrEnumParamValue(EnablePortBlockPrmDescs::STATES_WHEN_ENABLING, c.statesWhenEnabling);
        auto inner = d.subsystem(u"T2", 1, 1, outer.graph);
        d.addControlPort(inner, CONTROLPORT_TRIGGER, 0);
        auto& dti = dynamic_cast<DiscreteIntegratorBlock&>(d.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1, inner.graph));
        dti.setGrEnumParamValue(DiscreteIntegratorBlockPrmDescs::INTEGRATOR_METHOD, 3);
        dti.setPreCompBlockRateSpec(1.0, 0.0);
        dti.setEvaledDlgPrmValue("InitialCondition", dxCreateDoubleScalar(50.0));
        VNBlock& y = d.add(OUTPORT_BLOCK, u"Y", 1, 0);
        d.connect(u, 0, *outer.block, 0);
        d.connect(t, 0, *outer.block, 1);
        d.connect(e, 0, *outer.block, 2);
        d.connect(*outer.inport(0), 0, *inner.block, 0);
        d.connect(*outer.inport(1), 0, *inner.block, 1);
        d.connect(*inner.inport(0), 0, dti, 0);
        d.connect(dti, 0, *inner.outport(0), 0);
        d.connect(*inner.block, 0, *outer.outport(0), 0);
        d.connect(*outer.block, 0, y, 0);

        lbtest::FullCompileOptions options;
        options.steps = 30;
        options.stepSize = 1.0;
        options.feed = [&](vntest::SimulationStepper& sim, int k) {
            sim.setRootInput<double>(u, {1.0});
            sim.setRootInput<double>(t, {k % 4 < 2 ? 1.0 : 0.0});
            sim.setRootInput<double>(e, {k % 20 < 10 ? 1.0 : 0.0});
        };
        const auto answers = lbtest::fullCompile(h, options);
        ASSERT_EQ(errorsOf(answers), "") << c.name;
        const auto values = byKey(answers);
        for (int k = 0; k < 30; ++k) {
            EXPECT_EQ(values.at("step " + std::to_string(k) + " m/S out0"), text(c.expected[static_cast<std::size_t>(k)]))
                << c.name << " step " << k;
        }
    }
}

// A For subsystem with a limit of 3 runs its accumulator (fed 1) three times a step: the output it
// carries out is the last iteration's, 3k + 2 at step k.
TEST_F(SteppedModels, AForSubsystemRunsItsIterationsEveryStep)
{
    VNBlock& u = b.add(INPORT_BLOCK, u"U", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    VNBlock& loop = b.add(FORITERATOR_BLOCK, u"For", 0, 1, ss.graph);
    loop.setGrParamValue(ForIterBlock::ITERATION_LIMIT, "3");
    // As the engine evaluates the limit's text in the numeric product.
    ASSERT_EQ(loop.EvalBlockOneParamInDravex(ForIterBlock::ITERATION_LIMIT, 0, false), nullptr);
    DiscreteIntegratorBlock& dti = accumulator(u"DTI", ss.graph);
    VNBlock& y = b.add(OUTPORT_BLOCK, u"Y", 1, 0);
    b.connect(u, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, dti, 0);
    b.connect(dti, 0, *ss.outport(0), 0);
    b.connect(*ss.block, 0, y, 0);

    lbtest::FullCompileOptions options;
    options.steps = 6;
    options.stepSize = 1.0;
    options.feed = [&](vntest::SimulationStepper& sim, int) { sim.setRootInput<double>(u, {1.0}); };
    const auto answers = lbtest::fullCompile(host, options);
    ASSERT_EQ(errorsOf(answers), "");
    const auto values = byKey(answers);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(values.at("step " + std::to_string(k) + " m/S out0"), text(3.0 * k + 2)) << k;
    }
}

// A State Reader bound to an integrator reads the state at each of 200 steps: the accumulator fed
// 1 holds k at step k when the reader runs (after its output, before its update).
TEST_F(SteppedModels, AStateReaderReadsTheIntegratorsStateEveryStep)
{
    vnfeature::ScopedValue access(*VNFEAT_AllowExternalAccessToBlockState, 1);
    VNBlock& u = b.add(INPORT_BLOCK, u"U", 0, 1);
    DiscreteIntegratorBlock& dti = accumulator(u"DTI", nullptr);
    VNBlock& y = b.add(OUTPORT_BLOCK, u"Y", 1, 0);
    auto& reader = dynamic_cast<StateAccessorBlock&>(b.add(STATEREADER_BLOCK, u"R", 0, 1));
    VNBlock& yr = b.add(OUTPORT_BLOCK, u"YR", 1, 0);
    b.connect(u, 0, dti, 0);
    b.connect(dti, 0, y, 0);
    b.connect(reader, 0, yr, 0);
    ASSERT_EQ(reader.getPrmDescs()->getStateOwnerPrmDesc()->setUStringValue(
                  &reader, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"m/DTI", false),
              nullptr);

    lbtest::FullCompileOptions options;
    options.steps = 200;
    options.stepSize = 1.0;
    options.feed = [&](vntest::SimulationStepper& sim, int) { sim.setRootInput<double>(u, {1.0}); };
    const auto answers = lbtest::fullCompile(host, options);
    ASSERT_EQ(errorsOf(answers), "");
    const auto values = byKey(answers);
    for (int k = 0; k < 200; ++k) {
        EXPECT_EQ(values.at("step " + std::to_string(k) + " m/R out0"), text(k)) << k;
    }
}

// An owner that gives a State Reader no run-time access object stops the compile with a clear
// error; the reader never steps through nothing.
TEST_F(SteppedModels, AnOwnerWithoutRunTimeAccessIsACompileErrorNotACrash)
{
    auto& owner = b.adopt(std::make_unique<vntest::TestBlock>(CONSTANT_BLOCK), u"O");
    owner.setGrNumOutputPorts(1);
    owner.answers.isStateOwner = true;
    auto& reader = dynamic_cast<StateAccessorBlock&>(b.add(STATEREADER_BLOCK, u"R", 0, 1));
    VNBlock& yr = b.add(OUTPORT_BLOCK, u"YR", 1, 0);
    b.connect(reader, 0, yr, 0);
    ASSERT_EQ(reader.getPrmDescs()->getStateOwnerPrmDesc()->setUStringValue(
                  &reader, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"m/O", false),
              nullptr);
    lbtest::FullCompileOptions options;
    options.steps = 3;
    const std::string errors = errorsOf(lbtest::fullCompile(host, options));
    EXPECT_NE(errors.find("StateOwnerRequirementsForStateReader"), std::string::npos) << errors;
}

} // namespace
