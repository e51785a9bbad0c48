// The model block's parameter evaluation and refresh: the evaluated-parameter cache, the model-name
// check, the simulation modes a (protected) model allows, the engine's stored-value update and the
// order of a refresh, with its guard against refreshing itself.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;

std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

using mrtest::offeredModes;

class ModelRefEvalRefreshTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({folder.path()});
        vnsv::clearRecordedWarnings();
    }
    void TearDown() override
    {
        vnsFileNameUtils::setSearchPath(mPreviousPath);
        vnsv::clearRecordedWarnings();
    }

    ModelRefBlock& model(const std::u16string& name, const std::u16string& references)
    {
        ModelRefBlock& m = b.adopt(newBlock(&b.blockContext()), name);
        SetModelRefNameDialog(&m, references);
        return m;
    }
    void touch(const char* file) { std::ofstream(folder / file) << "x"; }

    std::vector<std::string> engineOps(std::initializer_list<const char*> wanted) const
    {
        std::vector<std::string> out;
        for (const std::string& op : ctx.engine.rec.ops()) {
            for (const char* w : wanted) {
                if (op == w) {
                    out.push_back(op);
                }
            }
        }
        return out;
    }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder folder;

private:
    std::vector<std::filesystem::path> mPreviousPath;
};

TEST_F(ModelRefEvalRefreshTest, AnOrdinaryModelOffersEveryModeAndKeepsTheModeSelectable)
{
    touch("child.mdl");
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrParamEnabled(prm::SimulationMode, false);
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForRefresh);
    ASSERT_NE(m.getCachedEvalPrm(), nullptr);
    EXPECT_FALSE(m.getCachedEvalPrm()->isProtected());
    EXPECT_EQ(offeredModes(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(m.getGrParamEnabled(prm::SimulationMode));
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"child");
    m.DestroyDlgPrmCache();
    EXPECT_EQ(m.getCachedEvalPrm(), nullptr);
}

// An empty package file cannot be read: the block falls back to Accelerator mode alone, its code
// interface to the model-reference one, and the user is told why.
TEST_F(ModelRefEvalRefreshTest, AnUnreadableProtectedPackageOffersAcceleratorAloneAndSaysWhy)
{
    touch("prot.vnxp");
    ModelRefBlock& m = model(u"P", u"prot");
    m.setGrEnumParamValue(prm::SimulationMode, mdlref::MDLREF_NORMAL);
    m.setGrEnumParamValue(prm::CodeInterface, mdlref::MDLREF_CODE_INTERFACE_MDLREF);
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForRefresh);

    ASSERT_TRUE(m.getCachedEvalPrm()->isProtected());
    EXPECT_EQ(offeredModes(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(get_model_blk_sim_mode(&m), mdlref::MDLREF_ACCEL);
    EXPECT_EQ(get_model_blk_code_interface(&m), mdlref::MDLREF_CODE_INTERFACE_MDLREF);
    EXPECT_FALSE(m.getGrParamEnabled(prm::CodeInterface));
    EXPECT_TRUE(m.getGrParamEnabled(prm::SimulationMode));

    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].items.front().identifier(), "Vantric:protectedModel:ProtectedModelPackageUnreadable");
    const lbtest::Message told = lbtest::messageOf(*warnings[0].items.front().message);
    ASSERT_EQ(told.args.size(), 3U);
    EXPECT_EQ(told.args[0], "model/P");
    EXPECT_NE(told.args[1].find("prot.vnxp"), std::string::npos);
    // the read failure's text: the reader's damaged-package message, which names the file
    EXPECT_NE(told.args[2].find("prot.vnxp"), std::string::npos) << told.args[2];

    // The queries of the package give no for a package that cannot be read.
    EXPECT_FALSE(m.isProtectedModelFromPreviousRelease());
    EXPECT_FALSE(m.isProtectedModelFrom16_2OrLater());
    m.DestroyDlgPrmCache();

    // An ordinary model afterwards offers every mode again (the table is shared by all blocks).
    touch("child.mdl");
    ModelRefBlock& plain = model(u"M", u"child");
    plain.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForRefresh);
    EXPECT_EQ(offeredModes(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ModelRefEvalRefreshTest, AVariantBlockOfAProtectedModelIsFixedToAccelerator)
{
    touch("prot.vnxp");
    ModelRefBlock& m = model(u"P", u"prot");
    m.setGrBooleanParamValue(prm::Variant, true);
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForRefresh);
    EXPECT_EQ(get_model_blk_sim_mode(&m), mdlref::MDLREF_ACCEL);
    EXPECT_FALSE(m.getGrParamEnabled(prm::SimulationMode));
    EXPECT_TRUE(vnsv::recordedWarnings().empty()); // no package is read
}

