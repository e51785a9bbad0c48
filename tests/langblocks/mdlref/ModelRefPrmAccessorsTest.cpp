// The model block's exported accessors: the model name and file, the simulation mode and code
// interface under the protected-model rules, the processor-in-the-loop store and the variant
// control.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// The static_cast is unchecked, so this relies on CreateDefaultBlock making a ModelRefBlock. The
// caller owns the result: model() passes it on to a diagram, while the processor-in-the-loop test
// keeps one outside every diagram.
std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// Takes ownership of the diagnostic and frees it on return, so a caller must not use the pointer
// again. Null, meaning success, and a diagnostic without items both give an empty string, so a
// test that expects an identifier fails on the comparison instead of crashing.
std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? std::string() : owned->items.front().identifier();
}

// Each test sees a search path holding just its own temporary folder, so a model file is found
// only if the test made it with touch().
class ModelRefPrmAccessorsTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The search path outlives a single test, so the old one is kept here for TearDown to put
        // back.
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({folder.path()});
        // Warnings left by earlier tests would otherwise upset the exact count checked in the
        // protected-model test.
        vnsv::clearRecordedWarnings();
    }
    void TearDown() override { vnsFileNameUtils::setSearchPath(mPreviousPath); }

    // The host b takes the block over and the reference stays usable for the test. Without a graph
    // the block lands at the root, which is why the block P is later reported as "model/P".
    ModelRefBlock& model(const std::u16string& name, vnGraph* graph = nullptr)
    {
        return b.adopt(newBlock(&b.blockContext()), name, graph);
    }
    // One character is enough for a lookup by name, but it is no readable package. The
    // protected-model test depends on that read failing. The temporary stream closes at the end of
    // the statement, so the file is complete when the helper returns.
    void touch(const char* file) { std::ofstream(folder / file) << "x"; }
    // A block that referenced the protected model "prot" at its last refresh.
    ModelRefBlock& protectedModel()
    {
        touch("prot.vnxp");
        ModelRefBlock& m = model(u"P");
        SetModelRefNameDialog(&m, u"prot");
        // The flag is set directly because no refresh is run here.
        m.setGrParamValue(prm::ProtectedModelFromRefresh, "on");
        return m;
    }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder folder;

private:
    std::vector<std::filesystem::path> mPreviousPath;
};

TEST_F(ModelRefPrmAccessorsTest, TheTypedNameIsKeptAndTheModelNameStrippedOfBlanksAndExtension)
{
    ModelRefBlock& m = model(u"M");
    // A stamp built from the diagram differs from a default one, so the later comparison shows
    // that setting the name reset it.
    m.setModelMaskTimeStamp(ModelMaskTimeStamp(&b.diagram()));
    EXPECT_EQ(SetModelRefNameDialog(&m, u" a.mdl "), nullptr);
    EXPECT_EQ(GetModelRefNameDialog(&m).ustring(), u" a.mdl ");
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"a");
    EXPECT_EQ(m.getModelMaskTimeStamp(), ModelMaskTimeStamp());

    // The non-dialog setter replaces the typed text as well: " a.mdl " becomes "a", while the
    // model name was "a" already.
    EXPECT_EQ(SetModelRefName(&m, "a"), nullptr);
    EXPECT_EQ(GetModelRefNameDialog(&m).ustring(), u"a");
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"a");
}

TEST_F(ModelRefPrmAccessorsTest, TheModelFileIsRecomputedOnEveryRead)
{
    touch("child.mdl");
    ModelRefBlock& m = model(u"M");
    struct Case {
        std::u16string name;
        std::u16string file;
    };
    // One block goes through all the cases in this order, so a result kept from the case before
    // would show: "child" gives "child.mdl", and "../child" straight after it must give an empty
    // file. The placeholder text comes back unchanged although no such file exists.
    for (const Case& c : {Case{u"", u""}, Case{u"<Enter Model Name>", u"<Enter Model Name>"}, Case{u"missing", u""},
                          Case{u"child", u"child.mdl"}, Case{u"../child", u""}}) {
        SetModelRefNameDialog(&m, c.name);
        EXPECT_EQ(GetModelRefFile(&m), c.file);
        EXPECT_EQ(m.getGrParamUValue(prm::ModelFile, false), c.file);
    }
}

