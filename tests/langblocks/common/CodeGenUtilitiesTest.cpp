// The state-name check and work-vector variables, the dimension copy context and the memory-layout
// block base, over blocks in built and compiled diagrams.

#include "langblocks/common/MemoryLayoutBlock.hpp"
#include "langblocks/common/XCGCGPassThruCurrDims.hpp"
#include "langblocks/common/XCGUtil.hpp"

#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/codegen/cg/Var.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class CodeGenUtilitiesTest : public lbtest::LangBlocksTest {
public:
    // The recorded warnings are kept outside the fixture. They are cleared on both sides of a test
    // so that neither earlier nor later tests see foreign entries.
    CodeGenUtilitiesTest() { vnsv::clearRecordedWarnings(); }
    ~CodeGenUtilitiesTest() override { vnsv::clearRecordedWarnings(); }

    // Chooses how invalid names that begin with rt are treated. The setting belongs to the
    // diagram, so it holds for its blocks until the next call.
    void setRTPrefix(int value) { BDConfigSetInfo::getDebugComponent(b.diagram()).rtPrefix = value; }
    // The identifier of what validating the name throws, "" when nothing.
    std::string thrown(const VNBlock& block, const char* name)
    {
        try {
            XCGUtil::ValidateStateName(&block, name);
        } catch (const vnsv::except::DiagnosticException& e) {
            // Access through at fails on an empty list, so a diagnostic without items cannot be
            // mistaken for an accepted name.
            return e.diagnostic().items.at(0).identifier();
        }
        return {};
    }

    vntest::ScopedEngineContexts ctx;
};

TEST_F(CodeGenUtilitiesTest, RTPrefix)
{
    // The prefix is the first two characters, in this order. The bare prefix is enough, while
    // null, the empty string and a single r give false.
    EXPECT_TRUE(XCGUtil::IdentifierHasRTPrefix("rt"));
    EXPECT_FALSE(XCGUtil::IdentifierHasRTPrefix("r"));
    EXPECT_FALSE(XCGUtil::IdentifierHasRTPrefix(nullptr));
    EXPECT_TRUE(XCGUtil::IdentifierHasRTPrefix("rtx"));
    EXPECT_FALSE(XCGUtil::IdentifierHasRTPrefix("tr"));
    EXPECT_FALSE(XCGUtil::IdentifierHasRTPrefix(""));
}

TEST_F(CodeGenUtilitiesTest, InvalidStateNamesByRTPrefixSetting)
{
    auto& block = b.block(CONSTANT_BLOCK, u"G", 1, 1);
    const std::string invalid = "Vantric:DWork:DWorkInvalidIdentifier";
    struct Case {
        const char* name;
        int rtPrefix;
        std::string thrownId;
        std::size_t warnings;
    };
    // Validity comes first, then the prefix, and the setting last. For instance rt-x gives
    // nothing, a warning or the error at 0, 1 and 2, while r-x lacks the prefix and gives the
    // error even at 0.
    const Case cases[] = {
        {"state_1", 2, "", 0},    // a valid name is never a problem
        {"rt_state", 2, "", 0},   // valid, even with the prefix
        {"1state", 0, invalid, 0}, // a digit first is an error whatever RTPrefix says
        {"1state", 1, invalid, 0},
        {"1state", 2, invalid, 0},
        {"rt-x", 0, "", 0},        // invalid "rt" name: nothing at 0
        {"rt-x", 1, "", 1},        // a warning at 1
        {"rt-x", 2, invalid, 0},   // the error at 2
        {"r-x", 0, invalid, 0},    // no prefix: the error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.rtPrefix));
        // The number of warnings is compared exactly, so those of the case before have to go
        // first.
        vnsv::clearRecordedWarnings();
        setRTPrefix(c.rtPrefix);
        EXPECT_EQ(thrown(block, c.name), c.thrownId);
        const auto warnings = vnsv::recordedWarnings();
        ASSERT_EQ(warnings.size(), c.warnings);
        if (!warnings.empty()) {
            // The warning carries the same identifier as the error, so only the way it is reported
            // tells the two apart.
            EXPECT_EQ(warnings[0].items.at(0).identifier(), invalid);
        }
    }
}

