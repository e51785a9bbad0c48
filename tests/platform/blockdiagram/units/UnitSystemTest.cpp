#include "platform/blockdiagram/units/UnitSystem.hpp"

#include "platform/blockdiagram/units/UnitTable.hpp"

#include <gtest/gtest.h>

using namespace VNUnitSys;

TEST(UnitSystem, SystemsByNameInTheDatabasesOrder)
{
    const std::vector<const UnitSystem*> all = GetAllUnitSystems();
    ASSERT_EQ(all.size(), 4U);
    EXPECT_EQ(all[0]->getName(), u"SI");
    EXPECT_EQ(all[3]->getName(), u"CGS");
    EXPECT_EQ(GetUnitSystem(u"English"), all[2]);
    EXPECT_EQ(GetUnitSystem(u"english"), nullptr);
    EXPECT_EQ(GetUnitSystem(UnitSystem::ALL_UNIT_SYSTEMS), nullptr);
    resetUnitSystemLookupCount();
    GetUnitSystem(u"SI");
    GetUnitSystem(u"none");
    EXPECT_EQ(getUnitSystemLookupCount(), 2);
}

TEST(UnitSystem, AUnitFitsTheSystemsThatListIt)
{
    UnitTable table;
    const int metre = table.addUnit("m", "length");
    const int foot = table.addUnit("ft", "length");
    const std::vector<const UnitSystem*> si = {GetUnitSystem(u"SI")};
    EXPECT_TRUE(table.isUnitCompatibleWithUnitSystems(metre, si));
    EXPECT_FALSE(table.isUnitCompatibleWithUnitSystems(foot, si));
    EXPECT_TRUE(table.isUnitCompatibleWithUnitSystems(foot, {GetUnitSystem(u"SI"), GetUnitSystem(u"English")}));
    EXPECT_FALSE(table.isUnitCompatibleWithUnitSystems(metre, {}));
    EXPECT_TRUE(table.isUnitCompatibleWithUnitSystems(0, {})); // the empty unit
    EXPECT_EQ(table.numCompatibilityQueries(), 5);
    EXPECT_TRUE(table.lastCompatibilitySystems().empty());
}
