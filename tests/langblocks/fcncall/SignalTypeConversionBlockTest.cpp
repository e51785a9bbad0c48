// The signal type conversion family: bus refusal, pre-compile settings, the default configuration,
// the post-propagation tasks, the walk-through, the execution block and the generated assignment.

#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/CreateCoreDefaultSignalTypeConversionBlock.hpp"
#include "langblocks/fcncall/SignalTypeConversionExecBlock.hpp"
#include "langblocks/fcncall/SignalTypeConversionXCGCGCtx.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using fctest::TestNonVirtualConversion;
using fctest::TestVirtualConversion;

template <class T>
std::unique_ptr<T> make(VnBlockContext* context, const char* name = "Conversion")
{
    return std::unique_ptr<T>(
        CreateCoreDefaultSignalTypeConversionBlock<T>(DATATYPECONVERSION_BLOCK, name, nullptr, nullptr, context));
}

class SignalTypeConversionTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    int busType()
    {
        VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
        const int id = table.registerDataType("CtrlBus", 0);
        table.getDataType(id)->isBus = true;
        return id;
    }
};

TEST_F(SignalTypeConversionTest, EveryFamilyMemberRefusesABusOnEitherSide)
{
    std::vector<SignalTypeConversionBlock*> members = {
        &b.adopt(make<TestNonVirtualConversion>(&b.blockContext()), u"NonVirtual"),
        &b.adopt(make<TestVirtualConversion>(&b.blockContext()), u"Virtual"),
        &b.adopt(std::unique_ptr<AsyncTaskSpecBlock>(AsyncTaskSpecBlock::CreateDefaultBlock(&b.blockContext())),
                 u"Task"),
    };
    const int bus = busType();
    for (SignalTypeConversionBlock* block : members) {
        const fctest::Raised in = fctest::raised([&] { block->setCompInputPortDataTypeFcn(0, bus); });
        ASSERT_EQ(in.ids, std::vector<std::string>{"Vantric:blocks:BlockCannotAcceptBusInput"});
        EXPECT_EQ(in.diagnostic.items[0].handles, std::vector<double>{block->getHandle()});
        EXPECT_TRUE(*in.diagnostic.items[0].message == Vantric::blocks::BlockCannotAcceptBusInput(block->getFullPath()));
        EXPECT_EQ(fctest::firstId([&] { block->setCompOutputPortDataTypeFcn(0, bus); }),
                  "Vantric:blocks:BlockCannotProduceBusOutput");
        EXPECT_EQ(block->getCompInputPortDataType(0), -1);
        EXPECT_EQ(block->getCompOutputPortDataType(0), -1);
        // Any other type is stored.
        block->setCompInputPortDataTypeFcn(0, VN_DTYPE_INT32);
        block->setCompOutputPortDataTypeFcn(0, VN_DTYPE_INT32);
        EXPECT_EQ(block->getCompInputPortDataType(0), VN_DTYPE_INT32);
        EXPECT_EQ(block->getCompOutputPortDataType(0), VN_DTYPE_INT32);
    }
}

TEST_F(SignalTypeConversionTest, TheFactoryTemplateMakesAFamilyMemberWithOnePortEach)
{
    auto block = make<TestNonVirtualConversion>(&b.blockContext(), "My Conversion");
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(IsSignalTypeConversionBlock(block.get()));
    EXPECT_EQ(block->getName(), u"My Conversion");
    EXPECT_EQ(block->getGrNumInputPorts(), 1);
    EXPECT_EQ(block->getGrNumOutputPorts(), 1);
    // The non-virtual kind's default configuration.
    EXPECT_EQ(block->getAttribWord(), 0x2u | 0x10000u | 0x80000u | 0x100000u);
    EXPECT_NE(block->getBlockTypeFlags() & 0x2u, 0u);
    EXPECT_EQ(ctx.engine.rec.count("reportDiagnostic"), 0u);
}

// A kind whose set-up is refused: the template destroys it, reports the reason, answers null.
class RefusedConversion final : public VirtualSignalTypeConversionBlock {
public:
    RefusedConversion(InternalBlockTypeEnum type, VnBlockContext* context)
        : VirtualSignalTypeConversionBlock(type, context)
    {
        ++alive;
    }
    ~RefusedConversion() override { --alive; }
    VNBlock* Clone() const override { return nullptr; }
    bool isActivelyModifyingAttributes() const override { return false; }
    vnsvDiagnosticImpl* configDefaultBlock() override { return vnsvCreateOutOfMemoryDiagnostic(); }
    static int alive;
};
int RefusedConversion::alive = 0;

