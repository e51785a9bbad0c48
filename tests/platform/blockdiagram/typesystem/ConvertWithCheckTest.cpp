// The checked conversion of built-in numeric values: a value that does not fit is refused and
// nothing is written.
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/typesystem/utVnDtypeConv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

TEST(ConvertBuiltInWithCheck, RangesOfTheDestinationTypes)
{
    struct Case {
        double value;
        int type;
        bool fits;
    };
    const std::vector<Case> cases = {
        {127, VN_DTYPE_INT8, true},      {128, VN_DTYPE_INT8, false},     {-128, VN_DTYPE_INT8, true},
        {-129, VN_DTYPE_INT8, false},    {127.9, VN_DTYPE_INT8, true},    {32767, VN_DTYPE_INT16, true},
        {32768, VN_DTYPE_INT16, false},  {-1, VN_DTYPE_UINT8, false},     {255, VN_DTYPE_UINT8, true},
        {4294967295.0, VN_DTYPE_UINT32, true}, {1e10, VN_DTYPE_INT32, false}, {1e300, VN_DTYPE_DOUBLE, true},
        {std::nan(""), VN_DTYPE_INT16, false}, {1e300, VN_DTYPE_SINGLE, false},
    };
    for (const Case& c : cases) {
        double out = 0.0; // wide enough for every destination
        EXPECT_EQ(vnConvertBuiltInDTypeVectWithCheck(&c.value, VN_DTYPE_DOUBLE, &out, c.type, 1), c.fits)
            << c.value << " to " << c.type;
    }
}

TEST(ConvertBuiltInWithCheck, WritesEveryElementOrNone)
{
    const std::int32_t src[3] = {1, -2, 300};
    std::int8_t dst[3] = {9, 9, 9};
    EXPECT_FALSE(vnConvertBuiltInDTypeVectWithCheck(src, VN_DTYPE_INT32, dst, VN_DTYPE_INT8, 3));
    EXPECT_EQ(dst[0], 9) << "nothing written when one value does not fit";
    EXPECT_TRUE(vnConvertBuiltInDTypeVectWithCheck(src, VN_DTYPE_INT32, dst, VN_DTYPE_INT8, 2));
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[1], -2);
    EXPECT_EQ(dst[2], 9);
    // Only the built-in numeric types.
    EXPECT_FALSE(vnConvertBuiltInDTypeVectWithCheck(src, VN_DTYPE_BOOLEAN, dst, VN_DTYPE_INT8, 1));
    EXPECT_FALSE(vnConvertBuiltInDTypeVectWithCheck(src, VN_DTYPE_INT32, dst, 20, 1));
    EXPECT_FALSE(vnConvertBuiltInDTypeVectWithCheck(nullptr, VN_DTYPE_INT32, dst, VN_DTYPE_INT8, 1));
}