TEST_F(ModelRefPrmAccessorsTest, TheDispatcherFindsModelsAndProtectedPackagesOnTheSearchPathOnly)
{
    // "both" exists as a model and as a package, "sealed" only as a package. This separates the
    // choice between the two kinds from the plain lookup.
    touch("both.vnx");
    touch("both.mdlp");
    touch("sealed.vnxp");
    struct Case {
        const char* name;
        bool isProtected;
        const char* file; // in the folder; empty: none
    };
    // A bare "both" prefers the model, and " both.mdl " finds both.vnx too, since blanks and the
    // .mdl ending do not bind the search. Naming "both.mdlp" in full selects the package, and
    // "sealed" falls through to its package because no model has that name.
    for (const Case& c : {Case{"both", false, "both.vnx"}, Case{" both.mdl ", false, "both.vnx"},
                          Case{"both.mdlp", true, "both.mdlp"}, Case{"sealed", true, "sealed.vnxp"},
                          Case{"missing", false, ""}, Case{"../both", false, ""}, Case{"", false, ""}}) {
        const mdlref::ModelFileInformation info =
            mdlref::askDispatcherForModelFileInformation(vnsvString(fl::i18n::to_ustring(c.name)));
        EXPECT_EQ(info.isProtected, c.isProtected) << c.name;
        // The empty case is kept apart because joining an empty name to the folder would give the
        // folder's path, not an empty string.
        const std::u16string expected =
            *c.file == '\0' ? std::u16string() : fl::i18n::to_ustring((folder / c.file).string());
        EXPECT_EQ(info.modelFile.ustring(), expected) << c.name;
    }
    // The cast selects the overload that takes a block; a null block counts as not protected.
    EXPECT_FALSE(mdlref::askDispatcherForModelFileInformation(static_cast<const VNBlock*>(nullptr)).isProtected);
}

TEST_F(ModelRefPrmAccessorsTest, AProtectedModelWhosePackageCannotBeReadRunsOnlyAccelerated)
{
    ModelRefBlock& m = protectedModel();
    EXPECT_TRUE(mdlref::askDispatcherIfModelBlockIsProtected(&m));
    // Written straight to the parameter, past the checks of set_model_blk_sim_mode. Every refused
    // mode in the loop must leave the getter at accelerated.
    m.setGrEnumParamValue(prm::SimulationMode, 1);
    for (auto mode : {mdlref::MDLREF_NORMAL, mdlref::MDLREF_SIL, mdlref::MDLREF_PIL}) {
        EXPECT_EQ(identifierOf(set_model_blk_sim_mode(&m, mode)),
                  "Vantric:protectedModel:UnsupportedSimulationModeForThisProtectedModel")
            << mode;
        EXPECT_EQ(get_model_blk_sim_mode(&m), mdlref::MDLREF_ACCEL);
    }
    // The read failure was told, for SIL and PIL (Normal needs no package).
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 2U);
    // The cause is looked up in the last item of the warning, whereas identifierOf reads the first
    // item of a diagnostic.
    EXPECT_EQ(warnings[0].items.back().identifier(), "Vantric:protectedModel:protectedModelChangedOrCorruptedDetailed");
    EXPECT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_ACCEL), nullptr);

    // The code interface stays as it is: the package can vouch for neither.
    EXPECT_EQ(set_model_blk_code_interface(&m, mdlref::MDLREF_CODE_INTERFACE_MDLREF), nullptr);
    EXPECT_EQ(identifierOf(set_model_blk_code_interface(&m, mdlref::MDLREF_CODE_INTERFACE_TOP)),
              "Vantric:protectedModel:ProtectedModelNonMatchingCodeInterface");
    EXPECT_EQ(get_model_blk_code_interface(&m), mdlref::MDLREF_CODE_INTERFACE_MDLREF);
}

TEST_F(ModelRefPrmAccessorsTest, PilDataStaysForSilAndPilAndGoesForTheOtherModes)
{
    ModelRefBlock& m = model(u"M");
    ModelRefBlock& other = model(u"O");
    Owned data(dxCreateString("board"));
    // The test keeps ownership of data, so the same array can be stored again further down.
    ASSERT_EQ(set_PILData(&m, data.get()), nullptr);
    ASSERT_NE(get_PILData(&m), nullptr);
    EXPECT_NE(get_PILData(&m), data.get()); // a copy
    EXPECT_EQ(dxArrayToUString(get_PILData(&m)), u"board");
    // Entries belong to a single block: another block in the same diagram sees nothing of this
    // one.
    EXPECT_EQ(get_PILData(&other), nullptr);

    // The order matters: the data has to survive both SIL and PIL before the switch to Normal
    // shows that it is dropped.
    EXPECT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_SIL), nullptr);
    EXPECT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_PIL), nullptr);
    EXPECT_NE(get_PILData(&m), nullptr);
    EXPECT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_NORMAL), nullptr);
    EXPECT_EQ(get_PILData(&m), nullptr);

    // The switch to Normal emptied the store, so it is filled again; otherwise the accelerated
    // case would pass without testing anything.
    ASSERT_EQ(set_PILData(&m, data.get()), nullptr);
    EXPECT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_ACCEL), nullptr);
    EXPECT_EQ(get_PILData(&m), nullptr);

    // An empty array removes the entry and stores nothing.
    ASSERT_EQ(set_PILData(&m, data.get()), nullptr);
    Owned empty(dxCreateDoubleMatrix(0, 0));
    EXPECT_EQ(set_PILData(&m, empty.get()), nullptr);
    EXPECT_EQ(get_PILData(&m), nullptr);

    // A block in no diagram has no store.
    auto loose = newBlock(&b.blockContext());
    // The call reports success although nothing is kept, so a null result does not prove that the
    // data was stored.
    EXPECT_EQ(set_PILData(loose.get(), data.get()), nullptr);
    EXPECT_EQ(get_PILData(loose.get()), nullptr);
}

