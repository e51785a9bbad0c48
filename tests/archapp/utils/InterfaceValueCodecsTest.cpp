#include "archapp/utils/InterfaceValueCodecs.hpp"

#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace vn::sysarch::design_utils;
using VNTypeSys::DataType;
using VNTypeSys::DataTypeTable;

namespace {

std::string narrow(const std::u16string& s)
{
    return fl::i18n::to_string(s);
}

} // namespace

TEST(InterfaceValueCodecs, DimensionsWriteTheirSizes)
{
    EXPECT_EQ(dims2ustr(VnDims(std::vector<int>{2, 3})), u"[2,3]");
    EXPECT_EQ(dims2ustr(VnDims(5)), u"[5]");
    EXPECT_EQ(dims2ustr(VnDims(std::vector<int>{})), u"[1]"); // rank 0
    EXPECT_EQ(dims2ustr(VnDims(std::vector<int>{-3, 4})), u"[-3,4]");
    EXPECT_EQ(dims2ustr(VnDims::DYN_DIMS), u"[-1]");
}

TEST(InterfaceValueCodecs, DimensionTextsReadBack)
{
    struct Case {
        std::u16string text;
        int width;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {u"[2,3]", 6, {2, 3}},
        {u"[+5]", 5, {5}},
        {u"[-3]", -3, {-3}},
        {u"[]", 1, {}},
        {u"[2147483647]", 2147483647, {2147483647}},
        {u"[46340,46340]", 2147395600, {46340, 46340}},
        {u"[0,2147483647,2]", 0, {0, 2147483647, 2}}, // a zero size makes any count 0
        {u"[65536,65536,0]", 0, {65536, 65536, 0}},
        {u"[-2147483648]", -2147483647 - 1, {-2147483647 - 1}},
        {u"(7)", 7, {7}}, // the brackets are not looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.text));
        const VnDims d = ustr2dim(c.text);
        EXPECT_EQ(d.getNumDims(), static_cast<int>(c.sizes.size()));
        EXPECT_EQ(d.getWidth(), c.width);
        EXPECT_EQ(d.getDims(), c.sizes);
    }
    const VnDims dynamic = ustr2dim(u"[-1]");
    EXPECT_TRUE(dynamic.isDynamic());
    EXPECT_EQ(VnDims::dimscmp(dynamic, VnDims::DYN_DIMS), 0);
    EXPECT_NE(&dynamic, &VnDims::DYN_DIMS);
}

TEST(InterfaceValueCodecs, BadDimensionTextsAreRefused)
{
    // Sizes that are not 32-bit decimal integers, and element counts 32 bits cannot hold.
    for (const std::u16string text : {u"[2,x]", u"[2,,3]", u"[,]", u"[ 2]", u"[2147483648]", u"[65536,65536]",
                                      u"[46341,46341]", u"[-65536,65536]"}) {
        SCOPED_TRACE(narrow(text));
        try {
            ustr2dim(text);
            ADD_FAILURE() << "accepted";
        } catch (const boost::bad_lexical_cast& e) {
            EXPECT_EQ(e.source_type(), typeid(std::u16string));
            EXPECT_EQ(e.target_type(), typeid(int));
        }
    }
    EXPECT_THROW(ustr2dim(u""), std::out_of_range);
}

TEST(InterfaceValueCodecs, SymbolicDimensionsMapBothWays)
{
    VNTypeSys::SymbolicDimsTable table;
    EXPECT_EQ(symdims2ustr(0, table), u"");
    EXPECT_EQ(symdims2ustr(-1, table), u"inherit");
    EXPECT_EQ(ustr2symdims(table, u""), 0);
    EXPECT_EQ(ustr2symdims(table, u"inherit"), -1);

    const int n = ustr2symdims(table, u"N");
    EXPECT_EQ(n, table.getSymbolicDimsId("N"));
    EXPECT_EQ(symdims2ustr(n, table), u"N");

    const int nm = ustr2symdims(table, u"[ N , M ]");
    const int m = table.getSymbolicDimsId("M");
    EXPECT_EQ(nm, VNTypeSys::SymbolicDimsND(table, {n, m}));
    EXPECT_EQ(table.getNumDims(nm), 2);
    EXPECT_EQ(symdims2ustr(nm, table), u"[N, M]");
    EXPECT_EQ(ustr2symdims(table, symdims2ustr(nm, table)), nm);
    EXPECT_EQ(ustr2symdims(table, u"[N]"), n);
}

namespace {

// A table with the platform's predefined types at their ids, one more predefined type, and a
// type of each kind the prefixes tell apart.
class DataTypeCodecs : public ::testing::Test {
protected:
    DataTypeTable table;
    int extraPredefined = -1, alias = -1, bus = -1, busAlias = -1, fix = -1, fixAlias = -1, color = -1, plain = -1;

