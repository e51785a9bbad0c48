// A model routes two signals without lines: a global Goto "G" inside subsystem SA, and a scoped Goto
// "S" inside subsystem SB below the root's Goto Tag Visibility block "S". From blocks in the root, in
// SB and in a third subsystem SC read them. The diagram is compiled (the engine links each From to
// its Goto), dimensions and data types propagate, execution blocks are made and a step is run: every
// From's destination gets its Goto source's dimensions, data type and values.

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/TestBlock.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/virtual_blks/GotoFromTestSupport.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class GotoFromEndToEndTest : public gftest::GotoFromTest {
protected:
    proptest::ScopedPropCtx propagation;
};

// The engine's dimension pass for routed signals: a Goto takes its source's dimensions, and the
// destinations of every From take the From's.
void propagateRoutedDims(const std::vector<VNBlock*>& gotos, const std::vector<VNBlock*>& froms)
{
    for (VNBlock* g : gotos) {
        const VneBlockPort src = g->getCompilerData()->getSrc(0);
        g->setCompInputPortDimsFcn(0, src.block->getCompOutputPortDims(src.port));
    }
    for (VNBlock* f : froms) {
        for (const VneBlockPort& d : f->getCompilerData()->getDsts(0)) {
            d.block->setCompInputPortDimsFcn(d.port, f->getCompOutputPortDims(0));
        }
    }
}

} // namespace

