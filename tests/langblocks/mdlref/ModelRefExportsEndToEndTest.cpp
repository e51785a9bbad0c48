// A parent with two model blocks compiles for code generation: the engine imports the code-target
// record of the two referenced models (one exports a DWork data type and a global data store), and
// each block's concrete target registers what its model exports, sets up the globals and registers
// the child's hierarchy, as the engine calls them. The parameter engine's registrations, the
// engine's data-store calls and the parent's merged hierarchy are read back.

#include "langblocks/mdlref/ModelHierarchyChecks.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/PreEvalCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "messages/Vantric/Engine.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mrtest::xcg;

dxArray* info(const char* id, const char* className, const char* path)
{
    dxArray* s = newStruct();
    set(s, "Id", dxCreateString(id));
    set(s, "Class", dxCreateString(className));
    set(s, "Path", dxCreateString(path));
    set(s, "Port", dxCreateDoubleScalar(-1.0));
    set(s, "Alias", dxCreateDoubleScalar(0.0));
    return s;
}

struct PreEval : PreEvalCompTgt {
    using PreEvalCompTgt::PreEvalCompTgt;
    void preEvalOperation1() override {}
    void preEvalOperation2() override {}
    void preEvalOperation3() override {}
    void preEvalOperation4() override {}
};

TEST(ModelRefExportsEndToEndTest, TwoReferencedModelsRegisterTheirExportsAndHierarchies)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::scriptCompTgts(ctx.engine);
    vndd::clearDictionaries();
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto modelBlock = [&](const char16_t* name, const char16_t* model) -> ModelRefBlock& {
        ModelRefBlock& m = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                       ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                                   name);
        m.setGrParamValue(mdlref::prm::ModelName, model);
        auto* preEval = new PreEval(&m);
        m.setPreEvalCompTgt(preEval, [](PreEvalCompTgt* t) { delete t; });
        preEval->setModelRefInfoFromXML(u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"\"/>");
        return m;
    };
    ModelRefBlock& ctrlBlock = modelBlock(u"Ctrl", u"ctrl");
    ModelRefBlock& plantBlock = modelBlock(u"Plant", u"plant");

    // A code-generating compile of the parent with the record of both referenced models.
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    VNCompBD& compiled = *b.diagram().getCompBD();
    compiled.setBuildMode(1);
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
    dxArray* ctrl = model("ctrl");
    set(ctrl, "mdlInfos", cell({info("ctrl_DW_t", "DWorkType", ""), info("gds", "GlobalDataStore", "top/DSM|gds|0.01|0|sig"),
                                info("ctrl_step", "Function", "ctrl")}));
    set(ctrl, "mdlRefsAll", cell({}));
    set(ctrl, "globalVars", cell({withIdentifier("gain")}));
    dxArray* plant = model("plant");
    set(plant, "mdlInfos", cell({info("plant_step", "Function", "plant")}));
    set(plant, "mdlRefsAll", cell({}));
    dxArray* record = cell({ctrl, plant});
    VnModelRefXCGTgtInfo::getOrCreate(compiled).importModelRefXCGTgtInfo(record, &b.diagram());
    dxDestroyArray(record);

    // The summaries of the two children, as the engine made them when it compiled them.
    mdlref::ModelHierarchyChecks ctrlChecks("ctrl");
    ctrlChecks.addRecordToChildMdls("filter", "ctrl:filter", true, false, nullptr);
    mdlref::ModelHierarchyChecks plantChecks("plant");
    plantChecks.addRecordToChildMdls("sensor", "plant:sensor", false, true, nullptr);

    // Per block, in the engine's order.
    const std::vector<std::pair<ModelRefBlock*, const mdlref::ModelHierarchyChecks*>> blocks{
        {&ctrlBlock, &ctrlChecks}, {&plantBlock, &plantChecks}};
    for (const auto& [block, checks] : blocks) {
        ASSERT_EQ(block->createCompTgt(&b.diagram()), nullptr);
        vnMdlRefCompTgt* target = block->getCompTgt();
        EXPECT_EQ(target->setupGlobalParamsAndVarsFromBinfo(), nullptr);
        EXPECT_EQ(block->registerIdentifierFromReferencedModel(block == &ctrlBlock ? "ctrl" : "plant"), nullptr);
        EXPECT_EQ(target->checkAndRegChildModel(*checks), nullptr);
    }

    // The parameter engine got the DWork data-type name as a data type and the functions as given.
    const auto& registrations = compiled.getMdlInfoMaps().registrations;
    ASSERT_EQ(registrations.size(), 3U);
    EXPECT_EQ(registrations[0].identifier, "ctrl_DW_t");
    EXPECT_EQ(registrations[0].type, MDL_INFO_DATA_TYPE);
    EXPECT_EQ(registrations[1].identifier, "ctrl_step");
    EXPECT_EQ(registrations[1].type, MDL_INFO_FUNCTION);
    EXPECT_EQ(registrations[2].identifier, "plant_step");
    EXPECT_EQ(compiled.getRegisteredMdlRefInfos(), (std::set<std::string>{"ctrl", "plant"}));
    EXPECT_STREQ(ctrlBlock.getCompTgt()->getMdlrefDWorkTypeName(), "ctrl_DW_t");
    EXPECT_TRUE(ctrlBlock.getCompTgt()->getWritesToGlobalDataStoresFlag());
    EXPECT_FALSE(plantBlock.getCompTgt()->getWritesToGlobalDataStoresFlag());
    EXPECT_EQ(ctrlBlock.getCompTgt()->getPrmIntf()->getGlobalVarList(), std::set<std::string>{"gain"});

    const vntest::RecordedCall* access = ctx.engine.rec.last("registerGlobalDataStoreAccess");
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(ctx.engine.rec.count("registerGlobalDataStoreAccess"), 1U);
    EXPECT_EQ(access->arg<const VNBlock*>(1), &ctrlBlock);
    EXPECT_EQ(access->arg<std::string>(2), "gds");
    EXPECT_EQ(access->arg<std::string>(3), "top/DSM");
    EXPECT_EQ(access->arg<vnexec::execspec::rate::RateSpec>(6).period, 0.01);

    // The parent's hierarchy holds both grandchildren, reached through the blocks.
    const auto* merged =
        static_cast<const mdlref::ModelHierarchyChecks*>(compiled.getPluginData(mdlref::ModelHierarchyChecksID));
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->getHasSingleInstanceModel());
    EXPECT_TRUE(merged->hasAccelReference("sensor"));
    EXPECT_TRUE(ctrlBlock.getCompTgt()->getIsSingleInstanceFlag());
    EXPECT_FALSE(plantBlock.getCompTgt()->getIsSingleInstanceFlag());
    vns::writer::blockDiagram writer;
    merged->writeRecordsToXCGFile(writer);
    EXPECT_EQ(writer.lines(), (std::vector<std::string>{
                                  "ChildMdls {", "NumChildMdls 2",                                                //
                                  "ChildMdl {", "MdlName \"filter\"", "RefPath \"top:ctrl:filter\"", "IsSingleInst 1", "}", //
                                  "ChildMdl {", "MdlName \"sensor\"", "RefPath \"top:plant:sensor\"", "IsSingleInst 0", "}", //
                                  "}"}));

    // A third block referencing "ctrl" again registers nothing twice, and a model that exports the
    // same DWork data-type name as "ctrl" clashes.
    ModelRefBlock& again = modelBlock(u"Again", u"ctrl");
    ASSERT_EQ(again.createCompTgt(&b.diagram()), nullptr);
    EXPECT_EQ(again.registerIdentifierFromReferencedModel("ctrl"), nullptr);
    EXPECT_EQ(registrations.size(), 3U);
    EXPECT_EQ(ctx.engine.rec.count("registerGlobalDataStoreAccess"), 2U);

    RegMdlInfo clashing;
    clashing.identifier = "ctrl_DW_t";
    clashing.type = MDL_INFO_DWORK_TYPE;
    std::string otherName = "other";
    ModelRefMdlInfoSet other;
    other.mdlName = otherName.data();
    other.mdlInfos = &clashing;
    other.numMdlInfos = 1;
    compiled.setBuildMode(0); // the given set itself
    std::unique_ptr<vnsvDiagnosticImpl> clash(again.getCompTgt()->regExportedMdlInfo(other));
    ASSERT_NE(clash, nullptr);
    EXPECT_EQ(*clash->items[0].message, Vantric::Engine::XCGExternNameClash2("ctrl_DW_t"));
}

} // namespace
