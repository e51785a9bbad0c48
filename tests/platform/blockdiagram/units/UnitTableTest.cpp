#include "platform/blockdiagram/units/UnitTable.hpp"

#include <gtest/gtest.h>

#include <vector>

using VNUnitSys::UnitTable;

TEST(UnitTable, EquivalenceCodes)
{
    UnitTable t;
    const int m = t.addUnit("m", "length");
    const int km = t.addUnit("km", "length", 1000.0);
    const int metre = t.addUnit("metre", "length");
    const int s = t.addUnit("s", "time");
    const int degC = t.addUnit("degC", "temperature", 1.0, 273.15);
    const int kelvin = t.addUnit("K", "temperature");
    const int odd = t.addUnresolvedUnit("furlong");
    struct Case {
        int a, b, code;
    };
    const std::vector<Case> cases = {{m, m, 0},  {m, metre, 0}, {m, km, 4},   {degC, kelvin, 6},
                                     {m, s, 1},  {m, 0, 1},     {0, 0, 0},    {m, odd, 1},
                                     {m, -1, 1}, {km, 99, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.equivalentUnits(c.a, c.b), c.code) << c.a << " " << c.b;
        EXPECT_EQ(t.equivalentUnits(c.b, c.a), c.code) << c.b << " " << c.a;
    }
    t.setEquivalence(m, s, 7);
    EXPECT_EQ(t.equivalentUnits(s, m), 7);
    EXPECT_EQ(t.getUnitSymbolExpr(km), "km");
    EXPECT_EQ(t.getUnitSymbolExpr(-1), "");
}

TEST(UnitTable, UnresolvedUnitsTakeTheKnownDefinitions)
{
    UnitTable t;
    EXPECT_TRUE(t.isOnlyBuiltIn());
    const int ft = t.addUnresolvedUnit("ft");
    const int mystery = t.addUnresolvedUnit("zorg");
    const int m = t.addUnit("m", "length");
    EXPECT_FALSE(t.isOnlyBuiltIn());
    EXPECT_TRUE(t.isUndefinedUnit(ft));
    t.addKnownUnit("ft", "length", 0.3048);
    t.resolveUnresolvedUnits();
    EXPECT_EQ(t.numResolveCalls(), 1);
    EXPECT_FALSE(t.isUndefinedUnit(ft));
    EXPECT_TRUE(t.isUndefinedUnit(mystery));
    EXPECT_FALSE(t.isUndefinedUnit(0));
    EXPECT_EQ(t.equivalentUnits(ft, m), 4);
    EXPECT_EQ(t.getUnitId("ft"), ft);
}
