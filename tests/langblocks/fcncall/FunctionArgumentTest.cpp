// The argument object of a function signature: defaults under both range switches, the name rule,
// dimensions given as vectors and as texts, the range rules with and without infinite ranges, the
// texts it shows, and copies that check again.

#include "langblocks/fcncall/FunctionCallArg.hpp"
#include "messages/Vantric/Data.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/QXEvalUtil.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/fcncall/SignatureTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sigtest::row;
using sigtest::scalar;
using sigtest::text;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string valueOf(const FunctionCallArg& a, const char* property)
{
    return ConvertUStringToStdString(a.getPropValue(property), true);
}

class FunctionArgument : public ::testing::Test {
protected:
    FunctionArgument() { vnsv::clearRecordedWarnings(); }
    ~FunctionArgument() override { vnsv::clearRecordedWarnings(); }
    vnfeature::ScopedValue infinite{*VNFEAT_DisallowSettingInfiniteMinMax, 0};
    vnfeature::ScopedValue nonDouble{*VNFEAT_DisallowSettingNonDoubleMinMax, 0};
};

TEST_F(FunctionArgument, DefaultsWithInfiniteRanges)
{
    const FunctionCallArg a;
    EXPECT_EQ(a.getName(), "FcnCallArg");
    EXPECT_EQ(a.getDataType(), "auto");
    EXPECT_EQ(a.getComplexity(), "auto");
    EXPECT_EQ(a.getArgumentType(), "input");
    EXPECT_EQ(a.getUUID().size(), 36u);
    EXPECT_EQ(valueOf(a, "Dimensions"), "1");
    EXPECT_EQ(valueOf(a, "Min"), "-inf");
    EXPECT_EQ(valueOf(a, "Max"), "inf");
    EXPECT_EQ(dxGetScalar(a.getMin().get()), -kInf);
    EXPECT_EQ(dxGetScalar(a.getMax().get()), kInf);
}

TEST_F(FunctionArgument, DefaultsWithFiniteRangesAreEmpty)
{
    const vnfeature::ScopedValue on(*VNFEAT_DisallowSettingInfiniteMinMax, 1);
    const FunctionCallArg a;
    EXPECT_EQ(valueOf(a, "Min"), "[]");
    EXPECT_EQ(valueOf(a, "Max"), "[]");
    EXPECT_TRUE(dxIsEmpty(a.getMin().get()));
}

TEST_F(FunctionArgument, NameRule)
{
    FunctionCallArg a;
    a.setName("u");
    EXPECT_EQ(a.getName(), "u");
    const std::string longest(VN_MAX_DVF_NAME_LENGTH, 'x');
    a.setName(longest);
    EXPECT_EQ(a.getName(), longest);

    for (const std::string& bad : {std::string("vn_padding1"), std::string("vn_padding"), std::string("1u"),
                                  std::string(""), std::string("a b"), longest + "x"}) {
        SCOPED_TRACE(bad);
        const fctest::Raised r = fctest::raised([&] { a.setName(bad); });
        ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:DataType:StructElement_Invalid_Name"});
        EXPECT_EQ(*r.diagnostic.items[0].message, Vantric::DataType::StructElement_Invalid_Name(bad));
        EXPECT_EQ(a.getName(), longest);
    }
    a.setName("vn_paddin");
    EXPECT_EQ(a.getName(), "vn_paddin");
}