TEST_F(ModelRefEvalRefreshTest, TheDefaultNameInALibraryOnlyReplacesTheCacheOnRefresh)
{
    b.diagram().setLibrary(true);
    ModelRefBlock& m = b.adopt(newBlock(&b.blockContext()), u"Lib");
    m.setGrParamValue(prm::CopyOfModelName, u"before");
    for (const auto type : {mdlref::EvalForRefresh, mdlref::EvalForRefreshNoReconnect}) {
        ctx.engine.rec.clearCalls();
        m.CheckPrmsAndCreateDlgPrmCache(type);
        EXPECT_NE(m.getCachedEvalPrm(), nullptr);
        m.UpdateStoredPrmValues(type);
        EXPECT_EQ(ctx.engine.rec.count("evalBlockOfUncompiledDiagram"), 0U) << type;
        EXPECT_EQ(ctx.engine.rec.count("updateModelBlockStoredValues"), 0U) << type;
    }
    // Another evaluation type runs the checks.
    ctx.engine.rec.clearCalls();
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine);
    m.UpdateStoredPrmValues(mdlref::EvalForEngine);
    EXPECT_EQ(ctx.engine.rec.count("evalBlockOfUncompiledDiagram"), 1U);
    EXPECT_EQ(ctx.engine.rec.count("updateModelBlockStoredValues"), 1U);
}

TEST_F(ModelRefEvalRefreshTest, EvalForCopyCopiesTheTypedNameBeforeItIsChecked)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrParamValue(prm::ModelNameDialog, u"1bad");
    const lbtest::Message refused = lbtest::raised([&] { m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForCopy); });
    EXPECT_EQ(refused.id, "Vantric:modelReference:InvalidModelrefName");
    EXPECT_EQ(m.getGrParamUValue(prm::CopyOfModelName, false), u"1bad");
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"child"); // the refused name is not stored
}

TEST_F(ModelRefEvalRefreshTest, TheUncompiledDiagramHookFailsOnlyAStrictEvaluation)
{
    ModelRefBlock& m = model(u"M", u"child");
    ctx.engine.rec.failWith("evalBlockOfUncompiledDiagram", Vantric::General::InternalError("hook"));
    EXPECT_EQ(lbtest::raised([&] { m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine); }).id, "");
    EXPECT_EQ(lbtest::raised([&] { m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalStrict); }).id,
              "Vantric:General:InternalError");
    // A compiled diagram is not asked.
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ctx.engine.rec.clearCalls();
    EXPECT_EQ(lbtest::raised([&] { m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalStrict); }).id, "");
    EXPECT_EQ(ctx.engine.rec.count("evalBlockOfUncompiledDiagram"), 0U);
}

