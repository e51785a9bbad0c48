// What the compile target registers in the parent of what referenced models export: identifiers,
// DWork data-type names (no two models may export the same one) and global data stores, from the
// given set or from the parent's build information.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Rate = vnexec::execspec::rate::RateSpec;

// A set of the model's entries as the code-target information holds them.
struct InfoSet {
    // The set holds raw pointers into this object's own name and entries, so entries may be edited
    // in place but not resized, and a copied InfoSet would still point into its source. The member
    // order matters too: set is declared last, after the storage it refers to.
    InfoSet(const char* model, std::vector<RegMdlInfo> infos) : name(model), entries(std::move(infos))
    {
        set.mdlName = name.data();
        set.mdlInfos = entries.data();
        // The count is taken once, here. An empty list gives 0, which the model-name-list test
        // uses to register a model without any entries.
        set.numMdlInfos = static_cast<std::int32_t>(entries.size());
    }
    std::string name;
    std::vector<RegMdlInfo> entries;
    ModelRefMdlInfoSet set;
};

// Fields not set here, isAlias among them, keep the defaults of RegMdlInfo. A null identifier is
// accepted, and one test passes it to provoke a refusal.
RegMdlInfo entry(const char* identifier, MdlInfoType type, const char* path = nullptr, std::int32_t port = 0)
{
    RegMdlInfo info;
    info.identifier = identifier;
    info.type = type;
    info.port = port;
    info.path = path;
    return info;
}

// Shared setup for the registration tests: a block M, a recording compile target built on it, and
// a compiled diagram whose registrations can be read back. Ordinary entries show up in
// registrations(), while data stores show up as recorded engine calls.
class RegExportedMdlInfoTest : public lbtest::LangBlocksTest {
protected:
    // The member initialisers below run before this body, so the block and the target already
    // exist when the compiled diagram is attached. The attachment must come first here, because
    // compiled() dereferences it.
    RegExportedMdlInfoTest()
    {
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        // Each registration copies this flag, which the first test reads back as mapsFlag.
        compiled().setMdlInfoMapsFlag(true);
    }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }
    const std::vector<vnMdlInfoMapSet::Registration>& registrations() { return compiled().getMdlInfoMaps().registrations; }
    // Returns pointers into the recorder's own list, in call order. After the recorder is cleared
    // they must be fetched again, as the export-function test does.
    std::vector<const vntest::RecordedCall*> dataStoreCalls() const
    {
        std::vector<const vntest::RecordedCall*> calls;
        for (const vntest::RecordedCall& call : ctx.engine.rec.calls()) {
            if (call.op == "registerGlobalDataStoreAccess") {
                calls.push_back(&call);
            }
        }
        return calls;
    }

    // Declared ahead of the block and the target so that the engine contexts are in place while
    // those two are built and until the target is destroyed.
    vntest::ScopedEngineContexts ctx;
    // The builder takes ownership, and the fixture keeps a plain reference that the target and the
    // expectations use.
    ModelRefBlock& block = b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M");
    vntest::RecordingCompTgt target{&block, &b.diagram()};
};

TEST_F(RegExportedMdlInfoTest, TwoModelsExportingOneDWorkTypeNameClash)
{
    // The path and port 4 are given so that the empty path and port -1 expected below show that
    // they are dropped for a DWork type name, not merely absent.
    InfoSet first("childA", {entry("DW_t", MDL_INFO_DWORK_TYPE, "childA/x", 4)});
    InfoSet second("childB", {entry("DW_t", MDL_INFO_DWORK_TYPE)});

    // A null result means success. Otherwise the caller owns the returned diagnostic, which is why
    // the failing calls wrap it in a unique_ptr.
    EXPECT_EQ(target.regExportedMdlInfo(first.set), nullptr);
    EXPECT_STREQ(target.getMdlrefDWorkTypeName(), "DW_t");
    // Registered as a data-type name: port -1, no path, no options, the maps' flag.
    ASSERT_EQ(registrations().size(), 1U);
    EXPECT_EQ(registrations()[0].identifier, "DW_t");
    EXPECT_EQ(registrations()[0].type, MDL_INFO_DATA_TYPE);
    EXPECT_EQ(registrations()[0].port, -1);
    EXPECT_EQ(registrations()[0].path, "");
    EXPECT_FALSE(registrations()[0].isAlias);
    EXPECT_TRUE(registrations()[0].mapsFlag);
    EXPECT_EQ(registrations()[0].options, 0U);
    EXPECT_TRUE(isInMdlrefDWorkSet(b.diagram(), "DW_t"));

    // The first call left "DW_t" in the diagram's set, so a different model bringing the same name
    // gets a diagnostic that names it.
    std::unique_ptr<vnsvDiagnosticImpl> clash(target.regExportedMdlInfo(second.set));
    ASSERT_NE(clash, nullptr);
    ASSERT_EQ(clash->size(), 1U);
    EXPECT_EQ(*clash->items[0].message, Vantric::Engine::XCGExternNameClash2("DW_t"));
    EXPECT_EQ(clash->items[0].helpKey, "");
    // The clash stops the registration: the second model is not marked registered.
    EXPECT_EQ(registrations().size(), 1U);
    EXPECT_EQ(compiled().getRegisteredMdlRefInfos(), std::set<std::string>{"childA"});
}