TEST_F(ModelRefPrmAccessorsTest, VariantControlIsStoredOnlyForAChoiceOfAVariantSubsystem)
{
    ModelRefBlock& atRoot = model(u"R");
    // Outside a variant subsystem the text is dropped without a diagnostic, and reading it back
    // gives an empty string.
    EXPECT_EQ(set_mdlref_variant_control(&atRoot, u" V == 1 ", 0), nullptr);
    EXPECT_EQ(get_mdlref_variant_control(&atRoot, 0), u"");

    auto plain = b.subsystem(u"Plain", 0, 0);
    ModelRefBlock& inPlain = model(u"InPlain", plain.graph);
    EXPECT_EQ(set_mdlref_variant_control(&inPlain, u"V == 1", 0), nullptr);
    EXPECT_EQ(get_mdlref_variant_control(&inPlain, 0), u"");

    auto variant = b.subsystem(u"Var", 0, 0);
    // This flag is the difference from the plain subsystem above, and it must be on before the
    // control is set.
    variant.block->setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    ModelRefBlock& choice = model(u"Choice", variant.graph);
    EXPECT_EQ(set_mdlref_variant_control(&choice, u" V == 1 ", 0), nullptr);
    EXPECT_EQ(get_mdlref_variant_control(&choice, 0), u"V == 1");
    ASSERT_NE(ctx.engine.rec.last("checkVariantControl"), nullptr);
    // The engine checks the text as typed, " V == 1 ", while the block stores it trimmed as "V ==
    // 1".
    EXPECT_EQ(ctx.engine.rec.last("checkVariantControl")->arg<std::string>(1), " V == 1 ");
    ASSERT_NE(dynamic_cast<SubsystemBlock*>(variant.block), nullptr);
    // The count covers the whole test, so the two ignored calls above must not have added a
    // notification.
    EXPECT_EQ(ssContext.rec.count("variantOverrideChanged"), 1U);

    // A refused control text is not stored.
    ctx.engine.rec.failWith("checkVariantControl", Vantric::General::InternalError("refused"));
    EXPECT_EQ(identifierOf(set_mdlref_variant_control(&choice, u"V == 2", 0)), "Vantric:General:InternalError");
    EXPECT_EQ(get_mdlref_variant_control(&choice, 0), u"V == 1");
}

TEST_F(ModelRefPrmAccessorsTest, TheModelNameOfAHarnessComponentUnderTestChangesOnlyWhenAllowed)
{
    ModelRefBlock& m = model(u"M");
    VNPrmDesc* desc = m.getDialogInfo()->prmDescs.at(prm::ModelNameDialog);
    Owned name(dxCreateString("child"));
    EXPECT_EQ(desc->setInDx_Impl(&m, prm::ModelNameDialog, name.get()), nullptr);
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"child");

    // Both answers are needed for a refusal: the block is a component under test, and its harness
    // forbids the change. The first set above went through without them.
    ctx.engine.rec.answer("isHarnessComponentUnderTest", true);
    ctx.engine.rec.answer("harnessAllowsModelChange", false);
    Owned other(dxCreateString("other"));
    EXPECT_EQ(identifierOf(desc->setInDx_Impl(&m, prm::ModelNameDialog, other.get())),
              "Vantric:Harness:CannotChangeModelForHarnessCUT");
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"child");
}

