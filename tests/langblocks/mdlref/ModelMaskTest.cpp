#include "langblocks/mdlref/ModelMaskBlock.hpp"
#include "langblocks/mdlref/ModelMaskPart.hpp"
#include "platform/blockdiagram/blockcore/ModelMaskBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnModelMaskBlockLookup.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/modeling/opc/PartName.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "tests/langblocks/mdlref/ModelMaskSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using modelmasktest::giveMask;
using modelmasktest::newMaskObject;

// ---- save rule ---------------------------------------------------------------------------------

TEST(ModelMaskSaveRule, SavesWithoutOptionsAndOnAPlainSave)
{
    EXPECT_TRUE(ModelMaskPartHelper::isOkayToSaveModelMask(nullptr));
    // A plain save names no target release, whatever its version says.
    const vnSaveOptions plain(vnu::VantricVersion{2010, 1}, nullptr);
    EXPECT_TRUE(ModelMaskPartHelper::isOkayToSaveModelMask(&plain));
}

TEST(ModelMaskSaveRule, AnExportLeavesThePartOutUpTo2016Point1)
{
    struct Case {
        const char16_t* release;
        vnu::VantricVersion version;
        bool saved;
    };
    const Case cases[] = {
        {u"2015.2", {2015, 2}, false},
        {u"2016.1", {2016, 1}, false},
        {u"2016.2", {2016, 2}, true},
        {u"2020.1", {2020, 1}, true},
        {u"unknown", {-1, 0}, true}, // no release at all counts as later
    };
    for (const Case& c : cases) {
        vnSaveOptions options(c.version, nullptr);
        options.setTargetRelease(c.release);
        EXPECT_EQ(ModelMaskPartHelper::isOkayToSaveModelMask(&options), c.saved)
            << c.version.major << "." << c.version.minor;
    }
}

TEST(ModelMaskSaveRule, ReleaseNamesGiveTheirVersions)
{
    EXPECT_EQ(vnsVantricVersions::getVersion(u"2016.1"), (vnu::VantricVersion{2016, 1}));
    EXPECT_EQ(vnsVantricVersions::getVersion(u"2025.12"), (vnu::VantricVersion{2025, 12}));
    for (const char16_t* bad : {u"", u"2016", u"2016.", u".1", u"20x6.1", u"2016.1.2"}) {
        EXPECT_LT(vnsVantricVersions::getVersion(bad).major, 0) << std::u16string(bad).size();
    }
}

// ---- names and definitions ---------------------------------------------------------------------

TEST(ModelMaskPartNames, PartNamesAndRelationshipsOfBothDefinitions)
{
    EXPECT_EQ(ModelMaskPartHelper::getModelMaskPartName(true).toString(), u"/info/modelMask.xml");
    EXPECT_EQ(ModelMaskPartHelper::getModelMaskPartName(false).toString(), u"/vantric/modelMask.xml");
    EXPECT_EQ(ModelMaskPartHelper::getModelMaskPartRelationship(false),
              u"http://schemas.korbelt.com/vantric/2015/relationships/modelMask");
    EXPECT_EQ(ModelMaskPartHelper::getModelMaskPartRelationship(true),
              u"http://schemas.korbelt.com/vantric/protected/2015/relationships/modelMask");
    // Made once: the same objects every time.
    EXPECT_EQ(&ModelMaskPartHelper::getModelMaskPartName(true), &ModelMaskPartHelper::getModelMaskPartName(true));
    EXPECT_EQ(&getModelMaskPartDefinition(false), &getModelMaskPartDefinition(false));
    EXPECT_STREQ(ModelMaskPartHelper::getRootTag(), "ModelMask");
    EXPECT_STREQ(ModelMaskPartHelper::getParamName(), "MaskObject");
}

