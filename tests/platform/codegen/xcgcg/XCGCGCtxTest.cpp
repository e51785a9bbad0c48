#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using XCGCG::IRNode;
using XCGCG::XCGCGCtx;

namespace {

struct Assertion {
    std::string file;
    int line = 0;
    std::string condition;
};
std::vector<Assertion> gAssertions;

void recordAssertion(const char* file, int line, const char* condition)
{
    gAssertions.push_back({file, line, condition});
}

int blockInterface; // any object stands for the block's code-generation interface

} // namespace

TEST(XCGCGCtx, AssignWrapsAVariableValueInARead)
{
    XCGCGCtx ctx(&blockInterface);
    IRNode variable(XCGCGCtx::NODE_VARIABLE);
    IRNode source(XCGCGCtx::NODE_VARIABLE);
    IRNode* node = ctx.assign(&variable, &source);
    ASSERT_EQ(ctx.getNodes().size(), 2u);
    const IRNode* read = ctx.getNodes()[0].get();
    EXPECT_EQ(read->getKind(), 1041);
    EXPECT_EQ(read->getOperands(), (std::vector<IRNode*>{&source}));
    EXPECT_EQ(node, ctx.getNodes()[1].get());
    EXPECT_EQ(node->getKind(), 1009);
    EXPECT_EQ(node->getOperands(), (std::vector<IRNode*>{&variable, const_cast<IRNode*>(read)}));
    EXPECT_EQ(ctx.numOutstandingOperandArrays(), 0u);
}

TEST(XCGCGCtx, AssignOfANullOrNonVariableValueAppendsOnlyTheAssignment)
{
    XCGCGCtx ctx(&blockInterface);
    IRNode variable(XCGCGCtx::NODE_VARIABLE);
    IRNode constant(1087);
    IRNode* a = ctx.assign(&variable, nullptr);
    IRNode* b = ctx.assign(&variable, &constant);
    ASSERT_EQ(ctx.getNodes().size(), 2u);
    EXPECT_EQ(a->getKind(), 1009);
    EXPECT_EQ(a->getOperands(), (std::vector<IRNode*>{&variable, nullptr}));
    EXPECT_EQ(b->getOperands(), (std::vector<IRNode*>{&variable, &constant}));
    EXPECT_EQ(ctx.numOutstandingOperandArrays(), 0u);
}

TEST(XCGCGCtx, AssignWithoutABlockReachesTheAssertionHandlerAndBuildsNothing)
{
    gAssertions.clear();
    const XcgcgAssertionHandler previous = setXcgcgAssertionHandler(&recordAssertion);
    XCGCGCtx ctx(nullptr);
    IRNode variable(XCGCGCtx::NODE_VARIABLE);
    IRNode source(XCGCGCtx::NODE_VARIABLE);
    EXPECT_EQ(ctx.assign(&variable, &source), nullptr);
    EXPECT_EQ(ctx.assign(&variable, nullptr), nullptr);
    setXcgcgAssertionHandler(previous);

    EXPECT_TRUE(ctx.getNodes().empty());
    ASSERT_EQ(gAssertions.size(), 2u);
    EXPECT_EQ(gAssertions[0].file, "platform/codegen/xcgcg/XCGCGCtx.hpp");
    EXPECT_EQ(gAssertions[0].line, 570);
    EXPECT_EQ(gAssertions[0].condition, "_xcgBlk != NULL");

    // The layer's own handler throws.
    EXPECT_THROW(ctx.assign(&variable, nullptr), vnsv::except::DiagnosticException);
    EXPECT_TRUE(ctx.getNodes().empty());
}

namespace {

// A context that notes which hooks the emission step ran, in order.
class HookOrder : public XCGCGCtx {
public:
    using XCGCGCtx::XCGCGCtx;
    std::vector<int> ran;
    void unnamedHook01() override { ran.push_back(1); }
    void unnamedHook04() override { ran.push_back(4); }
    void unnamedHook08() override { ran.push_back(8); }
};

} // namespace

TEST(XCGCGCtx, ConstructCodeRunsTheHooksInSlotOrderAndPortNodesAreKept)
{
    int blockInterface = 0;
    HookOrder ctx(&blockInterface);
    ctx.constructCode();
    EXPECT_EQ(ctx.ran, (std::vector<int>{1, 4, 8}));
    EXPECT_TRUE(ctx.getNodes().empty()); // the defaults emit nothing

    IRNode* out = ctx.getOutputVar(0);
    EXPECT_EQ(ctx.getOutputVar(0), out);
    EXPECT_NE(ctx.getInputExpr(0), out);
    EXPECT_NE(ctx.getOutputVar(1), out);
    EXPECT_EQ(out->getKind(), XCGCGCtx::NODE_VARIABLE);
    EXPECT_EQ(ctx.getNodes().size(), 3u);
}