TEST_F(CodeGenUtilitiesTest, TheErrorNamesTheStateAndTheBlockPath)
{
    auto& block = b.block(CONSTANT_BLOCK, u"G", 1, 1);
    try {
        XCGUtil::ValidateStateName(&block, "9lives");
        // Reached when validation returns normally. Without it the test would pass with no
        // diagnostic at all.
        FAIL() << "no diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        const auto& args = e.diagnostic().items.at(0).message->getArguments();
        ASSERT_EQ(args.size(), 2u);
        // The arguments are variants with different string types: the state name is narrow and the
        // path is UTF-16. Asking for the wrong type would throw.
        EXPECT_EQ(std::get<std::string>(args[0]), "9lives");
        EXPECT_EQ(std::get<std::u16string>(args[1]), u"model/G");
    }
}

TEST_F(CodeGenUtilitiesTest, WorkVectorVariablesGoThroughTheGlobalIndex)
{
    auto& block = b.block(CONSTANT_BLOCK, u"G", 1, 1);
    // The variables are kept in the compiled diagram, so it has to be compiled before the first
    // access.
    b.compile();
    CG::Var var("dw");
    EXPECT_EQ(XCGUtil::GetBlockDWorkCGVar(&block, 0), nullptr);
    // Maps the block's work vector 1 to slot 5 of the diagram. The variable set through index 1
    // must therefore be found in slot 5 as well.
    VNCompBlockPlatformInfo::setCompDWorkGlobalIndex(&block, 1, 5);
    XCGUtil::SetBlockDWorkCGVar(&block, 1, &var);
    EXPECT_EQ(XCGUtil::GetBlockDWorkCGVar(&block, 1), &var);
    EXPECT_EQ(b.diagram().getCompBD()->getDWorkCGVar(5), &var);
    // Work vector 0 was not assigned, so it still reads as null, and the assignment to its
    // neighbour did not spill over.
    EXPECT_EQ(XCGUtil::GetBlockDWorkCGVar(&block, 0), nullptr);
}

// ---- dimension copy ----------------------------------------------------------------------------------

TEST_F(CodeGenUtilitiesTest, SizeVariableFormAssignsTheDimensionSizeVariables)
{
    auto& block = b.block(CONSTANT_BLOCK, u"G", 1, 1);
    CG::Var in("u");
    CG::Var out("y");
    XCGCG::CGIR_Block_IF blockIf({&in}, {&out});
    // With strict bus messaging left alone, the engine is asked for the form of the input signal,
    // and true selects the size variables.
    ctx.engine.rec.answer<bool>("getInputPortSignalForm", true);

    XCGCGPassThruCurrDims c(&blockIf, &block);
    EXPECT_EQ(c.getKind(), 3);
    c.setOutputDimsCG(0, 0);
    const auto& nodes = c.getNodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->getKind(), 1041);
    // The first node reads the input's size variable. The second takes the output's size variable
    // and that read as its operands, in this order.
    EXPECT_EQ(nodes[0]->getOperands(), std::vector<XCGCG::IRNode*>{in.getDimSizeVar()});
    EXPECT_EQ(nodes[1]->getKind(), 1009);
    EXPECT_EQ(nodes[1]->getOperands(), (std::vector<XCGCG::IRNode*>{out.getDimSizeVar(), nodes[0].get()}));
    // Operand arrays taken while the nodes were built have all been given back.
    EXPECT_EQ(c.numOutstandingOperandArrays(), 0u);
    ASSERT_EQ(ctx.engine.rec.count("getInputPortSignalForm"), 1u);
}

