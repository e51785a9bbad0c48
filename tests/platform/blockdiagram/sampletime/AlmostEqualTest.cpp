// Periods compared across roads of computation: equal within rounding, apart beyond it.

#include "platform/blockdiagram/sampletime/AlmostEqual.hpp"

#include <gtest/gtest.h>

namespace {

using vnexec::execspec::sampletime::legacy::AlmostEqual;

TEST(AlmostEqualTest, RoundingIsEqualAndRealDifferencesAreNot)
{
    EXPECT_TRUE(AlmostEqual(0.2, 0.2));
    EXPECT_TRUE(AlmostEqual(0.0, 0.0));
    EXPECT_TRUE(AlmostEqual(0.2, 0.1 * 3 - 0.1));
    EXPECT_TRUE(AlmostEqual(0.1, 0.3 - 0.2));
    EXPECT_TRUE(AlmostEqual(-1.0, -1.0));
    EXPECT_FALSE(AlmostEqual(0.1, 0.1000001));
    EXPECT_FALSE(AlmostEqual(0.0, 1e-300)) << "nothing is almost zero but zero";
    EXPECT_FALSE(AlmostEqual(-1.0, 0.0));
}

} // namespace