TEST_F(FunctionArgument, DimensionVectors)
{
    struct Case {
        std::shared_ptr<dxArray_tag> value;
        const char* shown; // null: refused
    };
    dxArray* complexVector = dxCreateDoubleMatrix(1, 2, dxCOMPLEX);
    dxGetPr(complexVector)[0] = 2;
    dxGetPr(complexVector)[1] = 3;
    const Case cases[] = {
        {row({2, 3}), "[2,3]"},     {row({2, 1}), "[2,1]"}, {row({1}), "1"},
        {row({}), "[]"},            {row({2, 3, 1}), nullptr}, {row({0}), nullptr},
        {row({-1}), nullptr},       {row({2.5}), nullptr},  {sigtest::shared(complexVector), nullptr},
        {row({2, 1, 3}), "[2,1,3]"}, {row({3e9}), nullptr},  {row({kNaN}), nullptr},
    };
    for (const Case& c : cases) {
        FunctionCallArg a;
        a.setDimensions(row({4, 5}));
        const fctest::Raised r = fctest::raised([&] { a.setDimensions(c.value); });
        if (c.shown != nullptr) {
            EXPECT_TRUE(r.ids.empty()) << c.shown;
            EXPECT_EQ(valueOf(a, "Dimensions"), c.shown);
        } else {
            ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:Data:QBDataType_Invalid_Dimensions_AllowInherit"});
            EXPECT_EQ(*r.diagnostic.items[0].message,
                      Vantric::Data::QBDataType_Invalid_Dimensions_AllowInherit(std::int64_t{2147483647}));
            EXPECT_EQ(valueOf(a, "Dimensions"), "[4,5]");
        }
    }
}

