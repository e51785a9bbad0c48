// The data attributes of a dialog parameter's evaluated value, as blocks check them.
#include "platform/blockdiagram/blockcore/VnPrmDataAttribs.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Hands value over to the block: the shared pointer destroys the array when its last holder lets
// go, so the caller must not free it. The cast is needed because the pointer is held as const. An
// index without a value record throws from at().
void give(VNBlock& block, int index, dxArray_tag* value)
{
    block.getGrDynamicInfo()->values.at(static_cast<std::size_t>(index)).evaluatedValue =
        std::shared_ptr<const dxArray_tag>(value, [](const dxArray_tag* a) { dxDestroyArray(const_cast<dxArray_tag*>(a)); });
}

} // namespace

TEST(EvaluatedPrmDataAttribs, ValuesTypeAndComplexityOfTheEvaluatedValue)
{
    vntest::TestBlock block(CONSTANT_BLOCK);
    block.setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(3));
    VnPrmDataAttribs attribs;
    // The value records exist but hold no evaluated value yet, which counts as failure just like a
    // missing block.
    EXPECT_FALSE(getGrEvaluatedPrmDataAttribs(&block, 0, attribs)) << "not evaluated";
    EXPECT_FALSE(attribs.isPresent());
    EXPECT_FALSE(getGrEvaluatedPrmDataAttribs(nullptr, 0, attribs));

    dxArray_tag* row = dxCreateDoubleMatrix(1, 2);
    dxGetPr(row)[0] = 4.0;
    dxGetPr(row)[1] = -1.5;
    give(block, 0, row);
    // Records type 3 beside the value; the base type read below comes from this record and not
    // from the array.
    block.setGrEvaluatedPrmAttribs(0, 3, false);
    ASSERT_TRUE(getGrEvaluatedPrmDataAttribs(&block, 0, attribs));
    EXPECT_TRUE(attribs.isPresent());
    EXPECT_EQ(attribs.getValues(), (std::vector<double>{4.0, -1.5}));
    EXPECT_EQ(attribs.getBaseType(), 3);
    EXPECT_TRUE(attribs.isReal());

    // Complexity is read from the array itself, so it is known even though no attributes were
    // recorded for this parameter.
    give(block, 1, dxCreateDoubleMatrix(1, 1, dxCOMPLEX));
    ASSERT_TRUE(getGrEvaluatedPrmDataAttribs(&block, 1, attribs));
    EXPECT_FALSE(attribs.isReal());
    EXPECT_EQ(attribs.getBaseType(), -1) << "no type recorded";

    give(block, 2, dxCreateLogicalScalar(true));
    ASSERT_TRUE(getGrEvaluatedPrmDataAttribs(&block, 2, attribs));
    // Nothing was recorded here either, yet a logical array yields type 8 where the double array
    // above yields -1.
    EXPECT_EQ(attribs.getBaseType(), 8);
    EXPECT_EQ(attribs.getValues(), (std::vector<double>{1.0}));
}