vnsvDiagnosticImpl* noTransform(VNBlock*)
{
    return nullptr;
}

TEST_F(SignalTypeConversionTest, ARefusedSetUpIsReportedAndGivesNoBlock)
{
    EXPECT_EQ(make<RefusedConversion>(&b.blockContext()), nullptr);
    EXPECT_EQ(RefusedConversion::alive, 0);
    ASSERT_EQ(ctx.engine.reported.size(), 1u);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(ctx.engine.reported[0].get()));

    // A post-compile transform is registered under its name before the set-up runs.
    std::unique_ptr<TestNonVirtualConversion> block(CreateCoreDefaultSignalTypeConversionBlock<TestNonVirtualConversion>(
        DATATYPECONVERSION_BLOCK, "C", "transform", &noTransform, &b.blockContext()));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getPostCompileTransform("transform"), &noTransform);
    EXPECT_NE(block->getAttribWord(), 0u);
    // An unnamed transform cannot be registered: out of memory, as the engine says.
    EXPECT_EQ(CreateCoreDefaultSignalTypeConversionBlock<TestNonVirtualConversion>(DATATYPECONVERSION_BLOCK, "C", "",
                                                                                   &noTransform, &b.blockContext()),
              nullptr);
    ASSERT_EQ(ctx.engine.reported.size(), 2u);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(ctx.engine.reported[1].get()));
}

TEST_F(SignalTypeConversionTest, PreCompileSettingsOfBothKinds)
{
    auto& nonVirtual = b.adopt(make<TestNonVirtualConversion>(&b.blockContext()), u"NonVirtual");
    auto& isVirtual = b.adopt(make<TestVirtualConversion>(&b.blockContext()), u"Virtual");
    EXPECT_EQ(nonVirtual.InitPreCompData(), nullptr);
    EXPECT_TRUE(nonVirtual.getPreCompDisableInputScalarExpansion());
    EXPECT_TRUE(nonVirtual.getPreCompDirectFeedthrough());
    EXPECT_EQ(isVirtual.InitPreCompData(), nullptr);
    EXPECT_TRUE(isVirtual.getPreCompDisableInputScalarExpansion());
    EXPECT_FALSE(isVirtual.getPreCompDirectFeedthrough());
    EXPECT_TRUE(isVirtual.isVirtual());
    EXPECT_FALSE(nonVirtual.isVirtual());
    EXPECT_EQ(isVirtual.CreateExecutionBlock(), nullptr);
    std::unique_ptr<VNExecBlock> exec(nonVirtual.CreateExecutionBlock());
    ASSERT_NE(dynamic_cast<SignalTypeConversionExecBlock*>(exec.get()), nullptr);
    EXPECT_EQ(exec->getExecFlags(), 0x20000u);
    EXPECT_EQ(exec->getOwningBlock(), &nonVirtual);
    ASSERT_NE(isVirtual.getCapabilities(), nullptr);
    EXPECT_EQ(isVirtual.getCapabilities()->set, nonVirtual.getCapabilities()->set);
}

TEST_F(SignalTypeConversionTest, TheFamilyPredicates)
{
    auto nonVirtual = make<TestNonVirtualConversion>(&b.blockContext());
    auto modifying = make<TestVirtualConversion>(&b.blockContext());
    auto passive = make<TestVirtualConversion>(&b.blockContext());
    passive->modifies = false;
    vntest::TestBlock& plain = b.block(DATATYPECONVERSION_BLOCK, u"Plain");
    plain.answers.isVirtual = true;

    struct Case {
        const VNBlock* block;
        bool member, isVirtual, modifies;
    };
    const Case cases[] = {
        {nonVirtual.get(), true, false, false},
        {modifying.get(), true, true, true},
        {passive.get(), true, true, false},
        {&plain, false, false, false},
        {nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSignalTypeConversionBlock(c.block), c.member);
        EXPECT_EQ(IsVirtualSignalTypeConversionBlock(c.block), c.isVirtual);
        EXPECT_EQ(IsVirtualSignalTypeConversionBlockActivelyModifyingAttributes(c.block), c.modifies);
    }
}

