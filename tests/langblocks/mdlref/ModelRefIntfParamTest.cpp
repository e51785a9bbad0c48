// Interface parameters of a referenced model: the proxy that owns one parameter's record, the
// per-kind store of the compile target, and reading a parameter from the build information.

#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/fixpt/FixptRegistration.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/ptr_container/exception.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Proxy = ModelRefIntfParamInfoProxy;

// Builds a default proxy that carries just a name and hands its ownership to the caller.
// Registration consumes the pointer, so the tests call this again for each entry they register.
Proxy::Ptr named(const char* name)
{
    Proxy::Ptr proxy = Proxy::makeDefault();
    proxy->setName(name);
    return proxy;
}

// The kind store with 1 model argument and 2 test-pointed block parameters.
void fillOneArgTwoTestPoints(vnMdlRefCompPrmIntf& intf)
{
    // The counts must be set first: regIntfParam replaces an existing slot and does not grow the
    // kind. With a count of 1, index 0 can be registered, while index 1 throws from replace().
    intf.setNumIntfParams(MDLREF_INTF_MODEL_ARG, 1);
    intf.setNumIntfParams(MDLREF_INTF_TESTPOINT_PARAM, 2);
    intf.regIntfParam(MDLREF_INTF_MODEL_ARG, 0, named("gain"));
    intf.regIntfParam(MDLREF_INTF_TESTPOINT_PARAM, 0, named("tp0"));
    intf.regIntfParam(MDLREF_INTF_TESTPOINT_PARAM, 1, named("tp1"));
}

// Runs fn and returns the what() text of a thrown E. An exception of an unrelated type is not
// caught here and fails the calling test, so comparing the text also checks the type.
template <class E>
std::string whatOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    }
    // This text differs from the expected messages, so a call that throws nothing shows up as a
    // plain mismatch.
    return "(nothing thrown)";
}

TEST(ModelRefIntfParamTest, KindsAndIndicesAreChecked)
{
    vnMdlRefCompPrmIntf intf;
    fillOneArgTwoTestPoints(intf);
    // The cast makes a kind for which the store has no vector. The other arguments below, index 0
    // and the name "gain", would suit a model argument, so the kind alone causes the refusal.
    const auto bad = static_cast<ModelRefIntfParamType>(3);
    const std::string kindText = "pType not in ModelRefIntfParamType";
    const std::vector<std::pair<const char*, std::function<void()>>> badKinds = {
        {"getNumIntfParams", [&] { (void)intf.getNumIntfParams(bad); }},
        {"setNumIntfParams", [&] { intf.setNumIntfParams(bad, 4); }},
        {"getInfoVec", [&] { (void)intf.getInfoVec(bad); }},
        {"getParamInfoProxy", [&] { (void)intf.getParamInfoProxy(bad, 0); }},
        {"regIntfParam", [&] { intf.regIntfParam(bad, 0, named("x")); }},
        {"getPrmIdx", [&] { (void)intf.getPrmIdx(bad, "gain"); }},
        {"getName", [&] { (void)intf.getName(bad, 0); }},
        {"setDataType", [&] { intf.setDataType(bad, 0, 1); }},
    };
    for (const auto& [what, fn] : badKinds) {
        // A bad kind surfaces as std::out_of_range, while a bad index within a good kind surfaces
        // as boost::bad_index. A handler for one does not catch the other.
        EXPECT_EQ(whatOf<std::out_of_range>(fn), kindText) << what;
    }
    const std::string atText = "'at()' out of bounds";
    // Each index lies outside the counts set above: 1 argument, 2 test points and 0 globals. Index
    // 1 of 1, 2 of 2 and 0 of 0 are the nearest misses, and -1 has to give the same error as an
    // index that is too large.
    const std::vector<std::pair<const char*, std::function<void()>>> pastCount = {
        {"getParamInfoProxy", [&] { (void)intf.getParamInfoProxy(MDLREF_INTF_MODEL_ARG, 1); }},
        {"getMutableParamInfoProxy", [&] { (void)intf.getMutableParamInfoProxy(MDLREF_INTF_TESTPOINT_PARAM, 2); }},
        {"getParamInfoProxy of an empty kind", [&] { (void)intf.getParamInfoProxy(MDLREF_INTF_GLOBAL_PARAM, 0); }},
        {"a negative index", [&] { (void)intf.getParamInfoProxy(MDLREF_INTF_MODEL_ARG, -1); }},
        {"isModelParamArgUsed", [&] { (void)intf.isModelParamArgUsed(1); }},
        {"getDimensions", [&] { (void)intf.getDimensions(MDLREF_INTF_MODEL_ARG, 5); }},
    };
    for (const auto& [what, fn] : pastCount) {
        EXPECT_EQ(whatOf<boost::bad_index>(fn), atText) << what;
    }
    // The proxy handed to a refused registration is freed (the leak check of the run shows it).
    EXPECT_EQ(whatOf<boost::bad_index>([&] { intf.regIntfParam(MDLREF_INTF_MODEL_ARG, 1, named("lost")); }),
              "'replace()' out of bounds");
    // Index 1 equals the count of 1, and the refused call has not appended an entry there.
    EXPECT_EQ(intf.getNumIntfParams(MDLREF_INTF_MODEL_ARG), 1);
}

