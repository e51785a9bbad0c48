// The code-target information of referenced models: importing the code generator's record per model,
// the queries the compile target asks of it, and the global parameters and variables it sets up.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/codegen/xcgcg/XCGContext.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mrtest::xcg;

// The models' structs go into info through import(), which also keeps each record in records. The
// tests then read the entries back by model name.
class XCGTgtInfoTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    VnModelRefXCGTgtInfo info;

    ~XCGTgtInfoTest() override
    {
        // This body runs before the members are destroyed, so the records are gone by the time
        // info is.
        for (dxArray* r : records) {
            dxDestroyArray(r);
        }
    }

    // Imports a record of the given model structs (the record is freed with the fixture).
    void import(std::initializer_list<dxArray*> models)
    {
        // The record is stored before the import starts, so it is still freed by the destructor
        // when the import throws, as the tests of broken records make it do.
        records.push_back(cell(models));
        info.importModelRefXCGTgtInfo(records.back(), &b.diagram());
    }

    std::vector<dxArray*> records;
};

// Gives the text of the diagnostic exception fn throws. An exception of another type is not caught
// here and fails the test that made the call.
template <class F>
std::string thrownText(F&& fn)
{
    try {
        fn();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.what();
    }
    // A text rather than an empty string, so that a failed search prints something readable. It
    // contains none of the names the tests look for, so a call that does not throw fails them.
    return "(nothing thrown)";
}