TEST_F(SignalTypeConversionTest, TheVirtualKindWalksThroughToItsOwnPortZero)
{
    auto block = make<TestVirtualConversion>(&b.blockContext());
    for (const bool input : {true, false}) {
        VNConnectionInfoToken token;
        ASSERT_EQ(token.SetNumberOfBlocks(3), nullptr);
        if (input) {
            block->walkThroughToInputFcn(0, &token, false);
        } else {
            block->walkThroughToOutputFcn(0, &token, true);
        }
        ASSERT_EQ(token.GetNumberOfBlocks(), 1);
        EXPECT_EQ(token.GetBlock(0), block.get());
        EXPECT_EQ(token.GetPort(0), 0);
    }
}

TEST_F(SignalTypeConversionTest, PostPropagationTasksByOutputKind)
{
    for (const bool varSize : {false, true}) {
        SCOPED_TRACE(varSize);
        auto& block = b.adopt(make<TestNonVirtualConversion>(&b.blockContext()), varSize ? u"VarSize" : u"Fixed");
        block.setCompInputPortAttribBit(36, 0, true);
        block.setCompOutputPortAttribBit(36, 0, true);
        block.getCompOutputPortRecord(0).dimensionsMode = varSize ? 1 : 0;
        block.DoPostPropagationTasks();
        EXPECT_TRUE(block.testCompFlag(0x100));
        EXPECT_TRUE(block.testCompFlag(0x200));
        EXPECT_EQ(block.getCompInputPortAttribWord(0), std::uint64_t{1} << 35);
        EXPECT_EQ(block.getCompOutputPortAttribWord(0), 0u);
        EXPECT_EQ(block.getCompJacobianConfig(),
                  varSize ? VN_JACOBIAN_CONFIG_NON_CONSTANT_SCALAR : VN_JACOBIAN_CONFIG_CONSTANT_SCALAR);
        EXPECT_EQ(block.getJacobianFlag(), varSize ? 0 : 1);
        EXPECT_EQ(block.getCompForceEmitLevel(), 2);
    }
}

// ---- the execution block -----------------------------------------------------------------------------

class ConversionExecTest : public SignalTypeConversionTest {
protected:
    TestNonVirtualConversion& block = b.adopt(make<TestNonVirtualConversion>(&b.blockContext()), u"C");
    std::unique_ptr<VNExecBlock> exec{block.CreateExecutionBlock()};
    vnSimPortSignal in;
    vnSimPortSignal out;

    void wire(void* input, void* output, std::size_t elementSize)
    {
        in.address = input;
        in.elementSize = elementSize;
        out.address = output;
        out.elementSize = elementSize;
        exec->inputs = &in;
        exec->numInputs = 1;
        exec->outputs = &out;
        exec->numOutputs = 1;
    }
};

TEST_F(ConversionExecTest, OutputCopiesTheCompiledWidth)
{
    block.getCompInputPortRecord(0).dims = VnDims(3);
    const std::array<double, 4> source = {1.5, -2.0, 7.0, 9.0};
    std::array<double, 4> target = {0.0, 0.0, 0.0, 0.0};
    wire(const_cast<double*>(source.data()), target.data(), sizeof(double));
    exec->Output(0);
    EXPECT_EQ(target, (std::array<double, 4>{1.5, -2.0, 7.0, 0.0}));
}

TEST_F(ConversionExecTest, AVariableSizeInputCopiesItsCurrentElements)
{
    block.getCompInputPortRecord(0).dims = VnDims(6);
    block.getCompInputPortRecord(0).dimensionsMode = 1;
    const int current[] = {2, 2};
    in.currentDims = current;
    in.numCurrentDims = 2;
    const std::array<std::int32_t, 6> source = {1, 2, 3, 4, 5, 6};
    std::array<std::int32_t, 6> target = {};
    wire(const_cast<std::int32_t*>(source.data()), target.data(), sizeof(std::int32_t));
    exec->Output(0);
    EXPECT_EQ(target, (std::array<std::int32_t, 6>{1, 2, 3, 4, 0, 0}));
}

