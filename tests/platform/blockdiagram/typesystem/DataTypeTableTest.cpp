#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VNTypeSys::DataTypeTable;

TEST(DataTypeTable, HoldsTheTenBuiltInTypes)
{
    DataTypeTable t;
    EXPECT_EQ(t.getNumDataTypes(), 10);
    const std::vector<std::string> names = {"double", "single", "int8", "uint8", "int16",
                                            "uint16", "int32",  "uint32", "boolean", "fcn_call"};
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(t.getDataTypeName(id), names[static_cast<std::size_t>(id)]);
        EXPECT_EQ(t.getDataTypeId(names[static_cast<std::size_t>(id)]), id);
        EXPECT_TRUE(t.checkForBuiltInDataType(id));
        EXPECT_EQ(t.getDataTypeBaseId(id), id);
        EXPECT_EQ(t.getDataTypeReplacementId(id), -10);
        EXPECT_EQ(DataTypeTable::getBuiltInDataType(names[static_cast<std::size_t>(id)]), id);
    }
    EXPECT_STREQ(DataTypeTable::nameOfBuiltInDataType(8), "boolean");
    EXPECT_FALSE(t.checkForBuiltInDataType(10));
    EXPECT_FALSE(t.checkForBuiltInDataType(-1));
}

TEST(DataTypeTable, AliasesResolveAndShareTheirTargetsBase)
{
    DataTypeTable t;
    const int fix = t.registerDataType("fix16_En4", 0);
    t.getDataType(fix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    t.getDataType(fix)->fixptSlope = 0.0625;
    const int a = t.registerDataType("speed", 0);
    const int b = t.registerDataType("velocity", 0);
    t.setDataTypeIdAliasedTo(a, fix);
    t.setDataTypeIdAliasedTo(b, a);

    EXPECT_EQ(t.getDataTypeAliasedThruTo(b), fix);
    EXPECT_EQ(t.getDataTypeBaseId(b), fix);
    EXPECT_TRUE(t.isDataTypeOfCategory(b, VNTypeSys::DT_CATEGORY_FIXPT));
    EXPECT_EQ(t.getDataTypeFixptSlope(b), 0.0625);
    EXPECT_EQ(t.getDataTypeIdCommonAncestor(b, a), a);
    EXPECT_EQ(t.getDataTypeIdCommonAncestor(a, b), a);
    EXPECT_EQ(t.getDataTypeIdCommonAncestor(b, fix), fix);
    EXPECT_EQ(t.getDataTypeIdCommonAncestor(b, VN_DTYPE_DOUBLE), -2);

    // Ids without an entry pass through the resolving queries and answer nothing else.
    for (int id : {-1, -10, 999}) {
        EXPECT_EQ(t.getDataTypeAliasedThruTo(id), id);
        EXPECT_EQ(t.getDataTypeBaseId(id), id);
        EXPECT_EQ(t.getDataTypeName(id), "");
        EXPECT_EQ(t.getDataTypeReplacementId(id), -10);
        EXPECT_FALSE(t.isEnumType(id));
    }
    EXPECT_EQ(t.getDataTypeIdCommonAncestor(-10, -10), -10);
}

TEST(DataTypeTable, ReplacementIdsAndRegistration)
{
    DataTypeTable t;
    vnsvDiagnosticImpl* none = RegisterDataType(&t, "", "adt_0", 10, nullptr);
    EXPECT_EQ(none, nullptr);
    int id = -1;
    EXPECT_EQ(RegisterDataType(&t, "", "adt_0", 10, &id), nullptr); // a known name keeps its id
    EXPECT_EQ(id, 10);
    EXPECT_EQ(t.getDataType(id)->source, 10);
    t.setDataTypeReplacementId(VN_DTYPE_DOUBLE, id);
    t.setDataTypeReplacementId(id, id);
    EXPECT_EQ(t.getDataTypeReplacementId(VN_DTYPE_DOUBLE), id);
    EXPECT_EQ(t.getDataTypeReplacementId(id), id);
    t.setDataTypeIdAliasedTo(id, VN_DTYPE_DOUBLE);
    EXPECT_EQ(t.getDataTypeBaseId(id), 0);

    int untouched = 77;
    vnsvDiagnosticImpl* bad = RegisterDataType(&t, "m", "", 10, &untouched);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(bad), 1u);
    EXPECT_EQ(untouched, 77);
    vnsvDiscardDiagnostic(bad);
    bad = RegisterDataType(nullptr, "", "x", 10, &untouched);
    EXPECT_NE(bad, nullptr);
    vnsvDiscardDiagnostic(bad);
}

TEST(DataTypeTable, AnAliasOfNothingOrInACycleIsRefused)
{
    DataTypeTable t;
    const int a = t.registerDataType("a", 0);
    const int b = t.registerDataType("b", 0);
    t.setDataTypeIdAliasedTo(b, a);
    EXPECT_THROW(t.setDataTypeIdAliasedTo(a, b), vnsv::except::DiagnosticException);
    EXPECT_THROW(t.setDataTypeIdAliasedTo(a, a), vnsv::except::DiagnosticException);
    EXPECT_THROW(t.setDataTypeIdAliasedTo(99, a), vnsv::except::DiagnosticException);
    EXPECT_THROW(t.setDataTypeIdAliasedTo(a, -10), vnsv::except::DiagnosticException);
    EXPECT_EQ(t.getDataTypeAliasedThruTo(a), a);
}

