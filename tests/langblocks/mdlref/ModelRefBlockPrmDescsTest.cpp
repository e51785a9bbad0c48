// The model block's parameter list: its order and names, and the values, visibility and enabled
// state a new block starts with.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

namespace prm = mdlref::prm;

// CreateDefaultBlock hands back a raw pointer that the caller must own, so it goes straight into a
// unique_ptr. The static_cast does no check at run time, and a null result stays null through it,
// which is why the tests below assert the pointer before using it.
std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

class ModelRefBlockPrmDescsTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    // getInstance gives one list for the whole process, so these tests share it with the blocks
    // they make. They read descriptors from it and write values through a block, leaving the list
    // itself as it was.
    ModelRefBlockPrmDescs& list = ModelRefBlockPrmDescs::getInstance();
};

TEST_F(ModelRefBlockPrmDescsTest, SeventySevenDescriptorsEachWithItsIndexAsId)
{
    ASSERT_EQ(list.getNumPrmDescs(), 77);
    // Position and id must agree because the prm:: constants serve both as a position in this list
    // and as a parameter index on a block. The null check is an ASSERT since the next two lines
    // dereference the descriptor.
    for (int i = 0; i < 77; ++i) {
        ASSERT_NE(list.getPrmDesc(i), nullptr) << i;
        EXPECT_EQ(list.getPrmDesc(i)->getID(), i);
        EXPECT_EQ(list.getPrmDesc(i)->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG) << i;
    }
    // These names pin fixed positions across the list. A descriptor inserted before position 16,
    // for instance, would move SimulationMode to 17, and the lookup at 16 would then find another
    // name. The id check above would not notice if the ids moved along too.
    const std::map<int, std::string> named = {
        {0, "ModelNameDialog"},         {2, "ModelName"},           {14, "ParameterArgumentValues"},
        {16, "SimulationMode"},         {23, "CodeInterface"},      {27, "Variant"},
        {29, "OverrideUsingVariant"},   {33, "Variants"},           {34, "GeneratePreprocessorConditionals"},
        {37, "ModelReferenceVersion"},  {38, "InputPortNames"},     {48, "OutputPortUnitExprs"},
        {59, "TriggerPortName"},        {66, "NormalModeModelName"}, {67, "EnablePortName"},
        {76, "PeriodicEventNames"},
    };
    for (const auto& [index, name] : named) {
        EXPECT_EQ(list.getPrmDesc(index)->getName(), name) << index;
    }
    EXPECT_EQ(list.getPrmDesc(14)->getPrmType(), 43);
    EXPECT_EQ(list.getPrmDesc(38)->getPrmType(), 17);
    EXPECT_EQ(list.getPrmDesc(53)->getPrmType(), 20);
    // The whole attribute word is compared, so a change in any bit of it fails here. Both values
    // need more than 32 bits, so a narrower word type would cut them off.
    EXPECT_EQ(list.getPrmDesc(16)->getAttribs().word(), 0x384200015ULL);
    EXPECT_EQ(list.getPrmDesc(28)->getAttribs().word(), 0x1384100015ULL);
}

TEST_F(ModelRefBlockPrmDescsTest, OnlyThreeAliasesAndCodeUnderTestAddressesTheCodeInterface)
{
    // Indices with a null alias are left out, and the finished map is compared as a whole. An
    // extra alias therefore fails the test just as a missing or renamed one does.
    std::map<int, std::string> aliases;
    for (int i = 0; i < 77; ++i) {
        if (const char* alias = list.getPrmDesc(i)->getAlias()) {
            aliases[i] = alias;
        }
    }
    const std::map<int, std::string> expected = {{23, "CodeUnderTest"}, {28, "VariantObject"}, {58, "SaveRefreshTestValue"}};
    EXPECT_EQ(aliases, expected);

    auto block = newBlock(&b.blockContext());
    ASSERT_NE(block, nullptr);
    // The lookup by alias must land on the same index as the parameter's own name: CodeUnderTest
    // is the alias at 23, where the name is CodeInterface.
    EXPECT_EQ(BlockUtilities::DialogInfoUtilities::gdi_param_index(block->getDialogInfo(), "CodeUnderTest"),
              prm::CodeInterface);
    EXPECT_EQ(block->getDialogInfo()->helpKey, "ModelRef");
}