TEST_F(ConversionExecTest, AnOutputBufferThatIsTheInputBufferCopiesNothing)
{
    block.getCompInputPortRecord(0).dims = VnDims(2);
    std::array<double, 2> shared = {3.0, 4.0};
    wire(shared.data(), shared.data(), sizeof(double));
    exec->Output(0);
    EXPECT_EQ(exec->copyCalls, 0u);
    EXPECT_EQ(shared, (std::array<double, 2>{3.0, 4.0}));
    // Either copy-demanding input attribute (0x20000, 0x40000) makes the copy happen anyway.
    for (const int bit : {17, 18}) {
        block.getCompInputPortRecord(0).attribWord = std::uint64_t{1} << bit;
        exec->copyCalls = 0;
        exec->Output(0);
        EXPECT_EQ(exec->copyCalls, 1u);
    }
}

TEST_F(ConversionExecTest, JacobianOfAVariableSizeSignalCoversOnlyItsCurrentElements)
{
    block.getCompOutputPortRecord(0).dims = VnDims(6);
    block.getCompOutputPortRecord(0).dimensionsMode = 1;
    const int current[] = {4};
    out.currentDims = current;
    out.numCurrentDims = 1;
    wire(nullptr, nullptr, sizeof(double));
    std::array<int, 6> ir{};
    std::array<int, 7> jc{};
    std::array<double, 6> pr{};
    pr.fill(-1.0);
    exec->setJacobianArrays(ir.data(), jc.data(), pr.data());
    exec->Jacobian();
    EXPECT_EQ(pr, (std::array<double, 6>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(ir, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(jc, (std::array<int, 7>{0, 1, 2, 3, 4, 5, 6}));

    // A fixed-size output: the identity; and nothing at all while an array is missing.
    block.getCompOutputPortRecord(0).dimensionsMode = 0;
    pr.fill(-1.0);
    exec->Jacobian();
    EXPECT_EQ(pr, (std::array<double, 6>{1, 1, 1, 1, 1, 1}));
    pr.fill(-1.0);
    exec->setJacobianArrays(ir.data(), nullptr, pr.data());
    exec->Jacobian();
    exec->JacobianIrJc();
    EXPECT_EQ(pr, (std::array<double, 6>{-1, -1, -1, -1, -1, -1}));
}

TEST_F(ConversionExecTest, ACurrentWidthBeyondTheCompiledOneIsCutToIt)
{
    block.getCompOutputPortRecord(0).dims = VnDims(2);
    block.getCompOutputPortRecord(0).dimensionsMode = 1;
    const int current[] = {5};
    out.currentDims = current;
    out.numCurrentDims = 1;
    wire(nullptr, nullptr, sizeof(double));
    std::array<int, 3> ir{};
    std::array<int, 3> jc{};
    std::array<double, 3> pr = {-1.0, -1.0, -1.0};
    exec->setJacobianArrays(ir.data(), jc.data(), pr.data());
    exec->Jacobian();
    EXPECT_EQ(pr, (std::array<double, 3>{1.0, 1.0, -1.0}));
    EXPECT_EQ(jc, (std::array<int, 3>{0, 1, 2}));
}

// ---- code generation ---------------------------------------------------------------------------------

TEST_F(SignalTypeConversionTest, TheGeneratedCodeIsOneAssignment)
{
    int codeBlock = 0;
    SignalTypeConversionXCGCGCtx context(&codeBlock);
    context.constructCode();
    std::vector<int> kinds;
    for (const auto& node : context.getNodes()) {
        kinds.push_back(node->getKind());
    }
    // output variable, input expression, the read of the input, the assignment.
    EXPECT_EQ(kinds, (std::vector<int>{XCGCG::XCGCGCtx::NODE_VARIABLE, XCGCG::XCGCGCtx::NODE_VARIABLE,
                                       XCGCG::XCGCGCtx::NODE_READ, XCGCG::XCGCGCtx::NODE_ASSIGN}));
    const XCGCG::IRNode* assignment = context.getNodes().back().get();
    ASSERT_EQ(assignment->getOperands().size(), 2u);
    EXPECT_EQ(assignment->getOperands()[0], context.getOutputVar(0));
    EXPECT_EQ(assignment->getOperands()[1]->getOperands(), std::vector<XCGCG::IRNode*>{context.getInputExpr(0)});

    // The virtual kind generates nothing; the non-virtual one runs the context (and leaves nothing
    // behind).
    auto isVirtual = make<TestVirtualConversion>(&b.blockContext());
    auto nonVirtual = make<TestNonVirtualConversion>(&b.blockContext());
    EXPECT_NO_THROW(isVirtual->XCGCG(&codeBlock));
    EXPECT_NO_THROW(nonVirtual->XCGCG(&codeBlock));
}

} // namespace
