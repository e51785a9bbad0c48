// A propagation run (TypesProp::Execute) through inline variant blocks beside the same diagram with
// direct lines, measured in the same iterations:
//   variant  1000 groups, each a source feeding a Variant Sink with ten choices, one sink per choice
//   direct   1000 groups, each a source feeding the ten sinks directly
// Each group lies in a virtual subsystem of its own. The Sink forwards its input's attributes to all
// ten outputs; the active choice is the first.
//
// Reported: time per run of both, the ratio variant/direct, and the heap allocations of a warm run
// of each.

#include "bench/virtual_blks/QuietPropagationRun.hpp"
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using vnbench::numbered;
using vnbench::QuietBlockContext;

constexpr int kGroups = 1000;
constexpr int kFanout = 10;

struct Diagram : vnbench::QuietDiagram {
    explicit Diagram(bool variant) : QuietDiagram(variant ? u"variant" : u"direct") { build(variant); }

    void build(bool variant)
    {
        for (int g = 0; g < kGroups; ++g) {
            auto group = b.subsystem(numbered(u"Group", g), 0, 0, nullptr, true);
            auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1, group.graph);
            src.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
            src.setPreCompOutputPortComplexSignal(0, 0);
            VariantSinkBlock* sink = nullptr;
            if (variant) {
                sink = &b.adopt(std::unique_ptr<VariantSinkBlock>(
                                    static_cast<VariantSinkBlock*>(VariantSinkBlock::CreateDefaultBlock(&context))),
                                u"Sink", group.graph);
                sink->setGrNumOutputPorts(kFanout);
                sink->setCompiledActiveVariantIndex(0);
                sink->InitOrCheckPreCompileData();
                b.connect(src, 0, *sink, 0);
            }
            for (int k = 0; k < kFanout; ++k) {
                auto& dst = b.block(TOWORKSPACE_BLOCK, numbered(u"Dst", k), 1, 0, group.graph);
                b.connect(variant ? static_cast<VNBlock&>(*sink) : src, variant ? k : 0, dst, 0);
            }
        }
        compile();
    }
};

void BM_VariantBesideDirect(benchmark::State& state)
{
    vntest::ScopedEngineContexts contexts;
    Diagram routed(true); // the variant diagram
    Diagram direct(false);
    vnbench::measureBesideDirect(state, routed, direct, "variant");
}

} // namespace

BENCHMARK(BM_VariantBesideDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