TEST_F(ModelRefBlockPrmDescsTest, ANewBlockStartsWithTheDefaultNameAcceleratedAndTheModelReferenceInterface)
{
    auto block = newBlock(&b.blockContext());
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->getGrParamVisible(prm::ModelName));
    EXPECT_FALSE(block->getGrParamVisible(prm::ModelFile));
    EXPECT_TRUE(block->getGrParamVisible(prm::ModelNameDialog));
    EXPECT_FALSE(block->getGrParamEnabled(prm::ParameterArgumentNames));
    EXPECT_EQ(block->getGrParamUValue(prm::ModelNameDialog, false), u"<Enter Model Name>");
    // ModelName is hidden on a new block but holds the same placeholder as the visible
    // ModelNameDialog, so the two agree from the start.
    EXPECT_EQ(block->getGrParamUValue(prm::ModelName, false), u"<Enter Model Name>");
    // Number and text are both checked: value 1 must read as Accelerator, so reordering the
    // choices without changing the default would show up here.
    EXPECT_EQ(block->getGrEnumPrmValue(prm::SimulationMode), 1);
    EXPECT_EQ(block->getGrParamUValue(prm::SimulationMode, false), u"Accelerator");
    EXPECT_EQ(block->getGrEnumPrmValue(prm::CodeInterface), 0);
    EXPECT_EQ(block->getGrParamUValue(prm::Variant, false), u"off");
    EXPECT_EQ(block->getGrEnumPrmValue(prm::ModalDialogTestValue), 0);
}

TEST_F(ModelRefBlockPrmDescsTest, TheEntryPointIsShownAndEnabledOnlyWithUserPartitioning)
{
    const int before = VNFEAT_UserSpecifiedPartitioning->value();
    // A new block is made for each setting, so the second pass cannot inherit state from the
    // first. Setting 0 expects a hidden, disabled parameter and setting 1 a shown, enabled one.
    for (const int setting : {0, 1}) {
        VNFEAT_UserSpecifiedPartitioning->set(setting);
        auto block = newBlock(&b.blockContext());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getGrParamVisible(prm::EntryPoint), setting > 0) << setting;
        EXPECT_EQ(block->getGrParamEnabled(prm::EntryPoint), setting > 0) << setting;
        // The stored text is an empty string in both settings, not a null pointer, even while the
        // parameter is hidden.
        ASSERT_NE(block->getGrParamStoredText(prm::EntryPoint), nullptr);
        EXPECT_STREQ(block->getGrParamStoredText(prm::EntryPoint), "");
    }
    VNFEAT_UserSpecifiedPartitioning->set(before);
}

TEST_F(ModelRefBlockPrmDescsTest, TheSimulationModeGoesThroughItsDescriptorAndRefusesAnUnknownChoice)
{
    auto block = newBlock(&b.blockContext());
    ASSERT_NE(block, nullptr);
    VNPrmDesc* mode = list.getPrmDesc(prm::SimulationMode);
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> normal(dxCreateString("Normal"));
    // A null return means the value was accepted. The block starts at 1 (Accelerator), so reading
    // 0 afterwards proves that the call stored the new choice.
    EXPECT_EQ(mode->setInDx_Impl(block.get(), prm::SimulationMode, normal.get()), nullptr);
    EXPECT_EQ(block->getGrEnumPrmValue(prm::SimulationMode), 0);
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> fast(dxCreateString("Fast"));
    vnsvDiagnosticImpl* refused = mode->setInDx_Impl(block.get(), prm::SimulationMode, fast.get());
    EXPECT_NE(refused, nullptr);
    // The diagnostic belongs to the caller and has to be discarded once it has been looked at.
    vnsvDiscardDiagnostic(refused);
    // A refused text leaves the last accepted value, 0, in place; it does not fall back to the
    // default of 1.
    EXPECT_EQ(block->getGrEnumPrmValue(prm::SimulationMode), 0);
    EXPECT_EQ(ModelRefBlockPrmDescs::getMutableEnumMsgIdValues()->numEntries(), 4);
}

} // namespace
