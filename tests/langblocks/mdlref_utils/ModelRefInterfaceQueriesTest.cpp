// The questions about a referenced model's compiled interface: from the information record that the
// compiled parent keeps for an ordinary model, and from a protected model's package.

#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Owned = matrix::unique_dxarray_ptr;
using Fields = std::vector<std::pair<const char*, std::function<dxArray*()>>>;

std::function<dxArray*()> text(const char* t)
{
    return [t] { return dxCreateString(t); };
}

std::function<dxArray*()> number(double v)
{
    return [v] { return dxCreateDoubleScalar(v); };
}

std::function<dxArray*()> empty()
{
    return [] { return dxCreateDoubleMatrix(0, 0); };
}

dxArray* record(const Fields& fields)
{
    std::vector<const char*> names;
    for (const auto& f : fields) {
        names.push_back(f.first);
    }
    dxArray* s = dxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data());
    for (const auto& [name, value] : fields) {
        dxSetField(s, 0, name, value());
    }
    return s;
}

std::function<dxArray*()> structOf(Fields fields)
{
    return [fields] { return record(fields); };
}

std::function<dxArray*()> cellOf(std::vector<std::function<dxArray*()>> values)
{
    return [values] {
        dxArray* c = dxCreateCellMatrix(1, values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            dxSetCell(c, i, values[i]());
        }
        return c;
    };
}

// A function record; the flags are "yes" or "no".
std::function<dxArray*()> function(const char* name, const char* prototype, const char* defaultNaming = "no",
                                   const char* fromMapping = "no", const char* defined = "yes",
                                   const char* fullPath = "child", const char* cgName = "", const char* multi = "no")
{
    return structOf({{"Name", text(name)},
                     {"UseDefaultNamingRule", text(defaultNaming)},
                     {"IsFromMapping", text(fromMapping)},
                     {"Prototype", text(prototype)},
                     {"IsDefined", text(defined)},
                     {"FullPathToFunction", text(fullPath)},
                     {"CGFunctionName", text(cgName)},
                     {"IsMultiInstance", text(multi)}});
}

class ModelRefUnprotectedQueriesTest : public ::testing::Test {
protected:
    // Stores the record of "child" for the target type, with the model interface's fields.
    void setInterface(const Fields& modelInterface, vnMdlRefTgtType type = MDLREF_SIM_TGT)
    {
        compiled.setInfoStructForModel(u"child", type,
                                       record({{"interfaceChecksum", [] {
                                                    dxArray* a = dxCreateDoubleMatrix(1, 4);
                                                    for (int i = 0; i < 4; ++i) {
                                                        dxGetPr(a)[i] = 10.0 + i;
                                                    }
                                                    return a;
                                                }},
                                               {"rootPortCompiledSignalObjects", text("signals")},
                                               {"modelInterface", structOf(modelInterface)}}));
    }

    std::string prototype(const char* name, bool& defaultNaming, bool& fromMapping)
    {
        defaultNaming = true; // overwritten by every answer
        fromMapping = true;
        return mdlref::getVNFcnPrototype(&compiled, child, MDLREF_SIM_TGT, name, defaultNaming, fromMapping);
    }

    VNRootBD top{u"top"};
    VNCompBD compiled{&top};
    const vnsvString child{u"child"};
};

