// Time and allocations of the compile target's I/O set-up of a model block
// (vnMdlRefCompTgt::configureModelBlockIOSettings) for a block of 1,000 ports (500 inputs, 500
// outputs), beside a plain loop that sets the same port fields from the same property records in
// the same iterations.
//
// Two cases: a parent without code (the concrete target answers the property records it holds)
// and a parent that generates code (the records of the generated code, read by model name). Per
// case: the ratio of the set-up to the plain loop (within 1.5x is the goal) and the heap
// allocations per port and per call (zero is the goal).

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/RecordingVNContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// These two counts size the property lists, the block's ports and the loops below alike. They must
// stay in step, because the plain loop indexes the lists and the port records without a range
// check.
constexpr int INPUTS = 500;
constexpr int OUTPUTS = 500;

// The engine's concrete target as far as the set-up asks it: the property records and the output
// kinds, answered from plain members as the engine's target does.
class PlainTarget : public vntest::RecordingCompTgt {
public:
    using vntest::RecordingCompTgt::RecordingCompTgt;
    // Hands out the lists that fillProperties wrote, so with no code in the parent the set-up and
    // the plain loop start from the same values.
    PortCodePropertyLists setupPortCodeProperties() override
    {
        return {inputPortCodeProperties, outputPortCodeProperties};
    }
    // The index is not checked: port must be from 0 to kinds.size() - 1, so kinds has to be filled
    // before anything asks.
    int getOutputPortKind(int port) const override { return kinds[static_cast<std::size_t>(port)]; }
    // One entry per output port, each from 0 to 3 as fillProperties writes them.
    std::vector<int> kinds;
};

// Properties that vary from port to port.
void fillProperties(std::vector<MdlRefInputPortXCGProperties>& in, std::vector<MdlRefOutputPortXCGProperties>& out,
                    std::vector<int>& kinds)
{
    in.assign(INPUTS, MdlRefInputPortXCGProperties{});
    for (int i = 0; i < INPUTS; ++i) {
        MdlRefInputPortXCGProperties& p = in[static_cast<std::size_t>(i)];
        // The different divisors mix the flags. Input 0 gets global, not reusable, overwritable
        // and alignment 8 but no direct feedthrough; input 1 gets direct feedthrough alone, with
        // alignment -1.
        p.setGlobal(i % 2 == 0);
        p.setNotReusable(i % 3 == 0);
        p.setOverWritable(i % 5 == 0);
        p.setDirectFeedThrough(i % 7 != 0);
        p.setAlignment(i % 4 == 0 ? 8 : -1);
    }
    out.assign(OUTPUTS, MdlRefOutputPortXCGProperties{});
    kinds.resize(OUTPUTS);
    for (int i = 0; i < OUTPUTS; ++i) {
        MdlRefOutputPortXCGProperties& p = out[static_cast<std::size_t>(i)];
        // The tests are turned round from those of the inputs: output 0 has neither flag and
        // alignment -1, while output 1 has both flags and alignment 16.
        p.setGlobal(i % 2 != 0);
        p.setNotReusable(i % 3 != 0);
        p.setAlignment(i % 4 == 1 ? 16 : -1);
        // Kinds run 0, 1, 2, 3 and start again, so each fits the two bits that the plain loop
        // keeps.
        kinds[static_cast<std::size_t>(i)] = i % 4;
    }
}

