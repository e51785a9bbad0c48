// The signature object: defaults and identity, the argument and status-argument lists, the texts it
// shows, its dialog schema, and its conversion into the compiled argument record.

#include "langblocks/fcncall/FunctionCall.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/QXEvalUtil.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/fcncall/SignatureTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using sigtest::arg;
using sigtest::namesOf;

bool isUuidText(const std::string& uuid)
{
    if (uuid.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = uuid[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

TEST(FunctionSignature, Defaults)
{
    const FunctionCall s;
    EXPECT_EQ(s.getName(), "FcnCallObj");
    EXPECT_EQ(s.getDesc(), "");
    EXPECT_TRUE(s.emptyArgs());
    const std::string& uuid = s.getUUID();
    ASSERT_TRUE(isUuidText(uuid)) << uuid;
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;

    const FunctionCall other;
    EXPECT_NE(other.getUUID(), uuid);
    const FunctionCall copy(s);
    EXPECT_EQ(copy.getUUID(), uuid);
}

TEST(FunctionSignature, CopyKeepsEverything)
{
    FunctionCall s;
    s.setName("f");
    s.setDesc("does f");
    s.setArgs({arg("u"), arg("y", "output")});
    s.setStatusArg({FunctionStatusArg()});
    const FunctionCall copy(s);
    EXPECT_EQ(copy.getName(), "f");
    EXPECT_EQ(copy.getDesc(), "does f");
    EXPECT_EQ(namesOf(copy.getArgs()), (std::vector<std::string>{"u", "y"}));
    EXPECT_EQ(copy.getArgs()[0].getUUID(), s.getArgs()[0].getUUID());
    EXPECT_EQ(copy.getStatusArg().size(), 1u);
    EXPECT_EQ(copy.getUUID(), s.getUUID());
}

TEST(FunctionSignature, ArgumentList)
{
    FunctionCall s;
    s.setArgs({arg("a"), arg("b")});
    const fctest::Raised r = fctest::raised([&] { s.setArgs({arg("u"), arg("y"), arg("u")}); });
    EXPECT_EQ(r.ids, std::vector<std::string>{"Vantric:DataType:StructType_Duplicate_Names"});
    EXPECT_EQ(namesOf(s.getArgs()), (std::vector<std::string>{"a", "b"}));

    s.setArgs({arg("u"), arg("U")});
    EXPECT_EQ(namesOf(s.getArgs()), (std::vector<std::string>{"u", "U"}));
    EXPECT_FALSE(s.emptyArgs());
    s.setArgs({});
    EXPECT_TRUE(s.getArgs().empty());
    EXPECT_TRUE(s.emptyArgs());
}

TEST(FunctionSignature, StatusArgument)
{
    FunctionCall s;
    s.setName("sig");
    FunctionStatusArg status;
    status.setName("st");
    s.setStatusArg({status});
    EXPECT_FALSE(s.emptyArgs());
    s.setStatusArg({});
    ASSERT_EQ(s.getStatusArg().size(), 1u);
    EXPECT_EQ(s.getStatusArg()[0].getName(), "st");

    const fctest::Raised r = fctest::raised([&] { s.setStatusArg({FunctionStatusArg(), FunctionStatusArg()}); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:FcnCallIncorrectStatusArgEntry"});
    EXPECT_EQ(*r.diagnostic.items[0].message, Vantric::FcnCall::FcnCallIncorrectStatusArgEntry(std::string("sig")));
    EXPECT_EQ(s.getStatusArg()[0].getName(), "st");
}

TEST(FunctionSignature, StatusArgumentTexts)
{
    FunctionStatusArg status;
    EXPECT_EQ(status.getName(), "FcnStatusArg");
    EXPECT_EQ(status.getDataType(), "auto");
    status.setName("");
    status.setDataType("");
    EXPECT_EQ(status.getName(), "");
    status.setName("st");
    EXPECT_TRUE(status.isValidProperty("Name"));
    EXPECT_FALSE(status.isValidProperty("DataType"));
    EXPECT_EQ(ConvertUStringToStdString(status.getPropValue("Name"), true), "st");
    EXPECT_EQ(status.getPropValue("DataType"), u"");
    EXPECT_EQ(status.getDisplayLabel(), u"Vantric.FunctionStatusArgument");
}

TEST(FunctionSignature, PropertyTexts)
{
    FunctionCall s;
    s.setDesc("d");
    s.setArgs({arg("u")});
    EXPECT_EQ(s.getPropValue("Name"), u"FcnCallObj");
    EXPECT_EQ(s.getPropValue("Description"), u"d");
    EXPECT_EQ(s.getPropValue("Arguments"), u"");
    EXPECT_EQ(s.getDisplayLabel(), u"Vantric.FunctionSignature");
    EXPECT_STREQ(s.getDisplayIcon(), "toolbox/shared/uistudio/resources/SubchartedFunction.png");
    for (const char* p : {"Name", "Description", "Arguments", "UUID", "StatusArgument", "name"}) {
        const std::string name = p;
        const bool valid = name == "Name" || name == "Description" || name == "Arguments";
        EXPECT_EQ(s.isValidProperty(name), valid) << name;
        EXPECT_EQ(s.getPropDataType(name), name == "Name" || name == "Description" ? "asciiString" : "invalid") << name;
    }
}

TEST(FunctionSignature, DialogSchemaAsksTheDialogFunction)
{
    sigtest::registerSignatureClasses();
    FunctionCall s;
    s.setName("f");
    std::string seenClass;
    std::string seenName;
    const interp::ScopedFunction schema("vn_get_dialog_schema", [&](int nlhs, dxArray** out, int nrhs,
                                                                    const dxArray* const* in) {
        ASSERT_EQ(nlhs, 1);
        ASSERT_EQ(nrhs, 2);
        seenClass = dxGetClassName(in[0]);
        seenName = dxArrayToStdString(in[1]);
        out[0] = dxCreateString("schema");
    });
    interp::clearRecordedCalls();
    const sigtest::Owned result(s.getDialogSchema());
    EXPECT_EQ(sigtest::textOf(result.get()), "schema");
    EXPECT_EQ(seenClass, "Vantric.FunctionSignature");
    EXPECT_EQ(seenName, "f");
    EXPECT_EQ(interp::recordedCalls(), std::vector<std::string>{"vn_get_dialog_schema"});

    const interp::ScopedFunction failing("vn_get_dialog_schema", [](int, dxArray**, int, const dxArray* const*) {
        throw std::runtime_error("no dialog");
    });
    EXPECT_THROW(const sigtest::Owned none(FunctionCallArg().getDialogSchema()), std::runtime_error);
}

// The conversion reads the data-type table of a block in a diagram.
class SignatureConversion : public ::testing::Test {
protected:
    SignatureConversion() { vnu::QXEvalUtil::clearRecordedEvaluations(); }
    vntest::DiagramBuilder b;
    VNBlock& block = b.block(static_cast<InternalBlockTypeEnum>(131), u"f", 0, 0);
    VnFcnCallCompArgs compiled;

    FunctionCall signatureOf(std::vector<FunctionCallArg> args)
    {
        FunctionCall s;
        s.setArgs(args);
        return s;
    }
};

TEST_F(SignatureConversion, DirectionsFillBothLists)
{
    FunctionCallArg a = arg("a", "input");
    FunctionCallArg bArg = arg("b", "output");
    FunctionCallArg c = arg("c", "inout");
    a.setDataType("double");
    bArg.setDataType("int8");
    bArg.setComplexity("complex");
    bArg.setDimensions(sigtest::row({2, 3}));
    c.setComplexity("real");
    FunctionCall s = signatureOf({a, bArg, c});
    compiled.fHasStatusArg = true;
    compiled.fReturnArgIdx = 4; // not the conversion's to touch
    s.convertFunctionCallToCompArgs(&compiled, &block);

    ASSERT_EQ(compiled.fInputArgs.size(), 2u);
    ASSERT_EQ(compiled.fOutputArgs.size(), 2u);
    EXPECT_EQ(compiled.fInputArgs[0].direction, 1);
    EXPECT_EQ(compiled.fInputArgs[1].direction, 0);
    EXPECT_EQ(compiled.fOutputArgs[0].direction, 2);
    EXPECT_EQ(compiled.fOutputArgs[1].direction, 0);

    const VnFcnCallCompArgInfo& inA = compiled.fInputArgs[0];
    EXPECT_EQ(inA.dataType, 0);
    EXPECT_EQ(inA.complexity, -1);
    EXPECT_EQ(inA.dims.getWidth(), 1);
    EXPECT_EQ(inA.symbolicDims, -1);
    EXPECT_EQ(inA.extra, 0);
    const VnFcnCallCompArgInfo& outB = compiled.fOutputArgs[0];
    EXPECT_EQ(outB.dataType, VNTypeSys::DataTypeTable::getBuiltInDataType("int8"));
    EXPECT_EQ(outB.complexity, 1);
    EXPECT_EQ(outB.dims.getDims(), (std::vector<int>{2, 3}));
    EXPECT_EQ(compiled.fOutputArgs[1].complexity, 0);
    EXPECT_EQ(compiled.fInputArgs[1].dataType, -1);

    EXPECT_FALSE(compiled.fHasStatusArg);
    EXPECT_EQ(compiled.fReturnArgIdx, 4);
}

TEST_F(SignatureConversion, StatusArgumentSetsTheFlag)
{
    FunctionCall s;
    FunctionStatusArg status;
    status.setDataType("whatever at all");
    s.setStatusArg({status});
    compiled.fStatusArgDataType = 7;
    s.convertFunctionCallToCompArgs(&compiled, &block);
    EXPECT_TRUE(compiled.fHasStatusArg);
    EXPECT_EQ(compiled.fStatusArgDataType, -1);
    EXPECT_TRUE(compiled.fInputArgs.empty());
}

TEST_F(SignatureConversion, DataTypeTexts)
{
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int tableType = table.registerDataType("MyTableType", 0);
    dxArray* busObject = dxCreateObjectArray("Vantric.Bus", nullptr);
    const interp::ScopedVariable bus("MyBus", busObject);
    dxDestroyArray(busObject);

    struct Case {
        const char* dataType;
        std::vector<std::string> raised;
    };
    const std::vector<std::string> notFound = {"Vantric:DataType:DataTypeNameNotFound",
                                               "Vantric:DataType:StructElement_DataTypeEvalErr"};
    const Case cases[] = {
        {"auto", {}},
        {"double", {}},
        {"boolean", {}},
        {"MyTableType", {}},
        {"MyBus", {}},
        {"Function:x", {"Vantric:FcnCall:FcnCallIncorrectDataTypeEntry"}},
        {"  Function:  x", {"Vantric:FcnCall:FcnCallIncorrectDataTypeEntry"}},
        {"Double", notFound},
        {"NoSuchType", notFound},
        {"MyBus.Elements", notFound},
        {"evalin('base','x=1')", notFound},
        {"", notFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        FunctionCallArg a = arg("u");
        a.setDataType(c.dataType);
        FunctionCall s = signatureOf({a});
        const fctest::Raised r = fctest::raised([&] { s.convertFunctionCallToCompArgs(&compiled, &block); });
        EXPECT_EQ(r.ids, c.raised);
        if (c.raised.size() == 1) {
            EXPECT_EQ(*r.diagnostic.items[0].message,
                      Vantric::FcnCall::FcnCallIncorrectDataTypeEntry(std::string("FcnCallArg")));
        }
    }
    // Names are looked up, never evaluated.
    EXPECT_TRUE(vnu::QXEvalUtil::recordedEvaluations().empty());

    const auto idOf = [&](const char* dataType) {
        FunctionCallArg a = arg("u");
        a.setDataType(dataType);
        signatureOf({a}).convertFunctionCallToCompArgs(&compiled, &block);
        return compiled.fInputArgs.at(0).dataType;
    };
    EXPECT_EQ(idOf("auto"), -1);
    EXPECT_EQ(idOf("boolean"), VNTypeSys::DataTypeTable::getBuiltInDataType("boolean"));
    EXPECT_EQ(idOf("MyTableType"), tableType);
    const int busType = idOf("MyBus");
    EXPECT_GE(busType, VN_NUM_BUILTIN_DTYPES);
    EXPECT_EQ(table.getDataTypeName(busType), "MyBus");
}

TEST_F(SignatureConversion, BadComplexityOrDirectionStopsAtThatArgument)
{
    FunctionCallArg capital = arg("y", "output");
    capital.setComplexity("Real");
    FunctionCall s = signatureOf({arg("u"), capital, arg("z")});
    compiled.fHasStatusArg = true;
    const fctest::Raised r = fctest::raised([&] { s.convertFunctionCallToCompArgs(&compiled, &block); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:FcnCallIncorrectComplexEntry"});
    EXPECT_EQ(*r.diagnostic.items[0].message, Vantric::FcnCall::FcnCallIncorrectComplexEntry(std::string("y")));
    EXPECT_EQ(compiled.fInputArgs.size(), 1u);
    EXPECT_TRUE(compiled.fOutputArgs.empty());
    EXPECT_TRUE(compiled.fHasStatusArg);

    FunctionCallArg sideways = arg("w", "Input");
    const fctest::Raised d = fctest::raised([&] { signatureOf({sideways}).convertFunctionCallToCompArgs(&compiled, &block); });
    ASSERT_EQ(d.ids, std::vector<std::string>{"Vantric:FcnCall:FcnCallIncorrectArgTypeEntry"});
    EXPECT_EQ(*d.diagnostic.items[0].message, Vantric::FcnCall::FcnCallIncorrectArgTypeEntry(std::string("w")));
}

} // namespace