TEST_F(RegExportedMdlInfoTest, AModelRegisteredTwiceRegistersOrdinaryEntriesOnceAndDataStoresTwice)
{
    // The data-store path has five fields split at the bars. "a|b|0.5|0.1|e" gives the strings a
    // and b, period 0.5, offset 0.1 and the string e, and the engine call receives e ahead of the
    // rate.
    InfoSet child("child", {entry("fcn", MDL_INFO_FUNCTION, "child/f", 2), entry("ds", MDL_INFO_GLOBAL_DATA_STORE, "a|b|0.5|0.1|e"),
                            entry("DW_t", MDL_INFO_DWORK_TYPE)});
    // Changing the entry after construction works because the set points at this vector's
    // elements.
    child.entries[0].isAlias = true;
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    // By now "child" is marked as registered, so its function and type name are passed over.
    // Without that, "DW_t" would clash with the model's own first registration.
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);

    // The function entry once, as given; the DWork type name once, and no clash the second time.
    ASSERT_EQ(registrations().size(), 2U);
    EXPECT_EQ(registrations()[0].identifier, "fcn");
    EXPECT_EQ(registrations()[0].type, MDL_INFO_FUNCTION);
    EXPECT_TRUE(registrations()[0].isAlias);
    EXPECT_EQ(registrations()[0].port, 2);
    EXPECT_EQ(registrations()[0].path, "child/f");
    EXPECT_EQ(registrations()[1].type, MDL_INFO_DATA_TYPE);

    const auto calls = dataStoreCalls();
    // One call for each of the two registrations: unlike the other entries, a data store is passed
    // to the engine even when the model is already registered.
    ASSERT_EQ(calls.size(), 2U);
    for (const vntest::RecordedCall* call : calls) {
        EXPECT_EQ(call->arg<const void*>(0), &compiled());
        EXPECT_EQ(call->arg<const VNBlock*>(1), &block);
        EXPECT_EQ(call->arg<std::string>(2), "ds");
        EXPECT_EQ(call->arg<std::string>(3), "a");
        EXPECT_EQ(call->arg<std::string>(4), "b");
        EXPECT_EQ(call->arg<std::string>(5), "e");
        EXPECT_EQ(call->arg<Rate>(6).period, 0.5);
        EXPECT_EQ(call->arg<Rate>(6).offset, 0.1);
        EXPECT_EQ(call->arg<int>(7), 1);
    }
    EXPECT_TRUE(target.getWritesToGlobalDataStoresFlag());
    EXPECT_EQ(compiled().getRegisteredMdlRefInfos(), std::set<std::string>{"child"});
}

TEST_F(RegExportedMdlInfoTest, AnInfiniteRateWithEmptyFieldsIsPassedAsItReads)
{
    // An empty field still counts as a field, so the path keeps its five parts: a, an empty
    // string, an infinite period, offset 0 and a last empty string.
    InfoSet child("child", {entry("ds", MDL_INFO_GLOBAL_DATA_STORE, "a||rtInf|0|")});
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    const auto calls = dataStoreCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0]->arg<std::string>(3), "a");
    EXPECT_EQ(calls[0]->arg<std::string>(4), "");
    EXPECT_EQ(calls[0]->arg<std::string>(5), "");
    EXPECT_EQ(calls[0]->arg<Rate>(6).period, std::numeric_limits<double>::infinity());
    EXPECT_EQ(calls[0]->arg<Rate>(6).offset, 0.0);
    EXPECT_EQ(calls[0]->arg<Rate>(6).rateType, vnexec::execspec::rate::getRateType(std::numeric_limits<double>::infinity(), 0.0));
}