TEST_F(ModelRefUnprotectedQueriesTest, TheRecordsFieldsAreCopiedOrRead)
{
    setInterface({{"serializedTTR", text("ttr")},
                  {"ModelRefCanonicalInputNeededByCAPI", number(2)},
                  {"RTMTypeName", text("RT_MODEL_child_T")},
                  {"FPC", text("proto")}});
    const Owned checksum = mdlref::getUnprotectedModelInterfaceChecksum(&compiled, child, MDLREF_SIM_TGT);
    ASSERT_NE(checksum, nullptr);
    ASSERT_EQ(dxGetNumberOfElements(checksum.get()), 4u);
    EXPECT_EQ(dxGetPr(checksum.get())[3], 13.0);
    EXPECT_EQ(dxArrayToStdString(
                  mdlref::getUnprotectedModelRootPortCompiledSignalObjects(&compiled, child, MDLREF_SIM_TGT).get()),
              "signals");
    EXPECT_EQ(dxArrayToStdString(mdlref::getUnprotectedModelTTR(&compiled, child, MDLREF_SIM_TGT).get()), "ttr");
    EXPECT_TRUE(mdlref::isModelRefCanonicalInputNeededByCAPI(&compiled, child, MDLREF_SIM_TGT));
    EXPECT_EQ(mdlref::getModelRefRTMTypeName(&compiled, child, MDLREF_SIM_TGT), "RT_MODEL_child_T");
    EXPECT_TRUE(mdlref::isModelBlockUsingProtoOrCppEncap(&compiled, child, MDLREF_SIM_TGT));

    // The copy is the caller's: the record keeps its own.
    EXPECT_NE(mdlref::getUnprotectedModelInterfaceChecksum(&compiled, child, MDLREF_SIM_TGT), nullptr);

    // Each call reads the record as it is then.
    setInterface({{"ModelRefCanonicalInputNeededByCAPI", number(0)}, {"FPC", empty()}});
    EXPECT_FALSE(mdlref::isModelRefCanonicalInputNeededByCAPI(&compiled, child, MDLREF_SIM_TGT));
    EXPECT_FALSE(mdlref::isModelBlockUsingProtoOrCppEncap(&compiled, child, MDLREF_SIM_TGT));
    EXPECT_EQ(mdlref::getModelRefRTMTypeName(&compiled, child, MDLREF_SIM_TGT), "");
    EXPECT_EQ(mdlref::getUnprotectedModelTTR(&compiled, child, MDLREF_SIM_TGT), nullptr);
}

TEST_F(ModelRefUnprotectedQueriesTest, TheRecordOfTheTargetTypeIsReadAndAMissingOneIsTheEnginesError)
{
    setInterface({{"RTMTypeName", text("code")}}, MDLREF_CODE_TGT);
    EXPECT_EQ(mdlref::getModelRefRTMTypeName(&compiled, child, MDLREF_CODE_TGT), "code");
    try {
        mdlref::getModelRefRTMTypeName(&compiled, child, MDLREF_SIM_TGT);
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:General:InternalError");
    }
}

TEST_F(ModelRefUnprotectedQueriesTest, APrototypeIsTakenFromTheFirstRecordThatGivesOneWithThatRecordsFlags)
{
    bool defaultNaming = false;
    bool fromMapping = false;
    // The first record matches with an empty prototype, the second does not match: its flags win.
    setInterface({{"VantricFunction", cellOf({function("f", "", "yes", "yes"), function("g", "y = g(u)", "yes", "yes")})}});
    EXPECT_EQ(prototype("f", defaultNaming, fromMapping), "");
    EXPECT_FALSE(defaultNaming);
    EXPECT_FALSE(fromMapping);
    // The first record does not match, the second gives the prototype and its flags.
    EXPECT_EQ(prototype("g", defaultNaming, fromMapping), "y = g(u)");
    EXPECT_TRUE(defaultNaming);
    EXPECT_TRUE(fromMapping);
    EXPECT_EQ(prototype("h", defaultNaming, fromMapping), "");
    EXPECT_FALSE(defaultNaming);

    // One record on its own; a flag is on for "yes" only.
    setInterface({{"VantricFunction", function("f", "f(u)", "Yes", "yes")}});
    EXPECT_EQ(prototype("f", defaultNaming, fromMapping), "f(u)");
    EXPECT_FALSE(defaultNaming);
    EXPECT_TRUE(fromMapping);

    // No records, and no function field at all.
    setInterface({{"VantricFunction", cellOf({})}});
    EXPECT_EQ(prototype("f", defaultNaming, fromMapping), "");
    EXPECT_FALSE(defaultNaming);
    EXPECT_FALSE(fromMapping);
    setInterface({});
    EXPECT_EQ(prototype("f", defaultNaming, fromMapping), "");
    EXPECT_FALSE(mdlref::isModelScopedVNFcnMultiInstance(&compiled, child, MDLREF_SIM_TGT, "f"));
    EXPECT_EQ(mdlref::getVNFcnImplementationName(&compiled, child, MDLREF_SIM_TGT, "f"), "");
}

