// A model chooses its signal path with inline variant blocks: a Variant Source picks between a
// source block and a Ground, a Variant Sink with three controls hands the picked signal to one of
// three destinations, and a second Ground feeds a block that asks for int32. With the active
// choices recorded the compiled connections pass the active ports only; a propagation run gives
// every Sink output the Sink input's data type and each Ground its destination's.

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/virtual_blks/VariantTestSupport.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class VariantEndToEndTest : public vartest::VariantTest {
protected:
    proptest::ScopedPropCtx propagation;
};

const VNBlock* onlyActiveSource(const VNBlock& block, int port)
{
    const VneActSrcs* active = vneGetActSrcs(&block, port);
    if (active == nullptr || active->size() != 1) {
        return nullptr;
    }
    return active->front().getBlock();
}

} // namespace

TEST_F(VariantEndToEndTest, TheActiveChoicesCarryTheSignal)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    GroundBlock& g1 = ground(u"G1");
    VariantSrcBlock& vs = source(u"VS", 2);
    VariantSinkBlock& vk = sink(u"VK", 2);
    GroundBlock& g2 = ground(u"G2");
    auto& asksInt32 = b.block(TOWORKSPACE_BLOCK, u"D", 1, 0);

    ASSERT_EQ(setControls(vs, {"M == 1", "M == 2"}), lbtest::Message{});
    ASSERT_EQ(setControls(vk, {"A", "B", "C"}), lbtest::Message{});
    vs.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    vk.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    ASSERT_EQ(vk.getGrNumOutputPorts(), 3) << "the Sink has one output per control";
    std::vector<vntest::TestBlock*> dsts;
    for (int o = 0; o < 3; ++o) {
        dsts.push_back(&b.block(TOWORKSPACE_BLOCK, u"Dst" + std::u16string(1, static_cast<char16_t>(u'0' + o)), 1, 0));
    }

    b.connect(src, 0, vs, 0);
    b.connect(g1, 0, vs, 1);
    b.connect(vs, 0, vk, 0);
    for (int o = 0; o < 3; ++o) {
        b.connect(vk, o, *dsts[static_cast<std::size_t>(o)], 0);
    }
    b.connect(g2, 0, asksInt32, 0);

    // What the engine records once it has evaluated the controls.
    vs.setCompiledActiveVariantIndex(0);
    vk.setCompiledActiveVariantIndex(1);
    src.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
    asksInt32.setPreCompInputPortDataType(0, VN_DTYPE_INT32);
    for (VNBlock* blk : std::vector<VNBlock*>{&vs, &vk, &g1, &g2}) {
        blk->InitOrCheckPreCompileData();
    }
    b.compile();

    EXPECT_EQ(onlyActiveSource(*dsts[1], 0), &src) << "Src reaches the active Sink output";
    for (int o : {0, 2}) {
        const VneActSrcs* none = vneGetActSrcs(dsts[static_cast<std::size_t>(o)], 0);
        EXPECT_TRUE(none == nullptr || none->empty()) << "output " << o << " is not active";
    }
    const VneActDsts* fromGround = vneGetActDsts(&g1, 0);
    EXPECT_TRUE(fromGround == nullptr || fromGround->empty()) << "the inactive choice leads nowhere";

    std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
    std::vector<VNBlock*> scratch(blocks.size());
    vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                b.diagram());
    EXPECT_EQ(vs.getCompInputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(vs.getCompOutputPortDataType(0), VN_DTYPE_INT16);
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(vk.getCompOutputPortDataType(o), VN_DTYPE_INT16) << "output " << o;
    }
    EXPECT_EQ(dsts[1]->getCompInputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(g2.getCompOutputPortDataType(0), VN_DTYPE_INT32) << "the Ground takes its destination's type";
}