TEST(ModelRefIntfParamTest, CountsNamesAndTheCombinedIndex)
{
    vnMdlRefCompPrmIntf intf;
    // A name that is not found is an ordinary result, -1, even while the kind has no entries. That
    // differs from an unknown kind, which throws.
    EXPECT_EQ(intf.getPrmIdx(MDLREF_INTF_GLOBAL_PARAM, "k"), -1);
    fillOneArgTwoTestPoints(intf);

    intf.setNumIntfParams(MDLREF_INTF_TESTPOINT_PARAM, 1); // below the count: nothing changes
    EXPECT_EQ(intf.getNumIntfParams(MDLREF_INTF_TESTPOINT_PARAM), 2);
    // The second entry still has its name, so the smaller count neither dropped nor reset it.
    EXPECT_STREQ(intf.getName(MDLREF_INTF_TESTPOINT_PARAM, 1), "tp1");

    // The combined index covers the kinds that are not global first: 1 model argument + 2 test
    // points = 3, so 0 to 2 are not global and 3 is the first that is.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(intf.isParamGlobal(i)) << i;
    }
    // No global parameter exists at this point, so the answer rests on the boundary alone: an
    // index past it counts as global even when no entry stands behind it.
    EXPECT_TRUE(intf.isParamGlobal(3));
    EXPECT_TRUE(intf.isParamGlobal(4));

    // A parameter without a name matches the empty name and a null one.
    intf.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, 2);
    // Slot 1 is filled while slot 0 stays empty. The two lookups below must therefore pass over
    // the empty slot without matching or dereferencing it, and return 1.
    intf.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, 1, Proxy::makeDefault());
    EXPECT_EQ(intf.getPrmIdx(MDLREF_INTF_GLOBAL_PARAM, ""), 1);
    EXPECT_EQ(intf.getPrmIdx(MDLREF_INTF_GLOBAL_PARAM, nullptr), 1);
    // The lookup stays within one kind, and its result is the index in that kind, not the combined
    // one. "tp1" gives 1, and "gain", which is a model argument, is not found among the test
    // points.
    EXPECT_EQ(intf.getPrmIdx(MDLREF_INTF_TESTPOINT_PARAM, "tp1"), 1);
    EXPECT_EQ(intf.getPrmIdx(MDLREF_INTF_TESTPOINT_PARAM, "gain"), -1);

    // Entry 0 was never registered: asking it is an error, not a crash.
    EXPECT_THROW((void)intf.getName(MDLREF_INTF_GLOBAL_PARAM, 0), boost::bad_pointer);

    // Registering again replaces the proxy; setters reach it through the mutable getter.
    intf.regIntfParam(MDLREF_INTF_MODEL_ARG, 0, named("offset"));
    // Setters act on the proxy held at that moment, so they have to follow the registration.
    // Registering the slot again would bring in a proxy with its own state and lose these
    // settings.
    intf.getMutableParamInfoProxy(MDLREF_INTF_MODEL_ARG, 0).setIsUsed(true);
    intf.setDataType(MDLREF_INTF_MODEL_ARG, 0, 3);
    EXPECT_STREQ(intf.getName(MDLREF_INTF_MODEL_ARG, 0), "offset");
    EXPECT_TRUE(intf.isModelParamArgUsed(0));
    EXPECT_EQ(intf.getDataType(MDLREF_INTF_MODEL_ARG, 0), 3);
    // Registering parameters, a global one included, adds nothing to the global variable list.
    EXPECT_TRUE(intf.getGlobalVarList().empty());
}