TEST_F(ModelRefUnprotectedQueriesTest, TheImplementationIsTheFirstDefinedRecordOfTheNameAtTheModelsRoot)
{
    setInterface({{"VantricFunction",
                   cellOf({function("g", "", "no", "no", "yes", "child", "child_g", "yes"),
                           function("f", "", "no", "no", "no", "child", "undefined_f", "yes"),
                           function("f", "", "no", "no", "yes", "child/Sub", "scoped_f", "yes"),
                           function("f", "", "no", "no", "yes", "child", "child_f", "no"),
                           function("f", "", "no", "no", "yes", "child", "later_f", "yes")})}});
    EXPECT_EQ(mdlref::getVNFcnImplementationName(&compiled, child, MDLREF_SIM_TGT, "f"), "child_f");
    EXPECT_FALSE(mdlref::isModelScopedVNFcnMultiInstance(&compiled, child, MDLREF_SIM_TGT, "f"));
    EXPECT_EQ(mdlref::getVNFcnImplementationName(&compiled, child, MDLREF_SIM_TGT, "g"), "child_g");
    EXPECT_TRUE(mdlref::isModelScopedVNFcnMultiInstance(&compiled, child, MDLREF_SIM_TGT, "g"));
    EXPECT_EQ(mdlref::getVNFcnImplementationName(&compiled, child, MDLREF_SIM_TGT, "h"), "");

    // A single record; a doubled "/" is part of a name, not a scope.
    setInterface({{"VantricFunction", function("f", "", "no", "no", "yes", "my//child", "one_f", "yes")}});
    EXPECT_EQ(mdlref::getVNFcnImplementationName(&compiled, child, MDLREF_SIM_TGT, "f"), "one_f");
    EXPECT_TRUE(mdlref::isModelScopedVNFcnMultiInstance(&compiled, child, MDLREF_SIM_TGT, "f"));
}

TEST_F(ModelRefUnprotectedQueriesTest, AnInportInitiatesFunctionCallsForANumericScalarThatIsNotZero)
{
    setInterface({{"Inports", cellOf({structOf({{"FunctionCallInitiator", number(1)}}),
                                      structOf({{"FunctionCallInitiator", number(0)}}), empty(),
                                      structOf({{"FunctionCallInitiator", text("on")}}),
                                      structOf({{"FunctionCallInitiator", empty()}}), structOf({{"Other", number(1)}}),
                                      structOf({{"FunctionCallInitiator", [] { return dxCreateDoubleMatrix(1, 2); }}})})}});
    const std::vector<bool> expected = {true, false, false, false, false, false, false, false};
    for (int port = 0; port < static_cast<int>(expected.size()); ++port) {
        EXPECT_EQ(mdlref::isUnprotectedModelBlockInportFunctionCallInitiator(&compiled, child, MDLREF_SIM_TGT, port),
                  expected[static_cast<std::size_t>(port)])
            << port;
    }
    // One structure stands for the port.
    setInterface({{"Inports", structOf({{"FunctionCallInitiator", number(-1)}})}});
    EXPECT_TRUE(mdlref::isUnprotectedModelBlockInportFunctionCallInitiator(&compiled, child, MDLREF_SIM_TGT, 0));
    setInterface({{"Inports", empty()}});
    EXPECT_FALSE(mdlref::isUnprotectedModelBlockInportFunctionCallInitiator(&compiled, child, MDLREF_SIM_TGT, 0));
}

// ---- protected models ------------------------------------------------------------------------------

class ModelRefProtectedQueriesTest : public ::testing::Test {
protected:
    ModelRefProtectedQueriesTest()
        : tmp(dir.path() / "tmp"),
          xcgChecksum("getXCGInterfaceChecksum", [this](int, dxArray** out, int, const dxArray* const* in) {
              xcgInputs.push_back(dxIsA(in[0], "Vantric.ModelReference.ProtectedModel.Information"));
              out[0] = dxCreateString("xcg-checksum");
          })
    {
    }

    // A protected package of "child" whose extra information holds the properties.
    vnsvString package(prottest::Properties extra)
    {
        extra.emplace_back("modelName", prottest::textValue("child"));
        const auto build = dir.path() / "build";
        prottest::writeExtraInformation(build / "extra.dvf", extra);
        const auto file = dir.path() / "child.vnxp";
        prottest::writeProtectedPackage(file, {{build / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}},
                                        {{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}}, "2025.1",
                                        "1.0", writerHelper);
        return pkgtest::text(file);
    }