TEST_F(RegExportedMdlInfoTest, DescendantExportFunctionRatesComeFirstAndAnExportFunctionModelIsInherited)
{
    // Rates held in this map under the store's identifier each produce their own call before the
    // one for the path's rate: 0.1, then 0.2 with offset 0.05, then 1 from the path, three in all.
    target.globalDSMRateMap["ds"] = {Rate(0.1, 0.0), Rate(0.2, 0.05)};
    InfoSet child("child", {entry("ds", MDL_INFO_GLOBAL_DATA_STORE, "a|b|1|0|e")});
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    auto calls = dataStoreCalls();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0]->arg<Rate>(6).period, 0.1);
    EXPECT_EQ(calls[1]->arg<Rate>(6).period, 0.2);
    EXPECT_EQ(calls[1]->arg<Rate>(6).offset, 0.05);
    EXPECT_EQ(calls[2]->arg<Rate>(6).period, 1.0);

    // An export-function model accesses the store at the inherited rate alone.
    ctx.engine.rec.clearCalls();
    // The map still holds its two rates and the path still says 1, yet with this answer one call
    // at (-1, 0) replaces all three.
    target.rec.answer("getIsExportFcnDiagram", true);
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    calls = dataStoreCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0]->arg<Rate>(6).period, -1.0);
    EXPECT_EQ(calls[0]->arg<Rate>(6).offset, 0.0);
    EXPECT_EQ(calls[0]->arg<Rate>(6).rateType, vnexec::execspec::rate::getRateType(-1.0, 0.0));
}

TEST_F(RegExportedMdlInfoTest, ARegistrationDiagnosticEndsTheOperation)
{
    // The data store stands before the function in the set below, so an empty registration list
    // shows that the loop stops at the first diagnostic. The model is not marked as registered
    // either, which leaves a later attempt free to register its entries.
    ctx.engine.rec.failWith("registerGlobalDataStoreAccess", Vantric::General::InternalError("refused"));
    InfoSet child("child", {entry("ds", MDL_INFO_GLOBAL_DATA_STORE, "a|b|1|0|e"), entry("fcn", MDL_INFO_FUNCTION)});
    std::unique_ptr<vnsvDiagnosticImpl> refused(target.regExportedMdlInfo(child.set));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(*refused->items[0].message, Vantric::General::InternalError("refused"));
    EXPECT_TRUE(registrations().empty());
    EXPECT_TRUE(compiled().getRegisteredMdlRefInfos().empty());

    // An entry the parameter engine refuses (no identifier) and a data-store path of the wrong form
    // come back as diagnostics too.
    ctx.engine.rec.clearScripts();
    InfoSet nameless("nameless", {entry(nullptr, MDL_INFO_MACRO)});
    std::unique_ptr<vnsvDiagnosticImpl> noName(target.regExportedMdlInfo(nameless.set));
    ASSERT_NE(noName, nullptr);
    EXPECT_EQ(noName->items[0].message->getName(), "Vantric:General:InternalError");
    // Two fields where five are needed. The diagnostic quotes the path, so the faulty entry can be
    // found.
    InfoSet badPath("bad", {entry("ds", MDL_INFO_GLOBAL_DATA_STORE, "a|b")});
    std::unique_ptr<vnsvDiagnosticImpl> malformed(target.regExportedMdlInfo(badPath.set));
    ASSERT_NE(malformed, nullptr);
    EXPECT_NE(malformed->items[0].text().find(u"a|b"), std::u16string::npos);
}

TEST_F(RegExportedMdlInfoTest, TheModelNameListGrowsAtItsFrontForAModelReferenceTarget)
{
    // Without entries, the calls can affect nothing but the bookkeeping of model names.
    InfoSet child("child", {});
    InfoSet other("other", {});
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    EXPECT_TRUE(compiled().getMdlRefModelNameList().empty());

    compiled().setBuildMode(1);
    b.diagram().setModelRefTargetKind(1);
    b.diagram().setModelRefTargetSubKind(1);
    // "child" was already registered by the call above, yet it enters the list now, so the list
    // does not depend on the registered set. Adding "other" in front then gives other, child.
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    EXPECT_EQ(target.regExportedMdlInfo(other.set), nullptr);
    EXPECT_EQ(compiled().getMdlRefModelNameList(), (std::deque<std::string>{"other", "child"}));
    b.diagram().setModelRefTargetSubKind(2);
    EXPECT_EQ(target.regExportedMdlInfo(child.set), nullptr);
    EXPECT_EQ(compiled().getMdlRefModelNameList().size(), 2U);
}

