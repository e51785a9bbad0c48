// Time and allocations of the per-step work of an edge-triggered subsystem (the trigger port's
// zero-crossing values, its output check with the output pre-task, and its update check) for
// trigger inputs of 1 to 1024 double elements, and of a resettable subsystem's classic reset check
// in a step without a reset. Each is measured beside a plain baseline in the same iterations: the
// same element loops and the inner task's call written out by hand.
//
// Per benchmark: time per step, the baseline's time, their ratio and heap allocations per step.

#include "langblocks/ctrlport/ResetPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortRunTime.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The subsystem's own work: counted so that no step can skip it unseen.
class CountingTask final : public SubsystemTask {
public:
    // Called through the SubsystemTask interface, both inside the decorated tasks and in the
    // baseline, so each side pays for a virtual call.
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { ++runs; }
    long runs = 0;
};

void report(benchmark::State& state, double stepSeconds, double bareSeconds, long allocations)
{
    // Unlike a batched measurement, one iteration is one step here, so the iteration count alone
    // is the divisor.
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_step"] = stepSeconds / n * 1e9;
    state.counters["bare_ns"] = bareSeconds / n * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? stepSeconds / bareSeconds : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}

// Builds a triggered subsystem by calling the engine's set-up hooks by hand, then drives one step
// per iteration through the decorated tasks. The set-up runs afresh on each call of the function,
// so the run counters start at zero and can be compared with this call's iterations.
void BM_TriggerStep(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const auto n = static_cast<std::size_t>(width);
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto ss = b.subsystem(u"S", 1, 1);
    // The reference form of dynamic_cast throws if the host's factory supplies another block
    // class, so a wrong set-up can't be measured unnoticed.
    auto& t = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
    auto& S = dynamic_cast<SubsystemBlock&>(*ss.block);
    t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_EITHER);
    t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::SHOW_OUTPUT_PORT, true);
    t.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    // The record lives on the stack and the subsystem only gets its address, so it has to be
    // detached before this function returns.
    VnCompCtrlPortRecord record;
    record.blocks[GRAPH_SLOT_TRIGGER] = &t;
    S.setCompCtrlPortRecord(&record);
    t.postSubsysEvalParams(&S);
    const VnDims dims(width);
    // The subsystem was built with one data input, port 0, so the trigger signal arrives at port
    // 1. Its width, type and continuity are filled in before the hooks below are called with that
    // port.
    S.getCompInputPortRecord(1).dims = dims;
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_DOUBLE;
    S.getCompInputPortRecord(1).continuousElements.assign(n, 1);
    t.postSubsysSetCompInputPortDimsFcn(&S, 1, &dims);
    t.getCompOutputPortRecord(0).dataType = VN_DTYPE_DOUBLE;
    t.postSubsysDoPostPropagationTasks(&S);
    // Comes after the dimensions and the post-propagation hook, and before the tasks are decorated
    // and the zero-crossing values computed.
    S.getDecoratorList().PostRegisterZcSignalInfo(&S);
    std::vector<double> out(n);
    // The trigger port's output goes into this local buffer, where the check after the loop can
    // read it.
    t.setOutputSignalData(out.data());

    // The raw pointer is kept beside the decorated task because the run count is read through it
    // after the loop. The decorated task must therefore stay alive until then.
    auto* inner = new CountingTask;
    std::unique_ptr<SubsystemTask> output(S.getDecoratorList().DecorateOutputTask(inner, &S, false));
    auto* innerUpdate = new CountingTask;
    std::unique_ptr<SubsystemTask> update(S.getDecoratorList().DecorateUpdateTask(innerUpdate, &S, false));

    // The run-time record: the input, one event (on the last element, so that the scan visits all),
    // the signal values.
    std::vector<double> input(n, 0.5);
    std::vector<std::uint8_t> events(n, 0);
    // With n = 32 only events[31] is set, so a search for the first event passes 31 zero bytes. At
    // width 1 the last element is also the first.
    events[n - 1] = 0x01;
    std::vector<double> values(n);
    std::uint8_t* eventArrays[1] = {events.data()};
    double* valueArrays[1] = {values.data()};
    // Indexed by input port: entry 0, the data input, keeps its defaults, and entry 1 carries the
    // trigger signal.
    vnSimPortSignal signals[2];
    signals[1].address = input.data();
    signals[1].elementSize = sizeof(double);
    vnSimBlock_tag R;
    R.block = &S;
    R.inputs = signals;
    R.numInputs = 2;
    R.zcEventBytes = eventArrays;
    R.numZcEventBytes = 1;
    R.zcSignalValues = valueArrays;
    R.numZcSignalValues = 1;

    // The baseline's own copies of the buffers.
    std::vector<double> bareValues(n);
    std::vector<double> bareOut(n);
    CountingTask bareTask;
    SubsystemTask* bareInner = &bareTask;
    // Hides which object the pointer refers to, so the compiler can't turn the baseline's virtual
    // calls into direct or inlined ones.
    benchmark::DoNotOptimize(bareInner);

    double stepSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        // One simulated step in order: zero-crossing values first, then the output task, then the
        // update task. The loop never rewrites the event bytes itself.
        t.postSubsysComputeZcSignal(&S, &R, static_cast<vnZcSignalType>(2));
        output->doWork(&S, &R);
        update->doWork(&S, &R);
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        std::memcpy(bareValues.data(), input.data(), n * sizeof(double));
        bool fired = false;
        // Stops at the first nonzero byte, which here is the last one, so the whole array is
        // scanned.
        for (std::size_t i = 0; i < n && !fired; ++i) {
            fired = events[i] != 0;
        }
        if (fired) {
            for (std::size_t i = 0; i < n; ++i) {
                // A bit in 0x38 takes precedence and gives -1, otherwise a bit in 0x07 gives 1,
                // and no bit gives 0. The byte 0x01 thus yields 1.0 for the last element and the
                // others yield 0.
                bareOut[i] = (events[i] & 0x38) != 0 ? -1.0 : ((events[i] & 0x07) != 0 ? 1.0 : 0.0);
            }
            // Two calls, because the measured step runs one inner task for the outputs and another
            // for the update.
            bareInner->doWork(&S, &R);
            bareInner->doWork(&S, &R);
        }
        benchmark::DoNotOptimize(bareValues.data());
        benchmark::DoNotOptimize(bareOut.data());
        const auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    report(state, stepSeconds, bareSeconds, allocations);
    // Guards against timing a step that did nothing: both inner tasks must have run once per
    // iteration, the last output must show the event as 1.0, and the first signal value must be
    // the input's 0.5.
    if (inner->runs != static_cast<long>(state.iterations()) || innerUpdate->runs != inner->runs ||
        out[n - 1] != 1.0 || values[0] != 0.5) {
        state.SkipWithError("the triggered step did not run as expected");
    }
    S.setCompCtrlPortRecord(nullptr);
}