TEST_F(XCGTgtInfoTest, AModelsFieldsAreReadIntoItsEntry)
{
    // 2.9 is no whole number on purpose: the language is read back as 2 below, so the value is cut
    // and not rounded.
    dxArray* m = model("child", 2.9);
    dxArray* sum = newStruct();
    set(sum, "port", dxCreateDoubleScalar(0.0));
    set(sum, "checksum", row({1.0, 2.0, 3.0, 4294967295.0}));
    // A second checksum for port 0, the port of the first, with other numbers, so that the query
    // shows which of the two was kept.
    dxArray* sum2 = newStruct();
    set(sum2, "port", dxCreateDoubleScalar(0.0));
    set(sum2, "checksum", row({5.0, 6.0, 7.0, 8.0}));
    set(m, "ConstantValueOutputChecksum", cell({sum, sum2}));
    // The name and the chart flag come back together as one pair, ("fc", true).
    dxArray* sys = newStruct();
    set(sys, "FcnCallSystemName", dxCreateString("fc"));
    set(sys, "IsQuillanChart", dxCreateDoubleScalar(1.0));
    set(m, "inheritedFcnCallSys", cell({sys}));
    set(m, "needAbsoluteTime", dxCreateLogicalScalar(true));
    set(m, "globalVars", cell({withIdentifier("gv1"), withIdentifier("gv2")}));
    set(m, "tunableParamsList", cell({withIdentifier("tp")}));
    set(m, "mdlRefClassName", dxCreateString("ChildClass"));
    import({m});

    const std::u16string name = u"child";
    ASSERT_TRUE(info.hasModel(name));
    const ModelRefMdlInfoSet* set = info.getXCGMdlInfoSetForModel(name);
    EXPECT_STREQ(set->mdlName, "child");
    ASSERT_EQ(set->numMdlInfos, 2);
    // These values, like the submodels and port properties further down, are not set in this test;
    // they are what model() puts into its struct.
    EXPECT_STREQ(set->mdlInfos[0].identifier, "rtDW_t");
    EXPECT_EQ(set->mdlInfos[0].type, MDL_INFO_DWORK_TYPE);
    EXPECT_STREQ(set->mdlInfos[0].path, "top/blk");
    EXPECT_EQ(set->mdlInfos[0].port, 3);
    EXPECT_TRUE(set->mdlInfos[0].isAlias);
    // Empty texts are not interned; without a path port and alias keep their zero values.
    EXPECT_EQ(set->mdlInfos[1].identifier, nullptr);
    EXPECT_EQ(set->mdlInfos[1].path, nullptr);
    EXPECT_EQ(set->mdlInfos[1].type, MDL_INFO_NONE);
    EXPECT_EQ(set->mdlInfos[1].port, 0);
    EXPECT_FALSE(set->mdlInfos[1].isAlias);

    EXPECT_EQ(info.getSubmodels(name), (std::vector<std::u16string>{u"sub1", u"sub2"}));

    const auto& in = info.getInputXCGProps(name);
    ASSERT_EQ(in.size(), 2U);
    EXPECT_TRUE(in[0].isGlobal());
    EXPECT_FALSE(in[0].isNotReusable());
    EXPECT_TRUE(in[0].isOverWritable());
    EXPECT_FALSE(in[0].isDirectFeedThrough());
    EXPECT_EQ(in[0].getAlignment(), 16);
    // The two flags that are true for this port give 0x1 and 0x4, and the alignment starts at bit
    // 4: 16 << 4 is 0x100, so the whole word is 0x105.
    EXPECT_EQ(in[0].getBits(), 0x1U | 0x4U | (16U << 4));
    EXPECT_TRUE(in[1].isNotReusable());
    EXPECT_TRUE(in[1].isDirectFeedThrough());
    EXPECT_EQ(in[1].getAlignment(), -1);
    // A negative alignment must not spill over. Shifted in uncut, -1 would set the bits up to the
    // top of the word; here nothing is set from bit 13 up, and the getter still returns -1 with
    // its sign.
    EXPECT_EQ(in[1].getBits() >> 13, 0U);
    EXPECT_EQ(info.getInputPortTypeQualifier(name, 0), "const");
    EXPECT_EQ(info.getInputPortStorageClass(name, 1), "ExportedGlobal");

    const auto& out = info.getOutputXCGProps(name);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_TRUE(out[0].isGlobal());
    EXPECT_TRUE(out[0].isNotReusable());
    EXPECT_EQ(out[0].getAlignment(), -2);
    // The same for an output port with alignment -2, where the bits from 11 up stay clear.
    EXPECT_EQ(out[0].getBits() >> 11, 0U);
    // Period and offset come from OutputSampleTimes. When the feature switch is off they are -1
    // and 0 instead, as a later test checks.
    EXPECT_DOUBLE_EQ(out[0].getSamplePeriod(), 0.5);
    EXPECT_DOUBLE_EQ(out[0].getSampleOffset(), 0.1);
    EXPECT_EQ(info.getOutputPortTypeQualifier(name, 0), "volatile");
    EXPECT_EQ(info.getOutputPortStorageClass(name, 0), "ImportedExtern");

    // The expected answers alternate between true and false, so a query that read its neighbour's
    // flag would be noticed.
    EXPECT_TRUE(info.doesXCGUpdateFcnExist(name));
    EXPECT_FALSE(info.doesXCGInitializeFcnExist(name));
    EXPECT_TRUE(info.doesXCGSystemInitializeFcnExist(name));
    EXPECT_FALSE(info.doesXCGSystemResetFcnExist(name));
    EXPECT_TRUE(info.doesXCGEnableFcnExist(name));
    EXPECT_FALSE(info.doesXCGDisableFcnExist(name));
    EXPECT_EQ(info.getTargetLang(name), 2);
    EXPECT_STREQ(info.getModelRefClassName(name), "ChildClass");
    // Class generation follows from the class name: it is on here with "ChildClass" and off in the
    // later test that sets an empty name.
    EXPECT_TRUE(info.isCPPClassGenMode(name));
    EXPECT_TRUE(info.needAbsoluteTime(name));

    // A later checksum of the same port replaces the earlier one.
    EXPECT_TRUE(info.hasModelRefConstantValueOutputChecksum(name, 0));
    EXPECT_FALSE(info.hasModelRefConstantValueOutputChecksum(name, 1));
    EXPECT_EQ(*info.getModelRefConstantValueOutputChecksum(name, 0), (VnModelRefXCGTgtInfo::Checksum{5, 6, 7, 8}));
    // A port without a checksum gives null and does not throw, unlike the qualifier and storage
    // class queries, which throw for a port the model does not have.
    EXPECT_EQ(info.getModelRefConstantValueOutputChecksum(name, 1), nullptr);

    ASSERT_EQ(info.getInheritedFunctionCallSystems(name).size(), 1U);
    EXPECT_EQ(info.getInheritedFunctionCallSystems(name)[0], std::make_pair(std::string("fc"), true));
    EXPECT_EQ(info.getGlobalVars(name), (std::vector<std::string>{"gv1", "gv2"}));
    EXPECT_EQ(*info.getTunableParams(name), (std::vector<std::string>{"tp"}));
    EXPECT_EQ(info.getNumGlobalParams(name), 0);
}