// With build information the sets come from the parent's code-target information: every submodel
// of the named model, then the model itself; the given set's own entries are not used.
class RegExportedFromBinfoTest : public RegExportedMdlInfoTest {
protected:
    // The base constructor has already attached the compiled diagram that this body configures.
    // The record describes two models: "child", which lists "sub" as its submodel and exports a
    // type name, and "sub", which has no submodels and exports a function.
    RegExportedFromBinfoTest()
    {
        using namespace mrtest::xcg;
        compiled().setBuildMode(1);
        vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
        dxArray* parentModel = model("child");
        set(parentModel, "mdlRefsAll", strings({"sub"}));
        set(parentModel, "mdlInfos", cell({infoStruct("rtDW_t", "DWorkType")}));
        dxArray* sub = model("sub");
        set(sub, "mdlInfos", cell({infoStruct("subFcn", "Function")}));
        set(sub, "mdlRefsAll", cell({}));
        record = cell({parentModel, sub});
        VnModelRefXCGTgtInfo::getOrCreate(compiled()).importModelRefXCGTgtInfo(record, &b.diagram());
    }
    // The record is kept for the whole test and released here.
    ~RegExportedFromBinfoTest() override { dxDestroyArray(record); }
    // Builds one entry in the form the import reads: the class is text, and port and alias are
    // numeric doubles. "Function" is later registered as MDL_INFO_FUNCTION, and "DWorkType" ends
    // up as a data-type name.
    static dxArray* infoStruct(const char* id, const char* className)
    {
        using namespace mrtest::xcg;
        dxArray* info = newStruct();
        set(info, "Id", dxCreateString(id));
        set(info, "Class", dxCreateString(className));
        set(info, "Path", dxCreateString(""));
        set(info, "Port", dxCreateDoubleScalar(0.0));
        set(info, "Alias", dxCreateDoubleScalar(0.0));
        return info;
    }

    dxArray* record = nullptr;
};

TEST_F(RegExportedFromBinfoTest, TheSubmodelsComeFirstThenTheModel)
{
    // The name "child" selects the imported record. The entry is there to prove by its absence
    // that the given set's contents are not read.
    InfoSet given("child", {entry("ignored", MDL_INFO_FUNCTION)});
    EXPECT_EQ(target.regExportedMdlInfo(given.set), nullptr);
    ASSERT_EQ(registrations().size(), 2U);
    EXPECT_EQ(registrations()[0].identifier, "subFcn");
    EXPECT_EQ(registrations()[0].type, MDL_INFO_FUNCTION);
    EXPECT_EQ(registrations()[1].identifier, "rtDW_t");
    EXPECT_EQ(registrations()[1].type, MDL_INFO_DATA_TYPE);
    // The submodel is marked along with its parent, although the call named "child" alone.
    EXPECT_EQ(compiled().getRegisteredMdlRefInfos(), (std::set<std::string>{"child", "sub"}));
}

TEST_F(RegExportedFromBinfoTest, ABlockInItsOwnConcurrentTaskUsesTheGivenSet)
{
    // The concurrent-task setting, the edit flag and the accelerated mode are all set before the
    // call, which then registers "given" in place of the imported entries.
    BDConfigSetInfo::getSolverComponent(b.diagram()).concurrentTasks = true;
    b.diagram().getEditParams().flagByte = 0x4;
    ASSERT_EQ(set_model_blk_sim_mode(&block, mdlref::MDLREF_ACCEL), nullptr);
    InfoSet given("child", {entry("given", MDL_INFO_FUNCTION)});
    EXPECT_EQ(target.regExportedMdlInfo(given.set), nullptr);
    ASSERT_EQ(registrations().size(), 1U);
    EXPECT_EQ(registrations()[0].identifier, "given");

    // When the engine says the block generates code with its parent, the build information counts.
    ctx.engine.rec.answer("modelBlockUsesConcurrentTaskCode", true);
    // The first call marked "child" as registered, which would make its ordinary entries be
    // skipped. Once cleared, the second call adds subFcn and rtDW_t after "given", making three.
    compiled().getRegisteredMdlRefInfos().clear();
    EXPECT_EQ(target.regExportedMdlInfo(given.set), nullptr);
    ASSERT_EQ(registrations().size(), 3U);
    EXPECT_EQ(registrations()[1].identifier, "subFcn");
}

} // namespace