    vntest::TempFolder dir;
    prottest::ScopedTmpdir tmp;
    prottest::FakeProduct product;
    mdlref::ProtectedModelOPCHelper writerHelper;
    std::vector<bool> xcgInputs;
    interp::ScopedFunction xcgChecksum;
};

TEST_F(ModelRefProtectedQueriesTest, TheSimulationTargetTypeReadsTheSimulationChecksumAnyOtherTheCodeGenerationOne)
{
    const vnsvString file = package({{"simInterfaceChecksum", [] { return dxCreateString("sim-checksum"); }}});
    EXPECT_EQ(dxArrayToStdString(mdlref::getProtectedModelInterfaceChecksum(file, MDLREF_SIM_TGT).get()), "sim-checksum");
    EXPECT_TRUE(xcgInputs.empty());
    EXPECT_EQ(dxArrayToStdString(mdlref::getProtectedModelInterfaceChecksum(file, MDLREF_CODE_TGT).get()), "xcg-checksum");
    ASSERT_EQ(xcgInputs.size(), 1u);
    EXPECT_TRUE(xcgInputs[0]);
}

TEST_F(ModelRefProtectedQueriesTest, EachQuestionIsAnsweredByThePackage)
{
    const auto cells = [](std::vector<std::function<dxArray*()>> values) { return cellOf(std::move(values)); };
    const vnsvString file = package({{"rootPortCompiledSignalObjects", prottest::textValue("signals")},
                                     {"serializedTTR", prottest::textValue("ttr")},
                                     {"haveInlineVariants", number(1)},
                                     {"variantInfoForInports", cells({text("a"), text("b")})},
                                     {"variantInfoForOutports", cells({text("x"), text("y"), text("z")})},
                                     {"originalInportIndices", cells({number(0), number(1)})},
                                     {"originalOutportIndices", cells({number(0), number(0), number(1)})},
                                     {"functionCallInitiator", cells({number(0), number(1)})}});
    EXPECT_EQ(dxArrayToStdString(mdlref::getProtectedModelRootPortCompiledSignalObjects(file).get()), "signals");
    EXPECT_EQ(dxArrayToStdString(mdlref::getProtectedModelTTR(file).get()), "ttr");
    EXPECT_TRUE(mdlref::getProtectedModelHaveInlineVariants(file));
    EXPECT_EQ(mdlref::getProtectedNumberOfVirBusExpInportsForVariants(file), 2u);
    EXPECT_EQ(mdlref::getProtectedNumberOfVirBusExpOutportsForVariants(file), 3u);
    EXPECT_EQ(mdlref::getProtectedModelVirBusExpRootInportVariantInfo(file, 1).ustring(), u"b");
    EXPECT_EQ(mdlref::getProtectedModelVirBusExpRootOutportVariantInfo(file, 2).ustring(), u"z");
    EXPECT_EQ(mdlref::getProtectedModelOriginalRootInportVariantInfo(file, 1).ustring(), u"b");
    EXPECT_EQ(mdlref::getProtectedModelOriginalRootOutportVariantInfo(file, 1).ustring(), u"z");
    EXPECT_FALSE(mdlref::isProtectedModelBlockInportFunctionCallInitiator(file, 0));
    EXPECT_TRUE(mdlref::isProtectedModelBlockInportFunctionCallInitiator(file, 1));
}

TEST_F(ModelRefProtectedQueriesTest, APackageThatCannotBeOpenedIsTheReadersError)
{
    vntest::writeFile(dir.path() / "broken.vnxp", "no package");
    const vnsvString broken = pkgtest::text(dir.path() / "broken.vnxp");
    EXPECT_THROW(mdlref::getProtectedModelTTR(broken), fl::except::IException);
    EXPECT_THROW(mdlref::getProtectedModelInterfaceChecksum(broken, MDLREF_SIM_TGT), fl::except::IException);
    EXPECT_THROW(mdlref::getProtectedModelHaveInlineVariants(pkgtest::text(dir.path() / "missing.vnxp")),
                 fl::except::IException);
}

} // namespace