TEST_F(XCGTgtInfoTest, TheSameModelTwiceKeepsTheSecond)
{
    import({model("m", 1.0), model("other", 5.0)});
    import({model("m", 3.0)});
    // The second import replaces only the entry of "m", from 1 to 3. "other" is not in that record
    // and keeps its 5, so imports add up rather than start afresh.
    EXPECT_EQ(info.getNumModels(), 2U);
    EXPECT_EQ(info.getTargetLang(u"m"), 3);
    EXPECT_EQ(info.getTargetLang(u"other"), 5);
    // Within one record too.
    import({model("x", 1.0), model("x", 2.0)});
    EXPECT_EQ(info.getTargetLang(u"x"), 2);
}

TEST_F(XCGTgtInfoTest, BlockFunctionsByNameAndOnlyWhenCounted)
{
    EXPECT_EQ(VnModelRefXCGTgtInfo::lookupSystemFcn("OutputUpdate"), 7);
    EXPECT_EQ(VnModelRefXCGTgtInfo::lookupSystemFcn("NoSuchFunction"), -1);
    // Turns each code into its name and back. This holds only while no two codes share a name,
    // because the lookup can return just one code for a name.
    for (int code = 0; code < VNCG::kNumSystemFcns; ++code) {
        const auto fcn = static_cast<VNCG::SystemFcnEnum>(code);
        EXPECT_EQ(VnModelRefXCGTgtInfo::lookupSystemFcn(XCGCG::getSystemFcnName(fcn)), fcn) << code;
    }

    // The count and the cell have to agree with what is read: two functions, of which the first
    // has its task number 2.7 cut to 2. The name "Bogus" is unknown, yet its entry is kept, with
    // the unknown type.
    dxArray* counted = model("counted");
    set(counted, "numBlockFcns", dxCreateDoubleScalar(2.0));
    set(counted, "blockFcns", cell({blockFcn("OutputUpdate", 2.7, 512.0, 1.0), blockFcn("Bogus", -1.0, 0.0, 0.0)}));
    // A single function may come as a bare struct instead of a cell with one element.
    dxArray* single = model("single");
    set(single, "numBlockFcns", dxCreateDoubleScalar(1.0));
    set(single, "blockFcns", blockFcn("Update", 1.0, 64.0, 0.0));
    // The function is in the record, but the count is left as model() sets it, and no function is
    // read.
    dxArray* uncounted = model("uncounted");
    set(uncounted, "blockFcns", cell({blockFcn("Update", 1.0, 0.0, 0.0)}));
    import({counted, single, uncounted});

    const auto& fcns = info.getXCGBlockFcnProps(u"counted");
    ASSERT_EQ(fcns.size(), 2U);
    EXPECT_EQ(fcns[0].blockFcnType, VNCG::SYSFCN_OUTPUT);
    EXPECT_EQ(fcns[0].taskId, 2);
    EXPECT_EQ(fcns[0].stackSize, 512);
    EXPECT_TRUE(fcns[0].rateGrouping);
    EXPECT_EQ(fcns[1].blockFcnType, VNCG::SYSFCN_UNKNOWN);
    EXPECT_FALSE(fcns[1].rateGrouping);
    ASSERT_EQ(info.getXCGBlockFcnProps(u"single").size(), 1U);
    EXPECT_EQ(info.getXCGBlockFcnProps(u"single")[0].blockFcnType, VNCG::SYSFCN_UPDATE);
    EXPECT_TRUE(info.getXCGBlockFcnProps(u"uncounted").empty());
}

