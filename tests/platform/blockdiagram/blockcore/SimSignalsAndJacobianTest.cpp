// Port signals of a simulation record and their copy; the Jacobian configuration and pattern
// functions; the evaluated dialog parameters and post-compile transforms of the block base.

#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

TEST(SimSignals, UCopyCopiesIntoTheOutputAndCountsEveryCall)
{
    std::array<double, 3> out = {0.0, 0.0, 0.0};
    // The signal points at the caller's array and holds no data of its own, so the copy shows up
    // directly in out.
    vnSimPortSignal signal{out.data(), sizeof(double), nullptr, 0};
    vnSimBlock_tag record;
    record.outputs = &signal;
    record.numOutputs = 1;
    const std::array<double, 3> in = {1.0, 2.0, 3.0};
    // Two elements of eight bytes are copied, so the third output keeps its 0.0 although the
    // source holds 3.0.
    record.UCopy(0, in.data(), 2, sizeof(double));
    EXPECT_EQ(out, (std::array<double, 3>{1.0, 2.0, 0.0}));
    // A port the record does not have, and a negative width, copy nothing.
    record.UCopy(1, in.data(), 3, sizeof(double));
    record.UCopy(0, in.data(), -1, sizeof(double));
    EXPECT_EQ(out, (std::array<double, 3>{1.0, 2.0, 0.0}));
    // The counter goes up before or regardless of the checks: one real copy and two refused ones
    // make 3.
    EXPECT_EQ(record.copyCalls, 3u);
    EXPECT_EQ(record.getInputSignal(0), nullptr);
    EXPECT_EQ(record.getOutputSignal(0), &signal);
}

TEST(SimSignals, CurrentWidthIsTheProductOfTheCurrentDimensions)
{
    const int dims[] = {2, 3};
    EXPECT_EQ((vnSimPortSignal{nullptr, 8, dims, 2}).currentWidth(), 6);
    // The dimension count limits the product: with 1 the second dimension is ignored and the width
    // is 2, not 6.
    EXPECT_EQ((vnSimPortSignal{nullptr, 8, dims, 1}).currentWidth(), 2);
    // Without dimensions the width is 0, not the 1 that an empty product would give.
    EXPECT_EQ((vnSimPortSignal{nullptr, 8, nullptr, 0}).currentWidth(), 0);
}

TEST(JacobianConfig, EachFunctionRecordsItsKindAndTheIdentityPatternIsComplete)
{
    vntest::TestBlock block(CONSTANT_BLOCK);
    EXPECT_EQ(block.getCompJacobianConfig(), VN_JACOBIAN_CONFIG_NONE);
    // The block keeps a single kind, so each configuration function overwrites what the one before
    // it recorded.
    jacobianu_ConstantScalarJacobianConfigFcn(&block);
    EXPECT_EQ(block.getCompJacobianConfig(), VN_JACOBIAN_CONFIG_CONSTANT_SCALAR);
    jacobian_NonConstantScalarJacobianConfigFcn(&block);
    EXPECT_EQ(block.getCompJacobianConfig(), VN_JACOBIAN_CONFIG_NON_CONSTANT_SCALAR);
    jacobianutils::EmptyJacobianConfigFcn(&block);
    EXPECT_EQ(block.getCompJacobianConfig(), VN_JACOBIAN_CONFIG_EMPTY);

    std::array<int, 3> ir{};
    // There is one more entry than columns, because the last one holds the total number of
    // nonzeros.
    std::array<int, 4> jc{};
    std::array<double, 3> pr{};
    jacobianu_IdentityMatrixJacobianIrJcPrFcn(ir.data(), jc.data(), pr.data(), 3);
    EXPECT_EQ(ir, (std::array<int, 3>{0, 1, 2}));
    // The entries of column k run from jc[k] up to but not including jc[k+1]. Column 1 runs from 1
    // to 2, so it has one entry, in row ir[1] = 1 with value 1.0.
    EXPECT_EQ(jc, (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(pr, (std::array<double, 3>{1.0, 1.0, 1.0}));
}

TEST(EvaledDlgPrms, TheBlockKeepsOneValuePerNameAndACopyStartsWithout)
{
    vntest::TestBlock block(CONSTANT_BLOCK);
    EXPECT_EQ(block.getEvaledDlgPrmValue("Gain"), nullptr);
    // The block takes ownership of the array, so the test does not destroy it.
    block.setEvaledDlgPrmValue("Gain", dxCreateDoubleScalar(2.0));
    block.setEvaledDlgPrmValue("Gain", dxCreateDoubleScalar(3.0)); // the first is released
    ASSERT_NE(block.getEvaledDlgPrmValue("Gain"), nullptr);
    EXPECT_EQ(dxGetScalar(block.getEvaledDlgPrmValue("Gain")), 3.0);
    std::unique_ptr<VNBlock> copy(block.Clone());
    // The values belong to the block they were set on; a copy has to evaluate its own.
    EXPECT_EQ(copy->getEvaledDlgPrmValue("Gain"), nullptr);
    // Storing null removes the value, so the name reads as if it had never been set.
    block.setEvaledDlgPrmValue("Gain", nullptr);
    EXPECT_EQ(block.getEvaledDlgPrmValue("Gain"), nullptr);
}

// Serves as an address to register and compare; the test does not run it.
vnsvDiagnosticImpl* transform(VNBlock*)
{
    return nullptr;
}

TEST(PostCompileTransforms, RegisteredByNameAndRefusedWithoutOne)
{
    vntest::TestBlock block(CONSTANT_BLOCK);
    EXPECT_TRUE(block.registerPostCompileTransform("t", &transform));
    EXPECT_EQ(block.getPostCompileTransform("t"), &transform);
    EXPECT_FALSE(block.registerPostCompileTransform("", &transform));
    EXPECT_FALSE(block.registerPostCompileTransform("u", nullptr));
    // A refused registration leaves no entry behind under its name.
    EXPECT_EQ(block.getPostCompileTransform("u"), nullptr);
}

} // namespace