TEST(ModelRefIntfParamTest, ANewProxyAndACloneOwnTheirStorage)
{
    const Proxy::Ptr fresh = Proxy::makeDefault();
    // A new proxy starts with the id -10, not 0. clearStruct() leaves 0 instead, so the two states
    // can be told apart.
    EXPECT_EQ(fresh->getDTypeId(), -10);
    EXPECT_EQ(fresh->getName(), nullptr);
    EXPECT_EQ(fresh->getNDims(), 0);
    // The pointers stay null until their storage is allocated or copied in, so a caller must look
    // at the count or the pointer before reading through them.
    EXPECT_EQ(fresh->getDims(), nullptr);
    EXPECT_EQ(fresh->getDtChecksum(), nullptr);
    EXPECT_FALSE(fresh->getIsUsed() || fresh->getIsComplex() || fresh->getDtIsAnonymous());

    Proxy::Ptr original = named("p");
    // allocateDims sets both the count and the storage. It has to come before the writes below,
    // because getDims() is null until then.
    original->allocateDims(3);
    original->getDims()[0] = 4;
    original->getDims()[1] = 5;
    original->getDims()[2] = 6;
    // The last word has all 32 bits set, so a copy through a narrower type would change it.
    const std::uint32_t words[4] = {1U, 2U, 3U, 0xFFFFFFFFU};
    original->copyDtChecksum(words);
    // The proxy keeps this pointer and not a copy of the text, so the string must outlive the
    // original and the clone. A literal does. The local variable lets the addresses be compared
    // below.
    const char* structName = "Bus1";
    original->setDtName(structName);

    const Proxy::Ptr copy = original->clone();
    ASSERT_EQ(copy->getNDims(), 3);
    // Equal contents at different addresses are needed for dimensions, checksum and name: both
    // proxies own that storage, and sharing it would leave one with dangling pointers after the
    // other is destroyed.
    EXPECT_NE(copy->getDims(), original->getDims());
    EXPECT_EQ(std::vector<int>(copy->getDims(), copy->getDims() + 3), (std::vector<int>{4, 5, 6}));
    ASSERT_NE(copy->getDtChecksum(), nullptr);
    EXPECT_NE(copy->getDtChecksum(), original->getDtChecksum());
    EXPECT_TRUE(copy->checksumMatches(words));
    EXPECT_NE(copy->getName(), original->getName());
    EXPECT_STREQ(copy->getName(), "p");
    EXPECT_EQ(copy->getDtName(), structName); // not owned: the same pointer
    // The copy stays whole when the original goes.
    original.reset();
    EXPECT_EQ(copy->getDims()[2], 6);

    // Just the fourth word differs from the stored checksum, so a comparison that stopped after
    // three words would wrongly report a match.
    const std::uint32_t other[4] = {1U, 2U, 3U, 4U};
    EXPECT_FALSE(copy->checksumMatches(other));
    // Asking a proxy that has no checksum is an error, not a mismatch. Callers need to test
    // getDtChecksum() for null first.
    EXPECT_THROW((void)fresh->checksumMatches(words), vnsv::except::DiagnosticException);
}