TEST_F(XCGTgtInfoTest, OptionalFieldsAbsentOrEmpty)
{
    dxArray* m = model("m");
    // The fields are duplicated because this struct still owns them and is itself replaced in m
    // below. The copy leaves out just the type qualifiers.
    dxArray* in = dxGetField(m, 0, "inputInfo");
    dxArray* noQualifiers = newStruct();
    for (const char* f : {"InputGlobal", "InputNotReusable", "InputOverWritable", "InputAlignment",
                          "DirectFeedThrough", "StorageClass"}) {
        set(noQualifiers, f, dxDuplicateArray(dxGetField(in, 0, f)));
    }
    set(m, "inputInfo", noQualifiers);
    set(m, "mdlRefClassName", dxCreateString(""));
    import({m});

    // Missing qualifiers read as empty text for both ports. The field is optional, whereas a
    // missing StorageClass makes the import throw.
    EXPECT_EQ(info.getInputPortTypeQualifier(u"m", 0), "");
    EXPECT_EQ(info.getInputPortTypeQualifier(u"m", 1), "");
    // An empty class name reads as null, not as an empty string, so callers have to test the
    // pointer before using it.
    EXPECT_EQ(info.getModelRefClassName(u"m"), nullptr);
    EXPECT_FALSE(info.isCPPClassGenMode(u"m"));
    // For a known model without tunable parameters the pointer is set and the list behind it is
    // empty.
    ASSERT_NE(info.getTunableParams(u"m"), nullptr);
    EXPECT_TRUE(info.getTunableParams(u"m")->empty());
    EXPECT_TRUE(info.getGlobalVars(u"m").empty());
}

TEST_F(XCGTgtInfoTest, WithTheSwitchOffOutputSampleTimesAreNotRead)
{
    vnfeature::ScopedValue off(*VNFEAT_DecoupleConstantSampleTimeAndTunableParameters, 0);
    // Resets the counter after the switch was set, so that the single use expected at the end is
    // counted from here and belongs to the import.
    VNFEAT_DecoupleConstantSampleTimeAndTunableParameters->resetUses();
    dxArray* m = model("m");
    // Not even looked at: a wrong form does no harm.
    set(dxGetField(m, 0, "outputInfo"), "OutputSampleTimes", dxCreateString("bad"));
    import({m});
    EXPECT_DOUBLE_EQ(info.getOutputXCGProps(u"m")[0].getSamplePeriod(), -1.0);
    EXPECT_DOUBLE_EQ(info.getOutputXCGProps(u"m")[0].getSampleOffset(), 0.0);
    EXPECT_EQ(VNFEAT_DecoupleConstantSampleTimeAndTunableParameters->uses(), 1);
}

TEST_F(XCGTgtInfoTest, NothingIsImportedFromAnEmptyOrWrongRecord)
{
    // None of the three wrong forms throws: null, a cell without elements, and a struct that is
    // not wrapped in a cell. They bypass import(), so the test frees its two arrays itself.
    info.importModelRefXCGTgtInfo(nullptr, &b.diagram());
    dxArray* empty = dxCreateCellMatrix(0, 0);
    info.importModelRefXCGTgtInfo(empty, &b.diagram());
    dxDestroyArray(empty);
    dxArray* notCell = model("m");
    info.importModelRefXCGTgtInfo(notCell, &b.diagram());
    dxDestroyArray(notCell);
    EXPECT_EQ(info.getNumModels(), 0U);
}