TEST(DataTypeTable, PredefinedTypesAreTheBuiltInOnesAndTheMarkedEntries)
{
    DataTypeTable t;
    const int timer = t.registerDataType("timer_uint32_pair", 0);
    const int plain = t.registerDataType("plain", 0);
    t.getDataType(timer)->isPredefined = true;

    EXPECT_TRUE(t.isPredefinedDataType(VN_DTYPE_DOUBLE));
    EXPECT_TRUE(t.isPredefinedDataType(VN_DTYPE_FCN_CALL));
    EXPECT_TRUE(t.isPredefinedDataType(timer));
    EXPECT_FALSE(t.checkForBuiltInDataType(timer));
    EXPECT_FALSE(t.isPredefinedDataType(plain));
    EXPECT_FALSE(t.isPredefinedDataType(-1));
    EXPECT_FALSE(t.isPredefinedDataType(t.getNumDataTypes()));
}

TEST(DataTypeTable, SignConversionAndZeroOfTypesFollowTheirAliasChains)
{
    DataTypeTable t;
    for (int id : {VN_DTYPE_DOUBLE, VN_DTYPE_SINGLE, VN_DTYPE_INT8, VN_DTYPE_INT16, VN_DTYPE_INT32}) {
        EXPECT_TRUE(t.isSignedDataType(id)) << id;
    }
    for (int id : {VN_DTYPE_UINT8, VN_DTYPE_UINT16, VN_DTYPE_UINT32, VN_DTYPE_BOOLEAN}) {
        EXPECT_FALSE(t.isSignedDataType(id)) << id;
    }
    const int counter = t.registerDataType("Counter", 0);
    t.getDataType(counter)->isUnsigned = true;
    const int alias = t.registerDataType("CounterAlias", 0);
    t.setDataTypeIdAliasedTo(alias, counter);
    EXPECT_FALSE(t.isSignedDataType(alias));
    EXPECT_TRUE(t.hasRegisteredConversion(alias));
    t.getDataType(counter)->hasConversion = false;
    EXPECT_FALSE(t.hasRegisteredConversion(alias));
    EXPECT_FALSE(t.hasRegisteredConversion(-1));

    const int fixpt = t.registerDataType("Fix", 0);
    t.getDataType(fixpt)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    t.getDataType(fixpt)->fixptSlope = 0.5;
    t.getDataType(fixpt)->fixptBias = 1.5; // three steps of the slope: zero is on the grid
    EXPECT_TRUE(fxpDataTypeCanRepresentZero(&t, fixpt));
    t.getDataType(fixpt)->fixptBias = 0.25;
    EXPECT_FALSE(fxpDataTypeCanRepresentZero(&t, fixpt));
    EXPECT_TRUE(fxpDataTypeCanRepresentZero(&t, VN_DTYPE_DOUBLE));
}

TEST(DataTypeTable, LookUpByNameRegistersWorkspaceTypesOnResolution2)
{
    VNTypeSys::DataTypeTable t;
    EXPECT_EQ(t.getDataTypeIdFromName("double", 2, 0), 0);
    EXPECT_EQ(t.getDataTypeIdFromName("Sensor", 0, 0), -1);
    EXPECT_EQ(t.getNumDataTypes(), VN_NUM_BUILTIN_DTYPES);
    const int id = t.getDataTypeIdFromName("Sensor", 2, 0);
    EXPECT_EQ(id, VN_NUM_BUILTIN_DTYPES);
    EXPECT_EQ(t.getDataTypeName(id), "Sensor");
    EXPECT_EQ(t.getDataTypeIdFromName("Sensor", 2, 0), id);
    EXPECT_EQ(t.getDataTypeIdFromName("", 2, 0), -1);
}

TEST(DataTypeTable, ConvertsBetweenTypesWithStatus)
{
    VNTypeSys::DataTypeTable table;
    const std::int16_t in[2] = {-300, 7};
    double out[2] = {};
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, out, VN_DTYPE_INT16, in, 2), 1);
    EXPECT_EQ(out[0], -300.0);
    EXPECT_EQ(out[1], 7.0);
    // Saturated into int8; a boolean reads as 0 or 1.
    std::int8_t small = 0;
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_INT8, &small, VN_DTYPE_INT16, in, 1), 1);
    EXPECT_EQ(small, -128);
    const std::uint8_t flag = 1;
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, out, VN_DTYPE_BOOLEAN, &flag, 1), 1);
    EXPECT_EQ(out[0], 1.0);
    // A registered type converts as doubles unless it has no working conversion.
    const int mine = table.registerDataType("Mine", 0);
    const double value = 2.5;
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, out, mine, &value, 1), 1);
    EXPECT_EQ(out[0], 2.5);
    table.getDataType(mine)->convertFails = true;
    out[0] = 9.0;
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, out, mine, &value, 1), 0);
    EXPECT_EQ(out[0], 9.0);
    table.getDataType(mine)->convertFails = false;
    table.getDataType(mine)->hasConversion = false;
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, out, mine, &value, 1), 0);
    EXPECT_EQ(table.convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, out, 999, &value, 1), 0);
}