// The code generator's record of "child" with the same properties.
dxArray* childRecord(const std::vector<MdlRefInputPortXCGProperties>& in,
                     const std::vector<MdlRefOutputPortXCGProperties>& out)
{
    namespace xcg = mrtest::xcg;
    // Builds a 1-by-n row of doubles by calling value with each zero-based index. Flags therefore
    // go in as 1.0 or 0.0.
    const auto numbers = [](std::size_t n, auto value) {
        dxArray* a = dxCreateDoubleMatrix(1, n);
        for (std::size_t i = 0; i < n; ++i) {
            dxGetPr(a)[i] = value(i);
        }
        return a;
    };
    // Each cell gets a string array of its own, even though the text is the same for all.
    const auto texts = [](std::size_t n, const char* text) {
        dxArray* c = dxCreateCellMatrix(1, n);
        for (std::size_t i = 0; i < n; ++i) {
            dxSetCell(c, i, dxCreateString(text));
        }
        return c;
    };
    dxArray* model = xcg::model("child");
    dxArray* inputs = xcg::newStruct();
    xcg::set(inputs, "InputGlobal", numbers(in.size(), [&](std::size_t i) { return in[i].isGlobal() ? 1.0 : 0.0; }));
    xcg::set(inputs, "InputNotReusable",
             numbers(in.size(), [&](std::size_t i) { return in[i].isNotReusable() ? 1.0 : 0.0; }));
    xcg::set(inputs, "InputOverWritable",
             numbers(in.size(), [&](std::size_t i) { return in[i].isOverWritable() ? 1.0 : 0.0; }));
    xcg::set(inputs, "InputAlignment", numbers(in.size(), [&](std::size_t i) { return in[i].getAlignment(); }));
    xcg::set(inputs, "DirectFeedThrough",
             numbers(in.size(), [&](std::size_t i) { return in[i].isDirectFeedThrough() ? 1.0 : 0.0; }));
    xcg::set(inputs, "StorageClass", texts(in.size(), "Auto"));
    xcg::set(model, "inputInfo", inputs);
    dxArray* outputs = xcg::newStruct();
    xcg::set(outputs, "OutputGlobal", numbers(out.size(), [&](std::size_t i) { return out[i].isGlobal() ? 1.0 : 0.0; }));
    xcg::set(outputs, "OutputNotReusable",
             numbers(out.size(), [&](std::size_t i) { return out[i].isNotReusable() ? 1.0 : 0.0; }));
    xcg::set(outputs, "OutputAlignment", numbers(out.size(), [&](std::size_t i) { return out[i].getAlignment(); }));
    // Two values per output, -1 then 0, so 500 outputs give a row of 1,000.
    xcg::set(outputs, "OutputSampleTimes", numbers(2 * out.size(), [](std::size_t i) { return i % 2 == 0 ? -1.0 : 0.0; }));
    xcg::set(outputs, "StorageClass", texts(out.size(), "Auto"));
    xcg::set(model, "outputInfo", outputs);
    // The model goes back inside a one-element cell, which the caller has to destroy.
    return xcg::cell({model});
}

// The plain loop: the same fields of the same ports from the same records.
void plainLoop(ModelRefBlock& block, const std::vector<MdlRefInputPortXCGProperties>& in,
               const std::vector<MdlRefOutputPortXCGProperties>& out, const std::vector<int>& kinds)
{
    for (int i = 0; i < INPUTS; ++i) {
        const MdlRefInputPortXCGProperties& p = in[static_cast<std::size_t>(i)];
        VNCompPortRecord& port = block.getCompInputPortRecordUnchecked(i);
        port.xcgGlobal = p.isGlobal();
        port.xcgNotReusable = p.isNotReusable();
        port.xcgOverwritable = p.isOverWritable();
        // Taking the larger value means that -1 never lowers an alignment the port already has. It
        // also makes repeated iterations settle: a port raised to 8 stays at 8.
        port.xcgAlignment = static_cast<std::int16_t>(std::max<int>(port.xcgAlignment, p.getAlignment()));
        port.xcgDirectFeedthrough = p.isDirectFeedThrough();
    }
    for (int i = 0; i < OUTPUTS; ++i) {
        const MdlRefOutputPortXCGProperties& p = out[static_cast<std::size_t>(i)];
        VNCompPortRecord& port = block.getCompOutputPortRecordUnchecked(i);
        port.xcgGlobal = p.isGlobal();
        port.xcgNotReusable = p.isNotReusable();
        // The mask keeps the low two bits, which leaves the kinds 0 to 3 unchanged.
        port.xcgOutputKind = static_cast<std::uint8_t>(kinds[static_cast<std::size_t>(i)] & 0x3);
        port.xcgAlignment = static_cast<std::int16_t>(std::max<int>(port.xcgAlignment, p.getAlignment()));
    }
}