TEST_F(XCGTgtInfoTest, AMissingRequiredFieldNamesTheFieldAndTheModel)
{
    struct Case {
        const char* field;
        const char* inner; // a field of this struct field, or null
    };
    // With inner null the field is left out of the model struct itself; otherwise inner is left
    // out of the struct held in field. In the case of "inputInfo" and "StorageClass" the message
    // has to name "StorageClass".
    for (const Case& c : {Case{"mdlInfos", nullptr}, Case{"mdlRefsAll", nullptr}, Case{"inputInfo", nullptr},
                          Case{"inputInfo", "StorageClass"}, Case{"outputInfo", "OutputAlignment"},
                          Case{"outputInfo", "OutputSampleTimes"}, Case{"targetLang", nullptr},
                          Case{"needAbsoluteTime", nullptr}, Case{"numBlockFcns", nullptr},
                          Case{"inheritedFcnCallSys", nullptr}, Case{"ConstantValueOutputChecksum", nullptr},
                          Case{"disableFcnExists", nullptr}}) {
        dxArray* m = model("broken");
        const char* missing = c.field;
        if (c.inner == nullptr) {
            // Replace the struct by one without the field.
            dxArray* copy = newStruct();
            for (int f = 0; f < dxGetNumberOfFields(m); ++f) {
                const char* name = dxGetFieldNameByNumber(m, f);
                if (std::strcmp(name, c.field) != 0) {
                    set(copy, name, dxDuplicateArray(dxGetFieldByNumber(m, 0, f)));
                }
            }
            // The copy holds duplicates, so the original can be destroyed without touching it.
            dxDestroyArray(m);
            m = copy;
        } else {
            dxArray* inner = dxGetField(m, 0, c.field);
            dxArray* copy = newStruct();
            for (int f = 0; f < dxGetNumberOfFields(inner); ++f) {
                const char* name = dxGetFieldNameByNumber(inner, f);
                if (std::strcmp(name, c.inner) != 0) {
                    set(copy, name, dxDuplicateArray(dxGetFieldByNumber(inner, 0, f)));
                }
            }
            set(m, c.field, copy);
            missing = c.inner;
        }
        // The complete model comes first in the record, so it has been seen before the broken one
        // throws. info is shared by all the cases, so a model stored in one round would also show
        // up in the next.
        const std::string text = thrownText([&] { import({model("fine"), m}); });
        // The quotes are part of the search, so a longer field name that merely contains this one
        // does not count.
        EXPECT_NE(text.find(std::string("\"") + missing + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("'broken'"), std::string::npos) << text;
        // The good model before it is not stored either.
        EXPECT_FALSE(info.hasModel(u"fine")) << missing;
    }
}

TEST_F(XCGTgtInfoTest, QueriesOfAnUnknownModelOrPortThrow)
{
    import({model("m")});
    EXPECT_NE(thrownText([&] { (void)info.getTargetLang(u"nope"); }).find("'nope'"), std::string::npos);
    EXPECT_NE(thrownText([&] { (void)info.getInputXCGProps(u"nope"); }).find("'nope'"), std::string::npos);
    // The model has two input ports and one output port, counted from 0, so input 2 and output 1
    // are the first numbers past the end. A negative port is refused in the same way.
    EXPECT_NE(thrownText([&] { (void)info.getInputPortStorageClass(u"m", 2); }).find("input port 2"),
              std::string::npos);
    EXPECT_NE(thrownText([&] { (void)info.getOutputPortTypeQualifier(u"m", 1); }).find("output port 1"),
              std::string::npos);
    EXPECT_NE(thrownText([&] { (void)info.getOutputPortStorageClass(u"m", -1); }).find("output port -1"),
              std::string::npos);
    // Model names compare exactly.
    EXPECT_FALSE(info.hasModel(u"M"));
}

TEST_F(XCGTgtInfoTest, TheCompiledDiagramHoldsOneInformation)
{
    VNCompBD& compiled = b.compile();
    // Compiling does not create the information. The first getOrCreate does, and later calls
    // return that same object.
    EXPECT_EQ(compiled.getModelRefXCGTgtInfo(), nullptr);
    VnModelRefXCGTgtInfo& first = VnModelRefXCGTgtInfo::getOrCreate(compiled);
    EXPECT_EQ(&VnModelRefXCGTgtInfo::getOrCreate(compiled), &first);
    EXPECT_EQ(compiled.getModelRefXCGTgtInfo(), &first);
    // Imports into the diagram's object instead of the fixture's info, but still stores the record
    // in records so that it is freed.
    records.push_back(cell({model("held")}));
    first.importModelRefXCGTgtInfo(records.back(), &b.diagram());
    EXPECT_TRUE(compiled.getModelRefXCGTgtInfo()->hasModel(u"held"));
}

} // namespace

// --- global parameters and variables the compile target sets up from the imported information

