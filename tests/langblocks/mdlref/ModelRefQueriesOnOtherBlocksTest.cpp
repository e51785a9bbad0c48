// Model-block questions asked of the blocks the engine meets in a built diagram: the port colours
// of a block of another kind, the code-generation record of a block whose post-propagation tasks
// have not run, and the model block a subsystem was expanded for.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;

// Places blocks in the host's diagram, brings them into states a query seldom meets, and checks
// what comes back. The tests cover a refusal raised as a message, a record written by the block
// itself, and an answer reached through a subsystem's link record. The engine is scripted through
// the fixture's context, so its answers have to be set before the block is asked to do the work
// that needs them.
class ModelRefQueriesOnOtherBlocksTest : public lbtest::LangBlocksTest {
protected:
    ModelRefBlock& model(const std::u16string& name, vnGraph* graph = nullptr)
    {
        return dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, name, 0, 0, graph));
    }
    vntest::ScopedEngineContexts ctx;
};

TEST_F(ModelRefQueriesOnOtherBlocksTest, TheColourQueriesOfABlockOfAnotherKindGiveADiagnostic)
{
    auto ss = b.subsystem(u"S", 1, 1);
    const lbtest::Message expected{"Vantric:modelReference:NotAModelBlock", {"model/S"}};
    // The raised message is compared whole, so the identifier and the block path "model/S" both
    // have to match. With a null block there is no path to name, and the last of the three checks
    // compares the identifier alone.
    EXPECT_EQ(lbtest::raised([&] { mdlref::GetModelRefPortBasedColorInfo(ss.block); }), expected);
    EXPECT_EQ(lbtest::raised([&] { mdlref::ModelRefSetPortSampleTimeColorsAndReturnIndex(ss.block); }), expected);
    EXPECT_EQ(lbtest::raised([&] { mdlref::GetModelRefPortBasedColorInfo(nullptr); }).id,
              "Vantric:modelReference:NotAModelBlock");

    // A model block in the same diagram answers.
    ModelRefBlock& m = model(u"M", ss.graph);
    EXPECT_EQ(mdlref::GetModelRefPortBasedColorInfo(&m), m.getPortBasedColorInfo());
}

TEST_F(ModelRefQueriesOnOtherBlocksTest, ARecordWrittenBeforePostPropagationNamesNoInitialStatusWork)
{
    mrtest::scriptCompTgts(ctx.engine);
    vns::writer::blockDiagram writer;
    // The engine hands the block a pointer to this local writer, so the record has to be written
    // while the writer is in scope.
    ctx.engine.rec.answer<vns::writer::blockDiagram*>("getBdWriter", &writer);
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ModelRefBlock& m = model(u"M");
    m.setGrParamValue(prm::ModelName, "child");
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    EXPECT_EQ(m.getInitStatusWorkIdx(), -1);

    m.XCG(nullptr);
    ASSERT_FALSE(writer.lines().empty());
    EXPECT_EQ(writer.lines().front(), "ParamSettings {");
    for (const std::string& line : writer.lines()) {
        // Searching backwards from position 0 can match just the start of the line, so npos means
        // the line does not begin with that name.
        EXPECT_EQ(line.rfind("InitStatusDWorkIdx", 0), std::string::npos) << line;
    }
    // A copy starts unset too.
    std::unique_ptr<ModelRefBlock> copy(static_cast<ModelRefBlock*>(m.Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getInitStatusWorkIdx(), -1);
    m.destroyCompiledInformation();
}

TEST_F(ModelRefQueriesOnOtherBlocksTest, AnExpandedSubsystemNamesTheModelBlockWithCodeVariantsItServes)
{
    ModelRefBlock& m = model(u"M");
    m.setGrBooleanParamValue(prm::Variant, true);
    m.setGrBooleanParamValue(prm::GeneratePreprocessorConditionals, true);
    b.diagram().setIsDPTTarget(true);
    // The nulls expected further down would prove nothing if the block had no code variants to
    // begin with, so this stops the test early.
    ASSERT_TRUE(mdlref::GetMdlRefHasCodeVariants(&m));
    auto expanded = b.subsystem(u"Expanded", 0, 0);
    auto plain = b.subsystem(u"Plain", 0, 0);
    VNBlock& other = b.block(CONSTANT_BLOCK, u"C", 0, 1);

    EXPECT_EQ(mdlref::SubsysExpandedForModelVariant(plain.block), nullptr) << "no link record";
    // Passing true yields a record that can be written to even for a subsystem that had none.
    getBlockLinkInfo(expanded.block, true)->expandedForBlock = &m;
    EXPECT_EQ(mdlref::SubsysExpandedForModelVariant(expanded.block), &m);

    // Only a model block whose variants are code variants is answered.
    m.setGrParamValue(prm::OverrideUsingVariant, "V1");
    // The link still points at the model block. Just the override has changed, so the answer
    // depends on the block's present parameters and not on the link alone.
    EXPECT_EQ(mdlref::SubsysExpandedForModelVariant(expanded.block), nullptr);
    m.setGrParamValue(prm::OverrideUsingVariant, "");
    // This subsystem answered null before for want of a link record. Now it has one, and the null
    // comes from the kind of block it points at.
    getBlockLinkInfo(plain.block, true)->expandedForBlock = &other;
    EXPECT_EQ(mdlref::SubsysExpandedForModelVariant(plain.block), nullptr);
}

} // namespace
