// The fixed-point zero test of one stored element and the properties' array property.

#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Describes a one-byte element whose real-world value is slope x stored + bias. Fields not set
// here keep their defaults, so slope and bias are all that differs between the cases.
fxpDataTypeProp int8Type(double slope, double bias)
{
    fxpDataTypeProp p;
    p.dataTypeId = 2;
    p.containerId = 2;
    p.kind = FXP_KIND_FIXPT;
    p.fracSlope = slope;
    p.bias = bias;
    return p;
}

TEST(FixptZeroTest, AStoredElementIsZeroWhenItsRealWorldValueIs)
{
    // A stored zero is not what counts: with slope 1 and bias 5 the stored -5 gives 1 x -5 + 5 =
    // 0, while the stored 0 gives 5.
    struct Case {
        double slope, bias;
        std::int8_t stored;
        bool zero;
    };
    const Case cases[] = {
        {1.0, 0.0, 0, true},   {1.0, 0.0, 1, false},   {1.0, 5.0, -5, true}, {1.0, 5.0, 0, false},
        {0.1, -0.3, 3, true},  // the rounding of 3 x 0.1 - 0.3 does not hide the zero
        {1.0, 0.5, 0, false},  {1.0, 0.5, -1, false}, // no stored integer is zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slope) + " " + std::to_string(c.bias) + " " + std::to_string(c.stored));
        EXPECT_EQ(fxpScValueIsZero(nullptr, &c.stored, int8Type(c.slope, c.bias)), c.zero);
    }
    fxpDataTypeProp floating;
    floating.kind = FXP_KIND_DOUBLE;
    floating.containerId = 0;
    const double negativeZero = -0.0;
    // Negative zero compares equal to zero although its sign bit is set, so a comparison of raw
    // bytes would fail here. A null element is answered with false.
    EXPECT_TRUE(fxpScValueIsZero(nullptr, &negativeZero, floating));
    EXPECT_FALSE(fxpScValueIsZero(nullptr, nullptr, floating));
}

TEST(FixptZeroTest, TheArrayPropertyOfThePropertiesStartsEmptyAndIsFreed)
{
    fxpBlockProperties props;
    // Given a value beforehand, so that the 0 expected below can come from the initialisation and
    // not from the constructor.
    props.arrayProp.width = 4;
    Init_fxpArrayProp(&props);
    EXPECT_EQ(props.arrayProp.width, 0);
    EXPECT_EQ(props.arrayProp.pValues, nullptr);
    // The value pointer is null at this point, so freeing has to cope with an array that was not
    // allocated.
    Free_fxpArrayProp_Set_Port_Builtin_Mem(&props);
    Init_fxpArrayProp(nullptr);
    Free_fxpArrayProp_Set_Port_Builtin_Mem(nullptr);
}

} // namespace
