// A propagation run (TypesProp::Execute) through routed signals beside the same diagram with direct
// lines, measured in the same iterations:
//   routed  1000 groups, each a source feeding a local Goto whose ten From blocks feed one sink each
//   direct  1000 groups, each a source feeding the ten sinks directly
// Each group lies in a virtual subsystem of its own. The Goto and From blocks hand attributes to each
// other through the links the engine made when it compiled (no tag search per attribute).
//
// Reported: time per run of both, the ratio routed/direct (expected within 3), and the heap
// allocations of a warm run of each.

#include "bench/virtual_blks/QuietPropagationRun.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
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
#include "tests/langblocks/virtual_blks/support/GotoFromLinking.hpp"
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
    explicit Diagram(bool routed) : QuietDiagram(routed ? u"routed" : u"direct") { build(routed); }

    void build(bool routed)
    {
        std::unique_ptr<VNBlock> gotoDefault(GotoBlk::CreateCoreDefaultGotoBlock(&context));
        std::unique_ptr<VNBlock> fromDefault(FromBlk::CreateCoreDefaultFromBlock(&context));
        for (int g = 0; g < kGroups; ++g) {
            auto group = b.subsystem(numbered(u"Group", g), 0, 0, nullptr, true);
            auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1, group.graph);
            // Data type and complexity known at the source: the run propagates them instead of
            // settling unknown attributes by default, one block at a time.
            src.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
            src.setPreCompOutputPortComplexSignal(0, 0);
            VNBlock* gotoBlock = nullptr;
            if (routed) {
                gotoBlock = &b.adopt(std::unique_ptr<VNBlock>(gotoDefault->Clone()), u"Goto", group.graph);
                gotoBlock->setGrParamValue(GotoBlk::PRM_GOTO_TAG, "T");
                b.connect(src, 0, *gotoBlock, 0);
            }
            for (int k = 0; k < kFanout; ++k) {
                auto& dst = b.block(TOWORKSPACE_BLOCK, numbered(u"Dst", k), 1, 0,
                                    group.graph);
                if (routed) {
                    VNBlock& from = b.adopt(std::unique_ptr<VNBlock>(fromDefault->Clone()),
                                            numbered(u"From", k), group.graph);
                    from.setGrParamValue(FromBlk::PRM_GOTO_TAG, "T");
                    b.connect(from, 0, dst, 0);
                } else {
                    b.connect(src, 0, dst, 0);
                }
            }
        }
        b.addCompileHook([](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
            if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
                gftest::linkGotoFromBlocks(builder.diagram());
            }
        });
        compile();
    }
};

void BM_RoutedBesideDirect(benchmark::State& state)
{
    vntest::ScopedEngineContexts contexts;
    Diagram routed(true);
    Diagram direct(false);
    vnbench::measureBesideDirect(state, routed, direct, "routed");
}

} // namespace

BENCHMARK(BM_RoutedBesideDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