namespace {

// A global parameter of the build information: a scalar of the struct type.
dxArray* globalParam(const char* name, const char* structType, bool anonymous)
{
    dxArray* s = newStruct();
    set(s, "Identifier", dxCreateString(name));
    set(s, "NDims", dxCreateDoubleScalar(1.0));
    set(s, "Dims", dxCreateDoubleScalar(1.0));
    set(s, "Complex", dxCreateLogicalScalar(false));
    set(s, "DataTypeName", dxCreateString(structType));
    set(s, "IsAnonymous", dxCreateLogicalScalar(anonymous));
    set(s, "IsFixpt", dxCreateLogicalScalar(false));
    // The caller owns the struct: the fixture either puts it into the record's cell or destroys it
    // after registering it.
    return s;
}

// Sets up a parent diagram with two global parameters of its own, and the imported information of
// a model "child" with three, two of which have the same names as the parent's.
class SetupGlobalsTest : public lbtest::LangBlocksTest {
protected:
    SetupGlobalsTest()
    {
        // Has to be the name of the model imported below, as the globals are looked up under the
        // block's model.
        block.setGrParamValue(mdlref::prm::ModelName, u"child");
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        // The imported globals are used only in this mode; a test below sets 0 and gets none of
        // them.
        b.diagram().getCompBD()->setBuildMode(1);

        // "a" and "k" also exist in the parent and "fresh" does not. The variables are given out
        // of order because they are read back as a sorted set.
        dxArray* m = model("child");
        set(m, "globalParams", cell({globalParam("a", "SA", false), globalParam("k", "SK", false),
                                     globalParam("fresh", "SF", true)}));
        set(m, "globalVars", cell({withIdentifier("gv2"), withIdentifier("gv1")}));
        record = cell({m});
        VnModelRefXCGTgtInfo::getOrCreate(*b.diagram().getCompBD()).importModelRefXCGTgtInfo(record, &b.diagram());

        // The parent already has "a" with an anonymous struct type and "k" with a named one.
        vnMdlRefCompPrmIntf& prms = *target.getPrmIntf();
        // The number of parameters is set first, then the two are registered at index 0 and 1.
        prms.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, 2);
        for (auto [index, p] : {std::pair{0, globalParam("a", "anonA", true)}, std::pair{1, globalParam("k", "SK0", false)}}) {
            prms.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, index, ModelRefIntfParamInfoProxy::makeFromBInfo(p, &b.diagram()));
            // Destroyed right after registration although the names are read later, so the proxy
            // must not point into this struct.
            dxDestroyArray(p);
        }
        target.addStructAndBusTypePair("S1", "B1");
        target.addStructAndBusTypePair("S2", "B2");