TEST(ModelMaskPartNames, DefinitionsHoldTheFiveTexts)
{
    const vnsPartDefinition& file = getModelMaskPartDefinition(false);
    EXPECT_EQ(file.getPartName().ustring(), u"/vantric/modelMask.xml");
    EXPECT_TRUE(file.getSourcePartName().ustring().empty());
    EXPECT_EQ(file.getContentType().ustring(), u"application/vnd.korbelt.vantric.modelMask+xml");
    EXPECT_EQ(file.getRelationshipType().ustring(), u"http://schemas.korbelt.com/vantric/2015/relationships/modelMask");
    EXPECT_EQ(file.getId().ustring(), u"modelMask");
    const vnsPartDefinition& prot = getModelMaskPartDefinition(true);
    EXPECT_EQ(prot.getPartName().ustring(), u"/info/modelMask.xml");
    EXPECT_TRUE(prot.getSourcePartName().ustring().empty());
    EXPECT_EQ(prot.getContentType().ustring(), u"application/vnd.korbelt.vantric.protected.modelMask+xml");
    EXPECT_EQ(prot.getRelationshipType().ustring(),
              u"http://schemas.korbelt.com/vantric/protected/2015/relationships/modelMask");
    EXPECT_EQ(prot.getId().ustring(), u"modelMask");
}

TEST(ModelMaskPartNames, DirtyMarksTheModelFilePartOfTheDiagram)
{
    VNRootBD root(u"m");
    EXPECT_FALSE(root.getEditParams().isPartDirty(u"modelMask"));
    ModelMaskPartHelper::setModelMaskPartDirty(&root);
    EXPECT_TRUE(root.getEditParams().isPartDirty(u"modelMask"));
    EXPECT_FALSE(root.getEditParams().isBlockDiagramPartDirty());
    ModelMaskPartHelper::setModelMaskPartDirty(nullptr); // nothing to mark
}

// ---- the block ---------------------------------------------------------------------------------

class RecordingModelMaskService : public ModelMaskBlockContext {
public:
    std::shared_ptr<void> evaluateModelMask(VNBlock* block) override
    {
        evaluated.push_back(block);
        return evaluation;
    }
    void createModelMaskDialogCache(std::shared_ptr<void> result) override { cached.push_back(result); }

    std::shared_ptr<void> evaluation = std::make_shared<int>(7);
    std::vector<VNBlock*> evaluated;
    std::vector<std::shared_ptr<void>> cached;
};

TEST(ModelMaskBlockClass, DefaultBlockIsAVirtualType154WithTheKindFlag)
{
    vntest::RecordingBlockContext context;
    const std::unique_ptr<ModelMaskBlock> block(ModelMaskBlock::CreateDefaultBlock(&context));
    EXPECT_EQ(block->getBlockType(), MODELMASK_BLOCK);
    EXPECT_NE(block->getBlockTypeFlags() & 0x4000U, 0U);
    for (int query = 0; query < 8; ++query) {
        EXPECT_TRUE(block->isVirtual(static_cast<VNBlkVirtualQueryType>(query))) << query;
    }
    EXPECT_EQ(block->CreateExecutionBlock(), nullptr);

    const std::unique_ptr<VNBlock> copy(block->Clone());
    ASSERT_NE(dynamic_cast<ModelMaskBlock*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getBlockType(), MODELMASK_BLOCK);
    EXPECT_NE(copy->getBlockTypeFlags() & 0x4000U, 0U);
}

TEST(ModelMaskBlockClass, PreCompileDataAsksForAnInfiniteRateOfKind6)
{
    vntest::RecordingBlockContext context;
    ModelMaskBlock block(&context);
    block.InitOrCheckPreCompileData();
    EXPECT_TRUE(block.getPreCompFixedInMinorStep());
    EXPECT_TRUE(block.getPreCompPreserveConstantSampleTime());
    ASSERT_TRUE(block.hasPreCompBlockRateSpec());
    const auto& rate = block.getPreCompBlockRateSpec();
    EXPECT_TRUE(std::isinf(rate.period) && rate.period > 0);
    EXPECT_TRUE(std::isinf(rate.offset) && rate.offset > 0);
    EXPECT_EQ(rate.rateType, 6);
}