TEST(ModelRefIntfParamTest, DimensionsChecksumsAndGrowingVectors)
{
    Proxy::Ptr proxy = Proxy::makeDefault();
    proxy->allocateDims(2);
    EXPECT_EQ(std::vector<int>(proxy->getDims(), proxy->getDims() + 2), (std::vector<int>{0, 0}));
    // A value other than 0 tells a kept dimension from a freshly zeroed one after the next
    // allocation: {7, 0} grows to {7, 0, 0}.
    proxy->getDims()[0] = 7;
    proxy->allocateDims(3); // keeps what was there, the new one 0
    EXPECT_EQ(std::vector<int>(proxy->getDims(), proxy->getDims() + 3), (std::vector<int>{7, 0, 0}));
    proxy->allocateDtChecksum();
    // Allocation yields four zeroed words, so the checksum is readable before anything is written
    // to it.
    EXPECT_EQ(std::vector<std::uint32_t>(proxy->getDtChecksum(), proxy->getDtChecksum() + 4),
              (std::vector<std::uint32_t>{0U, 0U, 0U, 0U}));
    proxy->getMutableDtChecksum()[3] = 9U;
    // Clearing drops the dimensions and sets the type id to 0. It does not bring back the -10 of a
    // default proxy.
    proxy->clearStruct();
    EXPECT_EQ(proxy->getDims(), nullptr);
    EXPECT_EQ(proxy->getDTypeId(), 0);

    Proxy::InfoVec vec;
    // growVec enlarges and does not shrink: from 0 to 2 it adds null entries, and the later
    // request for 1 leaves the size at 2.
    Proxy::growVec(vec, 2);
    EXPECT_EQ(vec.size(), 2U);
    EXPECT_TRUE(vec[0] == nullptr && vec[1] == nullptr);
    Proxy::growVec(vec, 1);
    EXPECT_EQ(vec.size(), 2U);
}

// A parameter struct of the build information.
class BInfoTest : public lbtest::LangBlocksTest {
protected:
    // The engine contexts are set up before info and outlast the destructor body. Tests script and
    // inspect engine calls through its recorder.
    vntest::ScopedEngineContexts ctx;

    // The registrar and the request log are reached through free functions and so outlast one
    // fixture. Without this reset, a later test would meet the registrar and requests of an
    // earlier one.
    ~BInfoTest() override
    {
        fxptesting::setScaledTypeRegistrar({});
        fxptesting::clearScaledTypeRequests();
        dxDestroyArray(info);
    }

    // Puts a value into the single element of info, which then holds it. Tests do not free the
    // value themselves; the destructor destroys info.
    void set(const char* field, dxArray* value)
    {
        // A negative field number means the struct lacks the field. It must be added before it can
        // be set, since info starts with no fields.
        if (dxGetFieldNumber(info, field) < 0) {
            dxAddField(info, field);
        }
        dxSetField(info, 0, field, value);
    }

    // The struct is 1 by 1 with no fields, so a test decides which ones are present, and leaving
    // one out is itself a test case.
    dxArray* info = dxCreateStructMatrix(1, 1, 0, nullptr);
};

// Returns a new 1-by-N array of doubles owned by the caller. The tests pass it straight to set(),
// which puts it into info.
dxArray* row(std::initializer_list<double> values)
{
    dxArray* a = dxCreateDoubleMatrix(1, values.size());
    double* p = dxGetPr(a);
    for (double v : values) {
        *p++ = v;
    }
    return a;
}

TEST_F(BInfoTest, AStructGivesNameDimensionsComplexityAndChecksum)
{
    set("Identifier", dxCreateString("k"));
    set("NDims", dxCreateDoubleScalar(2.0));
    set("Dims", row({2.0, 3.0}));
    set("Complex", dxCreateLogicalScalar(true));
    set("DtChecksum", row({11.0, 12.0, 13.0, 4294967295.0}));
    set("DataTypeName", dxCreateString("MyStruct"));
    set("IsAnonymous", dxCreateLogicalScalar(true));
    set("IsFixpt", dxCreateLogicalScalar(false));

    const Proxy::Ptr proxy = Proxy::makeFromBInfo(info, &b.diagram());
    EXPECT_STREQ(proxy->getName(), "k");
    // No field of the struct speaks of use: a parameter read from the build information counts as
    // used.
    EXPECT_TRUE(proxy->getIsUsed());
    ASSERT_EQ(proxy->getNDims(), 2);
    EXPECT_EQ(std::vector<int>(proxy->getDims(), proxy->getDims() + 2), (std::vector<int>{2, 3}));
    EXPECT_TRUE(proxy->getIsComplex());
    // The struct holds the checksum as doubles. 4294967295 is exact in a double and must arrive as
    // the full unsigned word; a conversion through a signed 32-bit integer could not hold it.
    const std::uint32_t words[4] = {11U, 12U, 13U, 4294967295U};
    EXPECT_TRUE(proxy->checksumMatches(words));
    EXPECT_STREQ(proxy->getDtName(), "MyStruct");
    EXPECT_TRUE(proxy->getDtIsAnonymous());
    // Without a fixed-point type nothing is registered and the id keeps its default. The type is
    // described by its name and checksum instead.
    EXPECT_EQ(proxy->getDTypeId(), -10);
    EXPECT_TRUE(fxptesting::scaledTypeRequests().empty());
}