        // Every bus or struct type name resolves except "B2".
        ctx.engine.rec.answerWith("resolveBusTypeNameForModelBlock", [](const vntest::RecordedCall& call) {
            // Writing the out argument is what marks a name as resolved. For "B2" it stays
            // untouched and still no diagnostic is returned, so the name is unresolved without
            // being an error.
            if (call.arg<std::string>(1) != "B2") {
                *call.arg<int*>(2) = 3;
            }
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }
    ~SetupGlobalsTest() override { dxDestroyArray(record); }

    // The type names in the order they were asked for, including those that did not resolve.
    std::vector<std::string> resolved() const
    {
        std::vector<std::string> names;
        for (const auto& call : ctx.engine.rec.calls()) {
            if (call.op == "resolveBusTypeNameForModelBlock") {
                names.push_back(call.arg<std::string>(1));
            }
        }
        return names;
    }
    // Read by index, so the result also shows that new parameters go behind the present ones.
    std::vector<std::string> globalNames() const
    {
        std::vector<std::string> names;
        const vnMdlRefCompPrmIntf& prms = *target.getPrmIntf();
        for (int i = 0; i < prms.getNumIntfParams(MDLREF_INTF_GLOBAL_PARAM); ++i) {
            names.emplace_back(prms.getName(MDLREF_INTF_GLOBAL_PARAM, i));
        }
        return names;
    }

    // The order of these members matters: target takes the address of block, so block has to be
    // built before it and destroyed after it.
    vntest::ScopedEngineContexts ctx;
    ModelRefBlock& block = b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M");
    vntest::RecordingCompTgt target{&block, &b.diagram()};
    dxArray* record = nullptr;
};

TEST_F(SetupGlobalsTest, NewGlobalsAreAppendedOnceAndNamedStructTypesMapped)
{
    ASSERT_EQ(target.setupGlobalParamsAndVarsFromBinfo(), nullptr);

    // The resolved pair maps; the parent's anonymous type of "a" maps to the model's name for it.
    const XCGCG::XCGContext& cg = XCGCG::XCGContext::of(b.diagram());
    // S2 is missing because "B2" did not resolve. Of the globals only "a" adds an entry, since its
    // type is anonymous in the parent and named in the model; "k" is named in both, and "fresh"
    // has no counterpart in the parent.
    EXPECT_EQ(cg.getStructToBusTypeMap(), (std::map<std::string, std::string>{{"S1", "B1"}, {"anonA", "SA"}}));
    // The registered pairs are asked for first, then the type of "a". The types of "k" and "fresh"
    // are not asked for at all.
    EXPECT_EQ(resolved(), (std::vector<std::string>{"B1", "B2", "SA"}));
    const vntest::RecordedCall& first = ctx.engine.rec.calls().front();
    EXPECT_EQ(first.arg<const VNBlock*>(0), &block);
    EXPECT_EQ(first.arg<const void*>(3), nullptr);
    EXPECT_EQ(first.arg<const void*>(4), nullptr);
    EXPECT_EQ(first.arg<int>(5), 1);

    // Only the global the parent does not have is appended, as a copy; the present ones stay.
    EXPECT_EQ(globalNames(), (std::vector<std::string>{"a", "k", "fresh"}));
    const vnMdlRefCompPrmIntf& prms = *target.getPrmIntf();
    EXPECT_TRUE(prms.getStructDtIsAnonymous(MDLREF_INTF_GLOBAL_PARAM, 0));
    EXPECT_STREQ(prms.getStructDtName(MDLREF_INTF_GLOBAL_PARAM, 1), "SK0");
    // "fresh" has index 2 in both lists, so the two addresses can be compared directly; they
    // differ because the parent got its own copy.
    EXPECT_NE(&prms.getParamInfoProxy(MDLREF_INTF_GLOBAL_PARAM, 2),
              VnModelRefXCGTgtInfo::getOrCreate(*b.diagram().getCompBD()).getGlobalParams(u"child")[2].get());
    EXPECT_EQ(prms.getGlobalVarList(), (std::set<std::string>{"gv1", "gv2"}));

    // Again: nothing is appended twice.
    ASSERT_EQ(target.setupGlobalParamsAndVarsFromBinfo(), nullptr);
    EXPECT_EQ(globalNames(), (std::vector<std::string>{"a", "k", "fresh"}));
}

TEST_F(SetupGlobalsTest, WithoutBuildInformationOnlyTheStructPairsAreMapped)
{
    // The information imported by the fixture is still there but is not used now, so "anonA" is
    // not mapped either.
    b.diagram().getCompBD()->setBuildMode(0);
    ASSERT_EQ(target.setupGlobalParamsAndVarsFromBinfo(), nullptr);
    EXPECT_EQ(XCGCG::XCGContext::of(b.diagram()).getStructToBusTypeMap(),
              (std::map<std::string, std::string>{{"S1", "B1"}}));
    EXPECT_EQ(globalNames(), (std::vector<std::string>{"a", "k"}));
    EXPECT_TRUE(target.getPrmIntf()->getGlobalVarList().empty());
}

TEST_F(SetupGlobalsTest, AResolutionDiagnosticIsReturnedAtOnce)
{
    ctx.engine.rec.failWith("resolveBusTypeNameForModelBlock", Vantric::General::InternalError("no bus"));
    // The first name already fails, so "B2" is not asked for, no pair is mapped and the globals
    // are not reached. The caller receives the diagnostic and has to discard it.
    vnsvDiagnosticImpl* diagnostic = target.setupGlobalParamsAndVarsFromBinfo();
    ASSERT_NE(diagnostic, nullptr);
    vnsvDiscardDiagnostic(diagnostic);
    EXPECT_EQ(resolved(), (std::vector<std::string>{"B1"}));
    EXPECT_TRUE(XCGCG::XCGContext::of(b.diagram()).getStructToBusTypeMap().empty());
    EXPECT_EQ(globalNames(), (std::vector<std::string>{"a", "k"}));
}

} // namespace