TEST(ModelMaskBlockClass, OnlyMode1HandsTheBlockToTheMaskService)
{
    vntest::RecordingBlockContext context;
    RecordingModelMaskService service;
    ModelMaskBlock block(&context);
    // Without the service every mode does nothing.
    block.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(1));

    context.services["ModelMaskBlockContext"] = &service;
    for (int mode : {0, 2, 3}) {
        block.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(mode));
    }
    EXPECT_TRUE(service.evaluated.empty());
    block.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(1));
    ASSERT_EQ(service.evaluated.size(), 1U);
    EXPECT_EQ(service.evaluated[0], &block);
    ASSERT_EQ(service.cached.size(), 1U);
    EXPECT_EQ(service.cached[0], service.evaluation);
}

// ---- the interface -----------------------------------------------------------------------------

TEST(ModelMaskInterfaceClass, HoldsAndReplacesItsReference)
{
    vnsModelMaskInterface none;
    EXPECT_FALSE(none.hasModelMask());
    const dxo::COSInterfacePtr first = newMaskObject();
    vnsModelMaskInterface held(first);
    EXPECT_TRUE(held.hasModelMask());
    EXPECT_EQ(held.getModelMask(), first);
    const dxo::COSInterfacePtr second = newMaskObject();
    held.setModelMask(second);
    EXPECT_EQ(held.getModelMask(), second);
    held.setModelMask(nullptr);
    EXPECT_FALSE(held.hasModelMask());
}

TEST(ModelMaskInterfaceClass, NoMaskFromADiagramWithoutOneAndNothingWritten)
{
    EXPECT_FALSE(vnsModelMaskInterface(static_cast<const VNRootBD*>(nullptr)).hasModelMask());

    vntest::DiagramBuilder b;
    EXPECT_FALSE(vnsModelMaskInterface(&b.diagram()).hasModelMask()); // no model-mask block

    auto& block = b.adopt(std::unique_ptr<ModelMaskBlock>(ModelMaskBlock::CreateDefaultBlock(&b.blockContext())),
                          u"ModelMask");
    EXPECT_EQ(getModelMaskBlock(&b.diagram()), &block);
    EXPECT_FALSE(vnsModelMaskInterface(&b.diagram()).hasModelMask()); // a block without a mask
    giveMask(block, nullptr);
    const vnsModelMaskInterface noHandle(&b.diagram()); // a mask without handle object
    EXPECT_FALSE(noHandle.hasModelMask());

    vns::writer::blockDiagram writer;
    noHandle.write(writer);
    EXPECT_TRUE(writer.lines().empty());
}

TEST(ModelMaskInterfaceClass, TakesTheMaskOfTheBlockOnceAndWritesIt)
{
    vntest::DiagramBuilder b;
    b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& block = b.adopt(std::unique_ptr<ModelMaskBlock>(ModelMaskBlock::CreateDefaultBlock(&b.blockContext())),
                          u"ModelMask");
    const dxo::COSInterfacePtr object = newMaskObject();
    giveMask(block, object);

    const vnsModelMaskInterface mask(&b.diagram());
    ASSERT_TRUE(mask.hasModelMask());
    EXPECT_EQ(mask.getModelMask(), object);
    // A later change of the block's mask is not followed.
    giveMask(block, newMaskObject());
    EXPECT_EQ(mask.getModelMask(), object);

    vns::writer::blockDiagram writer;
    mask.write(writer);
    const std::vector<std::string> expected{"ModelMask {", "MaskObject {", "ClassName \"ModelMaskTest.Mask\"", "}", "}"};
    EXPECT_EQ(writer.lines(), expected);
}

} // namespace