TEST_F(BInfoTest, AFixedPointParameterRegistersItsTypeAndThrowsItsDiagnostic)
{
    set("Identifier", dxCreateString("q"));
    set("NDims", dxCreateDoubleScalar(1.0));
    set("Dims", dxCreateDoubleScalar(1.0));
    set("IsFixpt", dxCreateLogicalScalar(true));
    set("IsScaledFloat", dxCreateLogicalScalar(true));
    set("IsSigned", dxCreateLogicalScalar(true));
    set("RequiredBits", dxCreateDoubleScalar(16.7));
    set("FracSlope", dxCreateDoubleScalar(1.25));
    set("FixedExp", dxCreateDoubleScalar(-3.9));
    set("Bias", dxCreateDoubleScalar(0.5));

    // A diagnostic returned by the registrar means refusal, and makeFromBInfo turns it into an
    // exception. The request is logged all the same, so its contents can be checked after the
    // throw.
    fxptesting::setScaledTypeRegistrar([](const fxpScaledTypeRequest&, int*) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("scaled type refused"));
    });
    EXPECT_THROW((void)Proxy::makeFromBInfo(info, &b.diagram()), vnsv::except::DiagnosticException);
    ASSERT_EQ(fxptesting::scaledTypeRequests().size(), 1U);
    const fxpScaledTypeRequest& request = fxptesting::scaledTypeRequests()[0];
    EXPECT_EQ(request.mode, 1);
    // The struct holds doubles and the request takes integers, cut towards zero: 16.7 becomes 16
    // and, below, -3.9 becomes -3. Rounding would give 17 and -4.
    EXPECT_EQ(request.wordLength, 16);
    EXPECT_TRUE(request.isSigned);
    EXPECT_EQ(request.fixedExponent, -3);
    EXPECT_DOUBLE_EQ(request.slope, 1.25);
    EXPECT_DOUBLE_EQ(request.bias, 0.5);
    EXPECT_EQ(request.code, 5);
    ASSERT_NE(ctx.engine.rec.last("fillFixptBlockPropertiesFromRoot"), nullptr);

    // Accepted: the id it writes is the parameter's data type.
    fxptesting::setScaledTypeRegistrar([](const fxpScaledTypeRequest&, int* id) -> vnsvDiagnosticImpl* {
        *id = 57;
        // Null reports success, and just then the id written through the pointer is taken over by
        // the proxy.
        return nullptr;
    });
    EXPECT_EQ(Proxy::makeFromBInfo(info, &b.diagram())->getDTypeId(), 57);

    // The block properties cannot be had: that diagnostic is thrown before anything registers.
    fxptesting::clearScaledTypeRequests();
    // The accepting registrar is still in place, so the exception can come from the failed
    // property call alone.
    ctx.engine.rec.failWith("fillFixptBlockPropertiesFromRoot", Vantric::General::InternalError("no properties"));
    EXPECT_THROW((void)Proxy::makeFromBInfo(info, &b.diagram()), vnsv::except::DiagnosticException);
    EXPECT_TRUE(fxptesting::scaledTypeRequests().empty());
}

TEST_F(BInfoTest, AStructWithoutIdentifierIsRefused)
{
    set("NDims", dxCreateDoubleScalar(0.0));
    EXPECT_THROW((void)Proxy::makeFromBInfo(info, &b.diagram()), vnsv::except::DiagnosticException);
    // A null struct is reported as a diagnostic too, and is not dereferenced.
    EXPECT_THROW((void)Proxy::makeFromBInfo(nullptr, &b.diagram()), vnsv::except::DiagnosticException);
}