TEST_F(CodeGenUtilitiesTest, DimensionNodeFormAndTheStrictBusLevel)
{
    auto& block = b.block(CONSTANT_BLOCK, u"G", 1, 1);
    CG::Var in("u");
    CG::Var out("y");
    XCGCG::CGIR_Block_IF blockIf({&in}, {&out});
    // Strict bus messaging: the input's bus kind decides (1, not a bus: the node form) and the engine
    // is not asked.
    b.diagram().setStrictBusMsg(2);
    block.getCompInputPortRecord(0).busType = 1;

    XCGCGPassThruCurrDims c(&blockIf, &block);
    c.setOutputDimsCG(0, 0);
    const auto& nodes = c.getNodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]->getKind(), 1087);
    EXPECT_EQ(nodes[0]->getOperands(), std::vector<XCGCG::IRNode*>{&out});
    EXPECT_EQ(nodes[1]->getKind(), 1087);
    EXPECT_EQ(nodes[1]->getOperands(), std::vector<XCGCG::IRNode*>{&in});
    EXPECT_EQ(nodes[2]->getKind(), 1041);
    EXPECT_EQ(nodes[2]->getOperands(), std::vector<XCGCG::IRNode*>{nodes[0].get()});
    EXPECT_EQ(nodes[3]->getKind(), 1009);
    EXPECT_EQ(nodes[3]->getOperands(), (std::vector<XCGCG::IRNode*>{nodes[1].get(), nodes[2].get()}));
    EXPECT_EQ(ctx.engine.rec.count("getInputPortSignalForm"), 0u);

    block.getCompInputPortRecord(0).busType = 2; // a bus: the size-variable form
    // A new context starts with an empty node list, so its two nodes are not mixed with the four
    // of the context before.
    XCGCGPassThruCurrDims d(&blockIf, &block);
    d.setOutputDimsCG(0, 0);
    EXPECT_EQ(d.getNodes().size(), 2u);
}

TEST_F(CodeGenUtilitiesTest, AMissingBlockInterfaceFailsTheCodeGenerationAssertion)
{
    auto& block = b.block(CONSTANT_BLOCK, u"G", 1, 1);
    // A null interface is accepted by the constructor. The failure comes with the first request
    // for dimensions, before any node has been added.
    XCGCGPassThruCurrDims c(nullptr, &block);
    EXPECT_THROW(c.setOutputDimsCG(0, 0), vnsv::except::DiagnosticException);
    EXPECT_TRUE(c.getNodes().empty());
}

TEST_F(CodeGenUtilitiesTest, AssignWithAnOperandObjectReadsAVariableFirst)
{
    int blockIf = 0;
    XCGCG::XCGCGCtx c(&blockIf);
    CG::Var left("y");
    CG::Var right("u");
    // The right side is wrapped in a read node before the assignment is created, so one call adds
    // two nodes. The left side goes in as it is, and the assignment is the node returned.
    XCGCG::IRNode* node = c.assign(XCGCG::Operand{&left}, &right);
    ASSERT_EQ(c.getNodes().size(), 2u);
    EXPECT_EQ(c.getNodes()[0]->getKind(), 1041);
    EXPECT_EQ(node->getKind(), 1009);
    EXPECT_EQ(node->getOperands(), (std::vector<XCGCG::IRNode*>{&left, c.getNodes()[0].get()}));
}

// ---- memory layout -----------------------------------------------------------------------------------

// A memory-layout block whose descent answer a test chooses.
class TestLayoutBlock final : public MemoryLayoutBlock {
public:
    TestLayoutBlock(VnBlockContext* context, bool descend) : MemoryLayoutBlock(CONCATENATE_BLOCK, context), mDescend(descend) {}
    // The copy has to carry the descent answer along, or a cloned block could change from one that
    // is looked through into a leaf.
    VNBlock* Clone() const override { return new TestLayoutBlock(getBlockContext(), mDescend); }
    int getMemoryLayoutKind() const override { return 0; }
    // Asked of a block that is met as a source. True continues the search at that block's inputs,
    // false makes its output port a leaf.
    bool descendIntoForLeafSources() const override { return mDescend; }
    int getMemoryLayoutInputOffset(int) const override { return 0; }
    int getMemoryLayoutOutputOffset(int) const override { return 0; }
    bool getMemoryLayoutIsContiguous() const override { return true; }
    void setMemoryLayoutReady(bool) override {}

private:
    bool mDescend;
};

using Leaves = std::vector<std::pair<const VNBlock*, int>>;

// Adopted blocks get no port counts on creation, unlike those made by b.block, so the counts have
// to be set before the blocks are connected.
void ports(VNBlock& block, int inputs, int outputs)
{
    block.setGrNumInputPorts(inputs);
    block.setGrNumOutputPorts(outputs);
}