TEST_F(ModelRefPrmAccessorsTest, ModelFileAndModelNameSetTheNameAsTheDialogDoesUnderTheSameHarnessRule)
{
    for (int index : {prm::ModelFile, prm::ModelName}) {
        SCOPED_TRACE(index);
        // Answers scripted in the first pass would carry over to the second, whose first set is
        // meant to run for a block outside any harness.
        ctx.engine.rec.clearScripts();
        ModelRefBlock& m = model(u"M" + fl::i18n::to_ustring(std::to_string(index)));
        VNPrmDesc* desc = m.getDialogInfo()->prmDescs.at(std::size_t(index));
        Owned name(dxCreateString("child.mdl"));
        EXPECT_EQ(desc->setInDx_Impl(&m, index, name.get()), nullptr);
        // The dialog text keeps the extension while the model name loses it: "child.mdl" is stored
        // and "child" is read.
        EXPECT_EQ(m.getGrParamUValue(prm::ModelNameDialog, false), u"child.mdl");
        EXPECT_EQ(mdlref::GetModelRefName(&m), u"child");

        ctx.engine.rec.answer("isHarnessComponentUnderTest", true);
        ctx.engine.rec.answer("harnessAllowsModelChange", false);
        Owned other(dxCreateString("other"));
        EXPECT_EQ(identifierOf(desc->setInDx_Impl(&m, index, other.get())),
                  "Vantric:Harness:CannotChangeModelForHarnessCUT");
        EXPECT_EQ(m.getGrParamUValue(prm::ModelNameDialog, false), u"child.mdl");
        // A component under test whose harness allows the change takes the new name.
        ctx.engine.rec.answer("harnessAllowsModelChange", true);
        EXPECT_EQ(desc->setInDx_Impl(&m, index, other.get()), nullptr);
        EXPECT_EQ(mdlref::GetModelRefName(&m), u"other");
    }
}

TEST_F(ModelRefPrmAccessorsTest, TheModelNameOfAProtectedBlockIsRefusedButTheInternalNameIsRead)
{
    ModelRefBlock& m = protectedModel();
    VNPrmDesc* name = m.getDialogInfo()->prmDescs.at(prm::ModelName);
    // The refusal is raised out of the getter, not returned as a diagnostic as the setters do, so
    // raised() has to catch it. Its arguments are the block's path and the name of the model.
    EXPECT_EQ(lbtest::raised([&] { Owned(name->getInDx_Impl(&m, prm::ModelName)); }),
              (lbtest::Message{"Vantric:protectedModel:ProtectedModelGetParamModelName", {"model/P", "prot"}}));
    // Index 3 gives the stored name of the same protected block without the refusal.
    VNPrmDesc* internal = m.getDialogInfo()->prmDescs.at(3);
    const Owned stored(internal->getInDx_Impl(&m, 3));
    EXPECT_EQ(dxArrayToUString(stored.get()), u"prot");
    // An unprotected block reads its name.
    ModelRefBlock& open = model(u"O");
    SetModelRefNameDialog(&open, u"child");
    // The descriptor was taken from the protected block but works on the block passed in, so the
    // outcome follows that block. The temporary Owned lives until the full expression ends, long
    // enough for the conversion to read it.
    EXPECT_EQ(dxArrayToUString(Owned(name->getInDx_Impl(&open, prm::ModelName)).get()), u"child");
}

TEST_F(ModelRefPrmAccessorsTest, HasVersionMismatchReadsTheBlocksFlag)
{
    ModelRefBlock& m = model(u"M");
    VNPrmDesc* desc = m.getDialogInfo()->prmDescs.at(prm::HasVersionMismatch);
    EXPECT_EQ(desc->getValueInStr(&m, prm::HasVersionMismatch), u"off");
    // The parameter is not written here: the flag is set on the block, and the descriptor turns it
    // into "off" or "on".
    mdlref::SetBlockMismatch(&m, mdlref::VersionMismatch, true);
    EXPECT_EQ(desc->getValueInStr(&m, prm::HasVersionMismatch), u"on");
}

TEST_F(ModelRefPrmAccessorsTest, XilBlocksOfTheCompileByCodeInterface)
{
    ModelRefBlock& a = model(u"A");
    ModelRefBlock& c = model(u"C");
    // Value 1 reads back as the top-model interface, while C stays at the default, the model
    // reference interface.
    a.setGrEnumParamValue(prm::CodeInterface, 1);
    // The diagram takes ownership of the compiled object, so the reference is fetched back from
    // it.
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    VNCompBD& compiled = *b.diagram().getCompBD();
    // The lists are filled by hand in place of a compile. A is in the SIL list only and C is in
    // both, so SIL with the top interface gives A, PIL with the model reference interface gives C,
    // and PIL with the top interface gives nothing.
    compiled.getSILModelBlocks() = {&a, &c};
    compiled.getPILModelBlocks() = {&c};
    EXPECT_EQ(getXILMdlRefsWithCodeInterface(&compiled, mdlref::MDLREF_SIL, mdlref::MDLREF_CODE_INTERFACE_TOP),
              std::vector<VNBlock*>{&a});
    EXPECT_EQ(getXILMdlRefsWithCodeInterface(&compiled, mdlref::MDLREF_PIL, mdlref::MDLREF_CODE_INTERFACE_MDLREF),
              std::vector<VNBlock*>{&c});
    EXPECT_TRUE(getXILMdlRefsWithCodeInterface(&compiled, mdlref::MDLREF_PIL, mdlref::MDLREF_CODE_INTERFACE_TOP).empty());
}

} // namespace