TEST_F(BInfoTest, DataTypesIntoTheTopModelsContext)
{
    const Proxy::Ptr proxy = Proxy::makeDefault();
    // An id of -1 and a built-in type come back unchanged. The count below shows that the engine
    // is not asked, which is why a null block does no harm here.
    EXPECT_EQ(proxy->convertDTypeIdIntoTopModelContext(-1, nullptr, &b.diagram(), nullptr), -1);
    EXPECT_EQ(proxy->convertDTypeIdIntoTopModelContext(VN_DTYPE_INT16, nullptr, &b.diagram(), nullptr), VN_DTYPE_INT16);
    EXPECT_EQ(ctx.engine.rec.count("translateDataTypeIdIntoTopModel"), 0U);

    // A registered type with a replacement goes to the engine as the replacement, output preset to -10.
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int alias = table.registerDataType("MyAlias", 0);
    const int replacement = table.registerDataType("MyReplacement", 0);
    table.setDataTypeReplacementId(alias, replacement);
    // Receives what the output argument held when the engine was called. It starts at 0, so the
    // -10 checked below must have been written by the proxy.
    int preset = 0;
    ctx.engine.rec.answerWith("translateDataTypeIdIntoTopModel", [&](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        // Argument 5 is the output id. It is read before being overwritten, otherwise the preset
        // would be lost.
        int* out = call.arg<int*>(5);
        preset = *out;
        *out = 42;
        return nullptr;
    });
    vntest::TestBlock& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_EQ(proxy->convertDTypeIdIntoTopModelContext(alias, &block, &b.diagram(), nullptr), 42);
    const vntest::RecordedCall* asked = ctx.engine.rec.last("translateDataTypeIdIntoTopModel");
    ASSERT_NE(asked, nullptr);
    // The engine sees the replacement's id, not the alias passed in, so the replacement is looked
    // up before the translation.
    EXPECT_EQ(asked->arg<int>(4), replacement);
    EXPECT_EQ(asked->arg<const VNBlock*>(2), &block);
    EXPECT_EQ(preset, -10);

    // Without a block the root's compiled top-level system stands in.
    b.compile();
    (void)proxy->convertDTypeIdIntoTopModelContext(alias, nullptr, &b.diagram(), nullptr);
    // The compile has to come first, because the fallback is read from the root's compiled
    // information.
    EXPECT_EQ(ctx.engine.rec.last("translateDataTypeIdIntoTopModel")->arg<const void*>(3),
              static_cast<const void*>(b.diagram().getCompBD()->getRootCompInfo()));

    ctx.engine.rec.failWith("translateDataTypeIdIntoTopModel", Vantric::General::InternalError("no translation"));
    EXPECT_THROW((void)proxy->convertDTypeIdIntoTopModelContext(alias, &block, &b.diagram(), nullptr),
                 vnsv::except::DiagnosticException);
}