TEST_F(GotoFromEndToEndTest, FromBlocksCarryTheirGotosSignals)
{
    auto sa = b.subsystem(u"SA", 0, 0, nullptr, true);
    auto sb = b.subsystem(u"SB", 0, 0, nullptr, true);
    auto sc = b.subsystem(u"SC", 0, 0, nullptr, true);
    addVisibility(u"VisS", "S");

    auto& srcG = b.block(CONSTANT_BLOCK, u"SrcG", 0, 1, sa.graph);
    GotoBlk& gotoG = addGoto(u"GotoG", "G", TAG_VISIBILITY_GLOBAL, sa.graph);
    auto& srcS = b.block(CONSTANT_BLOCK, u"SrcS", 0, 1, sb.graph);
    GotoBlk& gotoS = addGoto(u"GotoS", " S ", TAG_VISIBILITY_SCOPED, sb.graph);
    b.connect(srcG, 0, gotoG, 0);
    b.connect(srcS, 0, gotoS, 0);

    struct Reader {
        FromBlk* from;
        vntest::TestBlock* dst;
        VNBlock* src;
    };
    std::vector<Reader> readers;
    auto reader = [&](const std::u16string& name, const char* tag, vnGraph* graph, VNBlock* src) {
        FromBlk& f = addFrom(u"From" + name, tag, graph);
        auto& d = b.block(TOWORKSPACE_BLOCK, u"Dst" + name, 1, 0, graph);
        b.connect(f, 0, d, 0);
        readers.push_back({&f, &d, src});
    };
    reader(u"G1", "G", &b.root(), &srcG);
    reader(u"G2", "G", sc.graph, &srcG);
    reader(u"S1", "S", sb.graph, &srcS);
    reader(u"S2", "S", sc.graph, &srcS);

    // Widths as the sources give them; the sources' data types.
    b.setWidth(srcG, false, 0, 6);
    b.setWidth(gotoG, true, 0, 6);
    b.setWidth(srcS, false, 0, 2);
    b.setWidth(gotoS, true, 0, 2);
    for (const Reader& r : readers) {
        const int width = r.src == &srcG ? 6 : 2;
        b.setWidth(*r.from, false, 0, width);
        b.setWidth(*r.dst, true, 0, width);
    }
    srcG.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
    srcS.setPreCompOutputPortDataType(0, VN_DTYPE_DOUBLE);
    for (VNBlock* blk : std::vector<VNBlock*>{&gotoG, &gotoS}) {
        blk->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        blk->InitOrCheckPreCompileData();
    }
    for (const Reader& r : readers) {
        r.from->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        r.from->InitOrCheckPreCompileData();
    }

    // The engine links the Froms once the blocks are ordered.
    b.addCompileHook([](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
            gftest::linkGotoFromBlocks(builder.diagram());
        }
    });
    b.compile();

    // Linking and walk-throughs: each From reads its Goto's source.
    for (const Reader& r : readers) {
        const VNBlock* expectedGoto = r.src == &srcG ? static_cast<VNBlock*>(&gotoG) : &gotoS;
        EXPECT_EQ(r.from->GetGotoBlock(), expectedGoto) << fl::i18n::to_string(r.from->getName());
        const VneActSrcs* active = vneGetActSrcs(r.dst, 0);
        ASSERT_NE(active, nullptr);
        ASSERT_EQ(active->size(), 1u) << fl::i18n::to_string(r.dst->getName());
        EXPECT_EQ(active->front().getBlock(), r.src);
    }
    EXPECT_EQ(gftest::elementsOf(GotoBlk::sGetGotoBlockDstSet(&gotoS)),
              (std::vector<VNBlock*>{readers[2].from, readers[3].from}));
    const VneActDsts* fromG = vneGetActDsts(&srcG, 0);
    ASSERT_NE(fromG, nullptr);
    EXPECT_EQ(fromG->size(), 2u) << "the source reaches both destinations of G";

    // Dimensions, then the propagation run.
    srcG.setCompOutputPortDims(0, VnDims(std::vector<int>{2, 3}));
    srcS.setCompOutputPortDims(0, VnDims(std::vector<int>{2, 1}));
    std::vector<VNBlock*> froms;
    for (const Reader& r : readers) {
        froms.push_back(r.from);
    }
    propagateRoutedDims({&gotoG, &gotoS}, froms);
    std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
    std::vector<VNBlock*> scratch(blocks.size());
    vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                b.diagram());
    for (const Reader& r : readers) {
        const bool g = r.src == &srcG;
        EXPECT_EQ(r.dst->getCompInputPortDims(0), g ? VnDims(std::vector<int>{2, 3}) : VnDims(std::vector<int>{2, 1}))
            << fl::i18n::to_string(r.dst->getName());
        EXPECT_EQ(r.dst->getCompInputPortDataType(0), g ? VN_DTYPE_INT16 : VN_DTYPE_DOUBLE)
            << fl::i18n::to_string(r.dst->getName());
        EXPECT_EQ(r.from->getCompOutputPortDataType(0), g ? VN_DTYPE_INT16 : VN_DTYPE_DOUBLE);
    }
    EXPECT_EQ(gotoG.getCompInputPortDataType(0), VN_DTYPE_INT16);

    // A step: the destinations read the sources' outputs.
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    EXPECT_EQ(sim.record(*readers[0].from), nullptr) << "virtual: no record";
    sim.setOutput<std::int16_t>(srcG, 0, {1, 2, 3, 4, 5, 6});
    sim.setOutput<double>(srcS, 0, {0.5, -0.5});
    sim.step(0.0);
    for (const Reader& r : readers) {
        const vnSimBlock_tag* record = sim.record(*r.dst);
        ASSERT_NE(record, nullptr);
        const vnSimPortSignal* in = record->getInputSignal(0);
        ASSERT_NE(in, nullptr);
        ASSERT_NE(in->address, nullptr) << fl::i18n::to_string(r.dst->getName());
        if (r.src == &srcG) {
            const auto* v = static_cast<const std::int16_t*>(in->address);
            EXPECT_EQ(std::vector<std::int16_t>(v, v + 6), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
        } else {
            const auto* v = static_cast<const double*>(in->address);
            EXPECT_EQ(std::vector<double>(v, v + 2), (std::vector<double>{0.5, -0.5}));
        }
    }
}