TEST_F(ModelRefEvalRefreshTest, ALinkedDiagramEvaluatesTheReplacementOfAFunctionCallModelBlock)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrParamValue(prm::TriggerPortTriggerType, "function-call");
    m.setGrParamValue(prm::ParameterArgumentValues, u"1,2");
    ModelRefBlock& replacement = model(u"R", u"child");
    ctx.engine.rec.answer<VNBlock*>("getModelBlockReplacement", &replacement);
    b.diagram().setLinked(true);
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine);
    EXPECT_EQ(replacement.getGrParamUValue(prm::ParameterArgumentValues, false), u"1,2");
    ASSERT_NE(ctx.engine.rec.last("evalBlockParams"), nullptr);
    EXPECT_EQ(ctx.engine.rec.last("evalBlockParams")->args, (std::vector<std::string>{"R", "true"}));

    // While the diagram simulates nothing of this runs.
    ctx.engine.rec.clearCalls();
    b.diagram().setSimulationStatus(3);
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine);
    EXPECT_EQ(ctx.engine.rec.count("getModelBlockReplacement"), 0U);
}

TEST_F(ModelRefEvalRefreshTest, ARefreshRunsItsStepsInOrderAndEndsWithoutCache)
{
    touch("child.mdl");
    ModelRefBlock& m = model(u"M", u"child");
    b.diagram().setFunctionConnectorsOn(true);
    m.Refresh();
    EXPECT_EQ(ctx.graphical.rec.count("updateBlockDisplay"), 1U);
    EXPECT_EQ(engineOps({"evalBlockOfUncompiledDiagram", "updateModelBlockStoredValues", "setBlockAttributesString",
                         "connectGraphicalFunctions", "notifyModelBlockRefreshed", "updateBlockFromEngineObject"}),
              (std::vector<std::string>{"evalBlockOfUncompiledDiagram", "updateModelBlockStoredValues",
                                        "setBlockAttributesString", "connectGraphicalFunctions",
                                        "notifyModelBlockRefreshed", "updateBlockFromEngineObject"}));
    const vntest::RecordedCall* stored = ctx.engine.rec.last("updateModelBlockStoredValues");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->args[2], std::to_string(mdlref::EvalForRefresh));
    EXPECT_EQ(stored->args[3], "false");
    EXPECT_NE(stored->args[4].find("child.mdl"), std::string::npos);
    EXPECT_EQ(m.getCachedEvalPrm(), nullptr);
    EXPECT_FALSE(m.getRefreshInProgress());

    // Without reconnection the graph's functions stay as they are.
    ctx.engine.rec.clearCalls();
    m.Refresh(mdlref::EvalForRefreshNoReconnect);
    EXPECT_EQ(ctx.engine.rec.count("connectGraphicalFunctions"), 0U);
    EXPECT_EQ(ctx.engine.rec.count("notifyModelBlockRefreshed"), 1U);

    // A diagram that allows no refresh of model blocks gets none, and hears nothing.
    ctx.engine.rec.clearCalls();
    b.diagram().setRefreshOfModelBlocksAllowed(false);
    m.Refresh(mdlref::EvalForRefresh);
    EXPECT_TRUE(ctx.engine.rec.calls().empty());
}

TEST_F(ModelRefEvalRefreshTest, TheFunctionCatalogUpdateReconnectsOnlyForAPlainRefresh)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.UpdateFunctionCatalog(mdlref::EvalForRefreshNoReconnect);
    EXPECT_EQ(ctx.engine.rec.count("connectGraphicalFunctions"), 0U);
    m.UpdateFunctionCatalog(mdlref::EvalForRefresh); // whether or not function connectors are on
    ASSERT_EQ(ctx.engine.rec.count("connectGraphicalFunctions"), 1U);
    EXPECT_EQ(ctx.engine.rec.last("connectGraphicalFunctions")->args[1], "true");
}