TEST_F(BInfoTest, VariablesAndTestPointsTakeStructTypesShapesAndUse)
{
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int structId = table.registerDataType("Bus7", 0);
    VNTypeSys::DataType* entry = table.getDataType(structId);
    // The struct category makes the proxy describe the type by checksum, name and anonymity, and
    // leave the type id at -10.
    entry->category = VNTypeSys::DT_CATEGORY_STRUCT;
    entry->checksum = {5U, 6U, 7U, 8U};
    entry->isAnonymous = true;
    const int alias = table.registerDataType("Bus7Alias", 0);
    table.setDataTypeIdAliasedTo(alias, structId);

    VnVariable variable("v", {3, 1}, true);
    // The id passed in is the alias, yet the checks below find the name and checksum of "Bus7":
    // the alias is followed before the type is described.
    Proxy::Ptr fromVar = Proxy::makeFromVariableParamInfo(variable, "v", alias, &b.diagram(), nullptr, nullptr);
    EXPECT_STREQ(fromVar->getName(), "v");
    EXPECT_EQ(fromVar->getDTypeId(), -10);
    const std::uint32_t words[4] = {5U, 6U, 7U, 8U};
    EXPECT_TRUE(fromVar->checksumMatches(words));
    EXPECT_STREQ(fromVar->getDtName(), "Bus7");
    EXPECT_TRUE(fromVar->getDtIsAnonymous());
    EXPECT_FALSE(fromVar->getIsUsed()); // no block and no use known
    EXPECT_EQ(std::vector<int>(fromVar->getDims(), fromVar->getDims() + fromVar->getNDims()), (std::vector<int>{3, 1}));
    EXPECT_TRUE(fromVar->getIsComplex());
    variable.setUsedByText("top/Gain");
    // A proxy is built anew because use is worked out while it is made. The text on the variable
    // is enough to mark it used, without a block.
    EXPECT_TRUE(Proxy::makeFromVariableParamInfo(variable, "v", alias, &b.diagram(), nullptr, nullptr)->getIsUsed());

    vnParam_tag param;
    param.valueDims = {2, 2};
    vntest::TestBlock& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    const Proxy::Ptr fromTestPoint =
        Proxy::makeFromBlockTestPointInfo(param, "tp", VN_DTYPE_SINGLE, &b.diagram(), &block, nullptr);
    EXPECT_STREQ(fromTestPoint->getName(), "tp");
    // A type that is not a struct is kept by its id and gets no checksum, the reverse of the
    // struct case above.
    EXPECT_EQ(fromTestPoint->getDTypeId(), VN_DTYPE_SINGLE);
    EXPECT_EQ(fromTestPoint->getDtChecksum(), nullptr);
    EXPECT_TRUE(fromTestPoint->getIsUsed());
    EXPECT_EQ(fromTestPoint->getNDims(), 2);
    EXPECT_FALSE(fromTestPoint->getIsComplex());
    // With neither a block nor a known use the test point counts as unused. The block passed above
    // is what marked it used.
    EXPECT_FALSE(Proxy::makeFromBlockTestPointInfo(param, "tp", -1, &b.diagram(), nullptr, nullptr)->getIsUsed());
}

// Allocates the array and each string separately, so both levels have to be freed with utFree. The
// length is not stored, so the caller must pass the matching count along with the array.
char** valueStrings(std::initializer_list<const char*> texts)
{
    auto** array = static_cast<char**>(utMalloc(sizeof(char*) * texts.size()));
    char** p = array;
    for (const char* text : texts) {
        *p++ = utStrdup(text);
    }
    return array;
}

TEST(ModelRefIntfParamTest, ValueStringsAreTakenWithTheirCountAndFreedOnce)
{
    vnMdlRefCompPrmIntf intf;
    char** mine = valueStrings({"1.5"});
    // A second copy of the pointer shows whether the call changed the caller's variable.
    char** keep = mine;
    // With a count of 0 nothing is taken and the pointer is not nulled. The caller still has to
    // free the string and the array, as done below.
    intf.stealParamArgValueStrings(0, &mine);
    EXPECT_EQ(mine, keep); // still the caller's
    EXPECT_EQ(intf.getNumParamArgValueStrings(), 0);
    utFree(mine[0]);
    utFree(mine);

    // The counter is compared as a difference, because earlier releases are already in it.
    const long releasedBefore = uttesting::numReleased();
    char** taken = valueStrings({"2", "k*3"});
    intf.stealParamArgValueStrings(2, &taken);
    EXPECT_EQ(taken, nullptr);
    // The originals are freed during the call, yet the texts can still be read below, so the store
    // holds its own copies. The nulled pointer keeps the caller from freeing them again.
    EXPECT_EQ(uttesting::numReleased() - releasedBefore, 3); // two strings and the array, once each
    ASSERT_EQ(intf.getNumParamArgValueStrings(), 2);
    EXPECT_STREQ(intf.getParamArgValueString(1), "k*3");
    EXPECT_STREQ(intf.getParamArgValueStrings()[0], "2");
    // Index 2 equals the count. This getter reports it as std::out_of_range, unlike the proxy
    // getters, which throw boost::bad_index.
    EXPECT_THROW((void)intf.getParamArgValueString(2), std::out_of_range);

    // A longer set replaces it; the run's leak check shows nothing is lost.
    char** more = valueStrings({"a", "b", "c"});
    // The count follows the new set, from 2 to 3, so the strings are replaced and not appended.
    intf.stealParamArgValueStrings(3, &more);
    EXPECT_EQ(intf.getNumParamArgValueStrings(), 3);
    EXPECT_STREQ(intf.getParamArgValueString(2), "c");
}

} // namespace