// Prepares one block and one target, then in each iteration times the set-up and the plain loop
// one after the other on the same port records. All preparation happens before the loop, so it
// counts in neither time nor allocations.
void ioSettings(benchmark::State& state, bool parentGeneratesCode)
{
    // Declared before the diagram builder and so destroyed after it: the engine contexts outlive
    // the diagram and its block.
    vntest::ScopedEngineContexts ctx;
    // Has to be registered before createCompTgt runs, which gets its target through this answer.
    // The later cast to PlainTarget relies on it too.
    ctx.engine.rec.answerWith("createModelRefCompTgt", [](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        return new PlainTarget(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
    });
    vntest::DiagramBuilder b;
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ModelRefBlock& block = b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M");
    block.setGrParamValue(mdlref::prm::ModelNameDialog, "child");
    // The same name as in childRecord, since the generated code's records are looked up by model
    // name.
    block.setGrParamValue(mdlref::prm::ModelName, "child");
    block.setGrNumInputPorts(INPUTS);
    block.setGrNumOutputPorts(OUTPUTS);
    // A null result means success here; anything else ends the case before the measured loop.
    if (block.createCompTgt(&b.diagram()) != nullptr) {
        state.SkipWithError("no compile target");
        return;
    }
    block.setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(&block));
    auto& target = static_cast<PlainTarget&>(*block.getCompTgt());
    // Must come before childRecord, which copies these values into the generated code's record.
    fillProperties(target.inputPortCodeProperties, target.outputPortCodeProperties, target.kinds);
    if (parentGeneratesCode) {
        b.diagram().setModelRefTargetKind(1);
        b.diagram().setModelRefTargetSubKind(1);
        b.diagram().getCompBD()->setBuildMode(1);
        dxArray* record = childRecord(target.inputPortCodeProperties, target.outputPortCodeProperties);
        VnModelRefXCGTgtInfo::getOrCreate(*b.diagram().getCompBD()).importModelRefXCGTgtInfo(record, &b.diagram());
        dxDestroyArray(record);
    }
    // Makes sure that the case measures the path it is named after, as the settings above are
    // meant to decide which records the set-up reads.
    if (target.isParentGeneratingCode() != parentGeneratesCode) {
        state.SkipWithError("the parent's code state is not the case's");
        return;
    }

    double setupTime = 0;
    double plainTime = 0;
    long allocations = 0;
    for (auto _ : state) {
        // The counter is read outside the two clock readings, so reading it is not timed.
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        target.configureModelBlockIOSettings();
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        // Makes the compiler treat the port records as read, so it cannot drop the set-up's writes
        // because the plain loop overwrites them. It falls between t1 and t2 and is charged to
        // neither side.
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        plainLoop(block, target.inputPortCodeProperties, target.outputPortCodeProperties, target.kinds);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        const double t = std::chrono::duration<double>(t1 - t0).count();
        setupTime += t;
        plainTime += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(t);
    }
    // Both wrote the same fields: a port that differs means the two loops do not compare.
    for (int i = 0; i < INPUTS; ++i) {
        const MdlRefInputPortXCGProperties& p = target.inputPortCodeProperties[static_cast<std::size_t>(i)];
        if (block.getCompInputPortRecord(i).xcgGlobal != p.isGlobal()) {
            state.SkipWithError("the set-up and the plain loop disagree");
        }
    }
    // For example, 10 iterations cover 10,000 ports; 10 allocations would then read 0.001 per port
    // and 1 per call.
    const double ports = static_cast<double>(state.iterations()) * (INPUTS + OUTPUTS);
    // Reads 0 when the plain loop took no measurable time, which avoids a division by zero.
    state.counters["ratio_to_plain_loop"] = plainTime > 0 ? setupTime / plainTime : 0;
    state.counters["allocs_per_port"] = static_cast<double>(allocations) / ports;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    block.destroyCompiledInformation();
}

void BM_ParentWithoutCode(benchmark::State& state)
{
    ioSettings(state, false);
}
void BM_ParentWithCode(benchmark::State& state)
{
    ioSettings(state, true);
}

// With manual time the library reports what SetIterationTime received, the set-up alone, and
// leaves out the plain loop and the bookkeeping.
BENCHMARK(BM_ParentWithoutCode)->Name("MdlRefIOSettingsParentWithoutCode")->UseManualTime();
BENCHMARK(BM_ParentWithCode)->Name("MdlRefIOSettingsParentWithCode")->UseManualTime();

} // namespace

BENCHMARK_MAIN();