TEST_F(FunctionArgument, DimensionTexts)
{
    const interp::ScopedVariable dims("dimsVar", row({4, 4}).get());
    FunctionCallArg a;
    a.setDimensions(text("dimsVar"));
    EXPECT_EQ(valueOf(a, "Dimensions"), "[4,4]");
    a.setDimensions(text("[2 3]"));
    EXPECT_EQ(valueOf(a, "Dimensions"), "[2,3]");

    // An undefined name is refused after a warning with the evaluation's diagnostic.
    vnsv::clearRecordedWarnings();
    EXPECT_EQ(fctest::firstId([&] { a.setDimensions(text("noSuchVar")); }),
              "Vantric:Data:QBDataType_Invalid_Dimensions_AllowInherit");
    EXPECT_EQ(sigtest::warningIds(), std::vector<std::string>{"Vantric:General:UndefinedFunction"});

    // An empty text, and texts that are neither literals nor names, are refused without evaluation.
    vnu::QXEvalUtil::clearRecordedEvaluations();
    for (const char* refused : {"", "   ", "disp(1)", "dimsVar + 1", "[2 3]; x"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(fctest::firstId([&] { a.setDimensions(text(refused)); }),
                  "Vantric:Data:QBDataType_Invalid_Dimensions_AllowInherit");
    }
    EXPECT_TRUE(vnu::QXEvalUtil::recordedEvaluations().empty());
    EXPECT_EQ(valueOf(a, "Dimensions"), "[2,3]");
}

TEST_F(FunctionArgument, DimensionsAsVnDims)
{
    FunctionCallArg a;
    VnDims dims;
    a.setDimensions(row({2, 3}));
    a.convertDxToVnDims(&dims);
    EXPECT_EQ(dims.getWidth(), 6);
    EXPECT_EQ(dims.getDims(), (std::vector<int>{2, 3}));
    a.setDimensions(row({}));
    a.convertDxToVnDims(&dims);
    EXPECT_EQ(dims.getWidth(), 1);
    EXPECT_EQ(dims.getNumDims(), 0);
}

TEST_F(FunctionArgument, FiniteRanges)
{
    const vnfeature::ScopedValue on(*VNFEAT_DisallowSettingInfiniteMinMax, 1);
    FunctionCallArg a;
    a.setMax(scalar(2));
    const fctest::Raised greater = fctest::raised([&] { a.setMin(scalar(3)); });
    ASSERT_EQ(greater.ids, std::vector<std::string>{"Vantric:Data:QBDData_MinGreaterThanMax"});
    EXPECT_EQ(*greater.diagnostic.items[0].message,
              Vantric::Data::QBDData_MinGreaterThanMax(vnsv_dtoa(3, true), vnsv_dtoa(2, true)));
    EXPECT_EQ(valueOf(a, "Min"), "[]");
    a.setMin(scalar(2)); // equal bounds are fine
    EXPECT_EQ(valueOf(a, "Min"), "2");

    for (const auto& value : {scalar(kInf), scalar(-kInf), scalar(kNaN), row({1, 2})}) {
        EXPECT_EQ(fctest::firstId([&] { a.setMin(value); }), "Vantric:Data:MinValueMustBeFiniteDblScalar");
        EXPECT_EQ(fctest::firstId([&] { a.setMax(value); }), "Vantric:Data:MaxValueMustBeFiniteDblScalar");
    }
    EXPECT_EQ(valueOf(a, "Min"), "2");

    // An 8-bit integer is taken as a double, with a warning.
    const std::size_t one[] = {1, 1};
    dxArray* int8 = dxCreateNumericArray(2, one, dxINT8_CLASS);
    dxGetInt8s(int8)[0] = 1;
    a.setMin(sigtest::shared(int8));
    EXPECT_EQ(sigtest::warningIds(), std::vector<std::string>{"Vantric:Data:MinValueDoubleOnly"});
    EXPECT_TRUE(dxIsDouble(a.getMin().get()));
    EXPECT_EQ(dxGetScalar(a.getMin().get()), 1.0);

    // An empty value clears the bound.
    a.setMax(row({}));
    EXPECT_EQ(valueOf(a, "Max"), "[]");
    a.setMin(scalar(5));
    EXPECT_EQ(valueOf(a, "Min"), "5");
}

TEST_F(FunctionArgument, NonDoubleRangeValuesRefusedWhenSwitchIsOne)
{
    const vnfeature::ScopedValue on(*VNFEAT_DisallowSettingInfiniteMinMax, 1);
    const std::size_t one[] = {1, 1};
    dxArray* int8 = dxCreateNumericArray(2, one, dxINT8_CLASS);
    dxGetInt8s(int8)[0] = 5;
    const auto value = sigtest::shared(int8);
    FunctionCallArg a;
    {
        const vnfeature::ScopedValue refuse(*VNFEAT_DisallowSettingNonDoubleMinMax, 1);
        EXPECT_EQ(fctest::firstId([&] { a.setMax(value); }), "Vantric:Data:MaxValueMustBeFiniteDblScalar");
        EXPECT_TRUE(sigtest::warningIds().empty());
    }
    const vnfeature::ScopedValue warn(*VNFEAT_DisallowSettingNonDoubleMinMax, 2);
    a.setMax(value);
    EXPECT_EQ(sigtest::warningIds(), std::vector<std::string>{"Vantric:Data:MaxValueDoubleOnly"});
    EXPECT_EQ(valueOf(a, "Max"), "5");
}

TEST_F(FunctionArgument, InfiniteRanges)
{
    FunctionCallArg a;
    EXPECT_EQ(fctest::firstId([&] { a.setMin(scalar(kNaN)); }), "Vantric:Data:QBDData_MinValueNotNaN");
    EXPECT_EQ(fctest::firstId([&] { a.setMax(scalar(kNaN)); }), "Vantric:Data:QBDData_MaxValueNotNaN");
    EXPECT_EQ(fctest::firstId([&] { a.setMin(text("1")); }), "Vantric:Data:MinValueMustBeFiniteDblScalar");
    a.setMin(scalar(-kInf));
    EXPECT_EQ(valueOf(a, "Min"), "-inf");

    // A maximum set first, then a larger minimum, fails; vectors are stored as they are.
    a.setMax(scalar(1));
    EXPECT_EQ(fctest::firstId([&] { a.setMin(scalar(4)); }), "Vantric:Data:QBDData_MinGreaterThanMax");
    a.setMin(row({0, 7}));
    EXPECT_EQ(valueOf(a, "Min"), "[0,7]");
    EXPECT_TRUE(sigtest::warningIds().empty());
}

TEST_F(FunctionArgument, CheckMinLessThanMax)
{
    EXPECT_EQ(checkMinLessThanMax(1, 2), nullptr);
    EXPECT_EQ(checkMinLessThanMax(2, 2), nullptr);
    EXPECT_EQ(checkMinLessThanMax(-kInf, -1e300), nullptr);
    EXPECT_EQ(checkMinLessThanMax(kNaN, 0), nullptr);
    vnsvDiagnosticImpl* d = checkMinLessThanMax(3, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:Data:QBDData_MinGreaterThanMax");
    vnsvDiscardDiagnostic(d);
}

TEST_F(FunctionArgument, VectorTexts)
{
    struct Case {
        std::shared_ptr<dxArray_tag> value;
        const char* text;
    };
    const Case cases[] = {{scalar(5), "5"},           {scalar(0.1234567), "0.123457"}, {scalar(kInf), "inf"},
                          {scalar(-kInf), "-inf"},   {scalar(1e20), "1e+20"},         {row({2, 3}), "[2,3]"},
                          {row({1.5, -2}), "[1.5,-2]"}};
    for (const Case& c : cases) {
        EXPECT_EQ(convertDblVectorToStr(c.value.get()), c.text);
    }
}

TEST_F(FunctionArgument, PropertyTexts)
{
    FunctionCallArg a;
    a.setDataType("int8");
    a.setComplexity("real");
    a.setArgumentType("output");
    EXPECT_EQ(valueOf(a, "DataType"), "int8");
    EXPECT_EQ(valueOf(a, "Complexity"), "real");
    EXPECT_EQ(valueOf(a, "ArgumentType"), "output");
    EXPECT_EQ(valueOf(a, "UUID"), "");
    EXPECT_EQ(ConvertUStringToStdString(a.getDisplayLabel(), true), "Vantric.FunctionArgument");
    EXPECT_STREQ(a.getDisplayIcon(), "toolbox/shared/uistudio/resources/SubchartedFunction.png");

    struct Case {
        const char* property;
        bool valid;
        const char* dataType;
    };
    const Case cases[] = {{"Name", true, "asciiString"},     {"DataType", true, "asciiString"},
                          {"Complexity", true, "asciiString"}, {"Dimensions", true, "double"},
                          {"Min", true, "double"},            {"Max", true, "double"},
                          {"ArgumentType", true, "invalid"},  {"UUID", false, "invalid"},
                          {"name", false, "invalid"}};
    for (const Case& c : cases) {
        EXPECT_EQ(a.isValidProperty(c.property), c.valid) << c.property;
        EXPECT_FALSE(a.isReadOnlyProperty(c.property)) << c.property;
        EXPECT_EQ(a.getPropDataType(c.property), c.dataType) << c.property;
    }
}

TEST_F(FunctionArgument, CopiesKeepIdentityAndCheckAgain)
{
    FunctionCallArg a;
    a.setName("u");
    a.setDimensions(row({2, 3}));
    a.setMin(scalar(-1));
    a.setMax(scalar(1));
    const std::unique_ptr<FunctionCallArg> copy(a.Copy());
    EXPECT_EQ(copy->getUUID(), a.getUUID());
    EXPECT_EQ(copy->getName(), "u");
    EXPECT_EQ(valueOf(*copy, "Dimensions"), "[2,3]");
    EXPECT_EQ(valueOf(*copy, "Min"), "-1");
    EXPECT_EQ(valueOf(*copy, "Max"), "1");

    // The default -Inf minimum is refused once ranges must be finite: the copy checks again.
    const FunctionCallArg infinite;
    const vnfeature::ScopedValue on(*VNFEAT_DisallowSettingInfiniteMinMax, 1);
    EXPECT_EQ(fctest::firstId([&] { FunctionCallArg again(infinite); }), "Vantric:Data:MinValueMustBeFiniteDblScalar");

    // Values handed out are copies: changing one leaves the argument alone.
    const std::shared_ptr<dxArray_tag> dims = a.getDimensions();
    dxGetPr(dims.get())[0] = 9;
    EXPECT_EQ(valueOf(a, "Dimensions"), "[2,3]");
}

TEST_F(FunctionArgument, DefaultIdentitiesDiffer)
{
    const FunctionCallArg a;
    const FunctionCallArg b;
    EXPECT_NE(a.getUUID(), b.getUUID());
}

} // namespace