    void SetUp() override
    {
        for (const char* name : {"integer", "pointer", "action", "timer_uint32_pair"}) {
            table.getDataType(table.registerDataType(name, 0))->isPredefined = true;
        }
        ASSERT_EQ(table.getDataTypeId("timer_uint32_pair"), 13);
        extraPredefined = table.registerDataType("platformPair", 0);
        table.getDataType(extraPredefined)->isPredefined = true;
        alias = table.registerDataType("myDouble", 0);
        table.setDataTypeIdAliasedTo(alias, VN_DTYPE_DOUBLE);
        bus = table.registerDataType("BusA", 0);
        table.getDataType(bus)->isBus = true;
        busAlias = table.registerDataType("BusAlias", 0);
        table.setDataTypeIdAliasedTo(busAlias, bus);
        fix = table.registerDataType("fix16_En4", 0);
        table.getDataType(fix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
        fixAlias = table.registerDataType("myFix", 0);
        table.setDataTypeIdAliasedTo(fixAlias, fix);
        color = table.registerDataType("Color", 0);
        table.getDataType(color)->isEnum = true;
        plain = table.registerDataType("custom", 0);
    }

    std::pair<std::u16string, std::u16string> write(const DataType& type, std::u16string prefix = {})
    {
        std::u16string name;
        dt2ustr(type, table, prefix, name);
        return {prefix, name};
    }
    std::pair<std::u16string, std::u16string> write(int id) { return write(*table.getDataType(id)); }
};

using Written = std::pair<std::u16string, std::u16string>;

} // namespace

TEST_F(DataTypeCodecs, TypesWriteTheirPrefixAndName)
{
    DataType inherited;
    inherited.name = "ignored";
    EXPECT_EQ(write(inherited), (Written{u"Inherit:", u"auto"}));

    const struct {
        int id;
        Written written;
    } cases[] = {
        {VN_DTYPE_DOUBLE, {u"", u"double"}},
        {VN_DTYPE_FCN_CALL, {u"", u"fcn_call"}},
        {10, {u"", u"integer"}},
        {11, {u"", u"pointer"}},
        {12, {u"", u"action"}},
        {13, {u"", u"timer_uint32_pair"}},
        {extraPredefined, {u"", u"timer_uint32_pair"}},
        {alias, {u"", u"myDouble"}},
        {bus, {u"Bus:", u"BusA"}},
        {busAlias, {u"Bus:", u"BusAlias"}},
        {fix, {u"fixdt:", u"fix16_En4"}},
        {fixAlias, {u"fixdt:", u"myFix"}},
        {color, {u"Enum:", u"Color"}},
        {plain, {u"", u"custom"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write(c.id), c.written) << c.id;
    }
    // Only the inherited, bus, fixed-point and enumeration cases write the prefix.
    EXPECT_EQ(write(*table.getDataType(VN_DTYPE_INT8), u"kept"), (Written{u"kept", u"int8"}));
    EXPECT_EQ(write(*table.getDataType(13), u"kept"), (Written{u"kept", u"timer_uint32_pair"}));
    EXPECT_EQ(write(*table.getDataType(plain), u"kept"), (Written{u"kept", u"custom"}));
}

TEST_F(DataTypeCodecs, PrefixAndNameReadBackTheirId)
{
    const struct {
        const char16_t* prefix;
        const char16_t* name;
        int id;
    } cases[] = {
        {u"Inherit:", u"double", -1},
        {u"Inherit:", u"BusA", -1},
        {u"", u"double", VN_DTYPE_DOUBLE},
        {u"Bus:", u"int8", VN_DTYPE_INT8},
        {u"", u"fcn_call", 9},
        {u"", u"integer", 10},
        {u"fixdt:", u"pointer", 11},
        {u"Enum:", u"action", 12},
        {u"", u"timer_uint32_pair", 13},
        {u"Bus:", u"timer_uint32_pair", 13},
        {u"", u"myDouble", -1}, // a plain alias is not found again
        {u"Bus:", u"BusA", bus},
        {u"Bus:", u"BusAlias", busAlias},
        {u"fixdt:", u"fix16_En4", fix},
        {u"Enum:", u"Color", color},
        {u"Enum:", u"Unknown", -1},
        {u"bus:", u"BusA", -1}, // prefixes compare exactly
        {u"Bus: ", u"BusA", -1},
        {u"", u"custom", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ustr2dt(table, c.prefix, c.name), c.id) << narrow(c.prefix) << narrow(c.name);
    }
}