TEST_F(ModelRefEvalRefreshTest, AFailedRefreshLeavesNoCacheAndNoMark)
{
    ModelRefBlock& m = model(u"M", u"child");
    ctx.engine.rec.throwOn("notifyModelBlockRefreshed", Vantric::General::InternalError("engine"));
    EXPECT_EQ(lbtest::raised([&] { m.Refresh(mdlref::EvalForRefresh); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(m.getCachedEvalPrm(), nullptr);
    EXPECT_FALSE(m.getRefreshInProgress());
}

struct NestedCase {
    int parameterTestPoint;
    std::size_t storedValueUpdates; // the outer refresh's, and the inner one's when it runs
};

class ModelRefNestedRefreshTest : public ModelRefEvalRefreshTest,
                                  public ::testing::WithParamInterface<NestedCase> {};

TEST_P(ModelRefNestedRefreshTest, ARefreshFromWithinItselfRunsOnlyWhileTheSwitchIsOff)
{
    const NestedCase c = GetParam();
    vnfeature::ScopedValue testPoint(*VNFEAT_ParameterTestPoint, c.parameterTestPoint);
    ModelRefBlock& m = model(u"M", u"child");
    std::vector<bool> markedAfterInner;
    ctx.engine.rec.answerOnceWith("notifyModelBlockRefreshed", [&](const vntest::RecordedCall&) {
        m.Refresh(mdlref::EvalForRefresh);
        markedAfterInner.push_back(m.getRefreshInProgress());
    });
    m.Refresh(mdlref::EvalForRefresh);
    EXPECT_EQ(ctx.engine.rec.count("updateModelBlockStoredValues"), c.storedValueUpdates);
    // The outer refresh is still marked after the inner one, whatever the switch.
    EXPECT_EQ(markedAfterInner, std::vector<bool>{true});
    EXPECT_FALSE(m.getRefreshInProgress());
}

INSTANTIATE_TEST_SUITE_P(Switch, ModelRefNestedRefreshTest,
                         ::testing::Values(NestedCase{1, 1U}, NestedCase{0, 2U}));

TEST_F(ModelRefEvalRefreshTest, AProtectedModelTypedWithoutExtensionWhileItsNameIsLoadedWarnsOrFails)
{
    touch("prot.vnxp");
    vntest::DiagramBuilder loaded(u"prot"); // a diagram of that name, not from a file
    ModelRefBlock& m = model(u"P", u"prot");

    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine);
    ASSERT_TRUE(m.getCachedEvalPrm()->isProtected());
    vnsv::clearRecordedWarnings();
    m.UpdateStoredPrmValues(mdlref::EvalForEngine);
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].items.front().identifier(), "Vantric:protectedModel:protectedModelNoExtensionButLoadedError");

    // During a simulation it is an error.
    b.diagram().setSimulationStatus(3);
    EXPECT_EQ(lbtest::raised([&] { m.UpdateStoredPrmValues(mdlref::EvalForEngine); }).id,
              "Vantric:protectedModel:protectedModelNoExtensionButLoadedError");

    // Typed with its extension, or while a protected model is being built, nothing is said.
    b.diagram().setSimulationStatus(0);
    vnsv::clearRecordedWarnings();
    SetModelRefNameDialog(&m, u"prot.vnxp");
    EXPECT_EQ(m.checkForProtectedModelNoExtensionWithLoadedModel(vnsvString(u"prot.vnxp")), nullptr);
    SetModelRefNameDialog(&m, u"prot");
    const int creator = 0;
    b.diagram().setXCGProtectedModelCreator(&creator);
    m.UpdateStoredPrmValues(mdlref::EvalForEngine);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(ModelRefEvalRefreshTest, StoredValuesAreLeftAloneWhileTheDiagramExecutes)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.CheckPrmsAndCreateDlgPrmCache(mdlref::EvalForEngine);
    b.diagram().setExecuting(true);
    m.UpdateStoredPrmValues(mdlref::EvalForEngine);
    EXPECT_EQ(ctx.engine.rec.count("updateModelBlockStoredValues"), 0U);
    // Without an evaluation there is nothing to store: an internal error, not a crash.
    m.DestroyDlgPrmCache();
    EXPECT_EQ(lbtest::raised([&] { m.UpdateStoredPrmValues(mdlref::EvalForEngine); }).id,
              "Vantric:General:InternalError");
}

} // namespace