BENCHMARK(BM_TriggerStep)->Arg(1)->Arg(32)->Arg(1024);

// Measures the path where no reset happens: the event byte stays 0, so the step consists of the
// decorator's check and the inner output task.
void BM_ClassicResetCheck(benchmark::State& state)
{
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    // Registered before the control port is added, so that addControlPort builds a ResetPortBlock
    // and the cast below succeeds.
    b.factories().set(RESETPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(ResetPortBlock::CreateDefaultBlock(r.context));
    });
    auto ss = b.subsystem(u"S", 1, 1);
    auto& r = dynamic_cast<ResetPortBlock&>(b.addControlPort(ss, CONTROLPORT_RESET));
    auto& S = dynamic_cast<SubsystemBlock&>(*ss.block);
    VnCompCtrlPortRecord record;
    record.blocks[GRAPH_SLOT_RESET] = &r;
    S.setCompCtrlPortRecord(&record);
    r.postSubsysEvalParams(&S);
    const VnDims one(1);
    S.getCompInputPortRecord(1).dims = one;
    r.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
    // The port has to know the index under which the subsystem registered its signal, so the
    // returned index is stored before the output task is decorated.
    r.setZcSignalIdx(S.setCompCreateAndAddZcSignalInfo("Reset", 1, 7, -1.0, 1, true));
    auto* inner = new CountingTask;
    std::unique_ptr<SubsystemTask> output(r.DecorateOutputTask(inner, &S, false));

    double input = 0.0;
    std::uint8_t event = 0;
    std::uint8_t* events[1] = {&event};
    vnSimPortSignal signals[2];
    signals[1].address = &input;
    signals[1].elementSize = sizeof(double);
    vnSimBlock_tag R;
    R.block = &S;
    R.inputs = signals;
    R.numInputs = 2;
    R.zcEventBytes = events;
    R.numZcEventBytes = 1;
    CountingTask bareTask;
    SubsystemTask* bareInner = &bareTask;
    benchmark::DoNotOptimize(bareInner);

    double stepSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        output->doWork(&S, &R);
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        // The event byte is 0, so NotifyEvent isn't reached and the baseline costs one test and
        // one virtual call.
        if (R.timeStepKind == vnSimBlock_tag::MAJOR_TIME_STEP && event != 0) {
            R.NotifyEvent();
        }
        bareInner->doWork(&S, &R);
        const auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    report(state, stepSeconds, bareSeconds, allocations);
    // The outputs must run even without a reset, so the count has to equal the iterations exactly.
    if (inner->runs != static_cast<long>(state.iterations())) {
        state.SkipWithError("the outputs did not run in every step");
    }
    // The record is destroyed before the host that was declared ahead of it, so the subsystem must
    // drop its pointer first.
    S.setCompCtrlPortRecord(nullptr);
}

BENCHMARK(BM_ClassicResetCheck);

} // namespace
