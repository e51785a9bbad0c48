// The flat elements of a bus type: its leaves in depth-first order with their dotted paths.

#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/FlatElementAccess.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using VNTypeSys::DataType;
using VNTypeSys::DataTypeTable;
using VNTypeSys::FlatElementAccess;

int bus(DataTypeTable& t, const std::string& name, std::vector<DataType::BusElement> elements)
{
    const int id = t.registerBusDataType(name, VNTypeSys::DT_SOURCE_UNSPECIFIED, "");
    t.getDataType(id)->busElements = std::move(elements);
    return id;
}

std::vector<std::string> pathsOf(const DataTypeTable& t, int id)
{
    const FlatElementAccess access(t, id);
    std::vector<std::string> paths;
    for (int i = 0; i < access.getNumFlatElements(); ++i) {
        paths.push_back(access.getFullPathAsString(i));
    }
    return paths;
}

TEST(FlatElementAccess, NestedBusesOpenDepthFirstAndArraysOfBusesStayWhole)
{
    DataTypeTable t;
    const int inner = bus(t, "Inner", {{"x", 0, 1}, {"y", 0, 3}});
    const int outer = bus(t, "Outer", {{"a", 0, 1}, {"s", inner, 1}, {"arr", inner, 2}, {"z", 6, 1}});
    EXPECT_EQ(pathsOf(t, outer), (std::vector<std::string>{"a", "s.x", "s.y", "arr", "z"}));
    // An alias of the bus has the same elements.
    const int alias = t.registerDataType("OuterAlias", 0);
    t.setDataTypeIdAliasedTo(alias, outer);
    EXPECT_EQ(pathsOf(t, alias), pathsOf(t, outer));
}

TEST(FlatElementAccess, ABusHoldingItselfEndsThereAndOtherTypesHaveNoElements)
{
    DataTypeTable t;
    const int loop = t.registerBusDataType("Loop", VNTypeSys::DT_SOURCE_UNSPECIFIED, "");
    t.getDataType(loop)->busElements = {{"v", 0, 1}, {"self", loop, 1}};
    EXPECT_EQ(pathsOf(t, loop), (std::vector<std::string>{"v", "self"}));
    EXPECT_EQ(FlatElementAccess(t, 0).getNumFlatElements(), 0);
    EXPECT_EQ(FlatElementAccess(t, -1).getNumFlatElements(), 0);
    EXPECT_THROW(FlatElementAccess(t, 0).getFullPathAsString(0), vnsv::except::DiagnosticException);
    EXPECT_THROW(FlatElementAccess(t, loop).getFullPathAsString(2), vnsv::except::DiagnosticException);
    EXPECT_THROW(FlatElementAccess(t, loop).getFullPathAsString(-1), vnsv::except::DiagnosticException);
}

} // namespace