TEST_F(CodeGenUtilitiesTest, LeafSourcesDescendThroughMemoryLayoutBlocksInPortOrder)
{
    // A <- Y(in0: Z, in1: C); Z(in0: P, in1: Q).
    auto& Y = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), true), u"Y");
    auto& Z = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), true), u"Z");
    auto& A = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), true), u"A");
    ports(Y, 2, 1);
    ports(Z, 2, 1);
    ports(A, 1, 1);
    auto& P = b.block(CONSTANT_BLOCK, u"P", 0, 1);
    // Two outputs, of which the second is connected, so the leaf list has to report the source's
    // own output port and not the input it feeds.
    auto& Q = b.block(CONSTANT_BLOCK, u"Q", 0, 2);
    auto& C = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    b.connect(P, 0, Z, 0);
    b.connect(Q, 1, Z, 1);
    b.connect(Z, 0, Y, 0);
    b.connect(C, 0, Y, 1);
    b.connect(Y, 0, A, 0);
    b.compile();

    EXPECT_TRUE(MemoryLayoutBlock::isMemoryLayoutBlock(&Y));
    EXPECT_FALSE(MemoryLayoutBlock::isMemoryLayoutBlock(&P));
    Leaves leaves;
    A.getLeafInputSrcPorts(leaves);
    // The search goes depth first. A leads to Y, whose input 0 leads to Z and gives P port 0 and Q
    // port 1. Only then does Y's input 1 add C port 0.
    EXPECT_EQ(leaves, (Leaves{{&P, 0}, {&Q, 1}, {&C, 0}}));

    // Starting at Z gives its own part of that list, without C, since the search follows inputs
    // and never goes towards consumers.
    Leaves ofZ;
    Z.getLeafInputSrcPorts(ofZ);
    EXPECT_EQ(ofZ, (Leaves{{&P, 0}, {&Q, 1}}));
}

TEST_F(CodeGenUtilitiesTest, ABlockThatDoesNotAskForDescentIsALeaf)
{
    auto& Y = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), false), u"Y");
    auto& A = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), true), u"A");
    ports(Y, 1, 1);
    ports(A, 1, 1);
    auto& P = b.block(CONSTANT_BLOCK, u"P", 0, 1);
    b.connect(P, 0, Y, 0);
    b.connect(Y, 0, A, 0);
    b.compile();
    Leaves leaves;
    A.getLeafInputSrcPorts(leaves);
    // Y feeds A and refuses descent, so the result is Y's output 0. P lies behind Y and is not
    // reported.
    EXPECT_EQ(leaves, (Leaves{{&Y, 0}}));
}

TEST_F(CodeGenUtilitiesTest, ACycleOfMemoryLayoutBlocksEnds)
{
    // Y and Z feed each other; P feeds Z's second input.
    auto& Y = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), true), u"Y");
    auto& Z = b.adopt(std::make_unique<TestLayoutBlock>(&b.blockContext(), true), u"Z");
    ports(Y, 1, 1);
    ports(Z, 2, 1);
    auto& P = b.block(CONSTANT_BLOCK, u"P", 0, 1);
    b.connect(Z, 0, Y, 0);
    b.connect(Y, 0, Z, 0);
    b.connect(P, 0, Z, 1);
    b.compile();
    Leaves leaves;
    Y.getLeafInputSrcPorts(leaves);
    // From Y the search goes to Z. Z's input 0 leads back to Y, which adds no leaf and is not
    // walked again, and input 1 gives P. A block on the cycle thus never counts as a source.
    EXPECT_EQ(leaves, (Leaves{{&P, 0}}));
}

TEST_F(CodeGenUtilitiesTest, PropagationClearsTheWord)
{
    TestLayoutBlock block(&b.blockContext(), true);
    EXPECT_TRUE(block.getFlag());
    // Any value but zero would do. It makes the clearing visible, since a word that was zero
    // beforehand would prove nothing.
    block.setWord(42);
    block.DoPostPropagationTasks();
    EXPECT_EQ(block.getWord(), 0u);
}

} // namespace
