// The recording construction facade: constructs become trace lines, a diverted construction target
// takes the lines instead, and library lookups answer the registered functions only.
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/blockdiagram/blockcore/XCGLastError.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ConstructionFacadeTest, ConstructsAreTracedOneLineEach)
{
    CG::SimpleConstructionFacade f;
    CG::Var* msg = f.localVar("msg", f.pointerT(f.voidT()));
    CG::Fcn* create = f.declareExternalFcn("createMessage", {}, f.pointerT(f.voidT()));
    CG::Var* payload = f.localVar("u", f.namedT("real_T"));
    f.assign(msg, f.callE(create, {f.namedConstE("mgr"), CG::varE(payload), f.uintConstE(16), CG::derefE(msg)}));
    f.statement(f.mulE(f.sizeofE(f.namedT("real_T")), f.intConstE(2)));
    EXPECT_EQ(f.trace, (std::vector<std::string>{"var void* msg", "var real_T u", "msg = createMessage(mgr, u, 16U, *msg)",
                                                 "sizeof(real_T) * 2"}));
    EXPECT_EQ(f.pointerT(f.voidT()), f.pointerT(f.voidT()));
    EXPECT_EQ(f.pointerT(f.voidT())->getPointee(), f.voidT());
    EXPECT_EQ(CG::varE(nullptr), nullptr);
}

TEST(ConstructionFacadeTest, ADivertedTargetTakesTheLines)
{
    CG::SimpleConstructionFacade f;
    CG::FcnBuilder builder(f, "code_diverter");
    CG::Cfg& cfg = builder.getFcn()->getCfg();
    f.setConstructionTarget(&cfg);
    f.statement(f.namedConstE("inside"));
    f.setConstructionTarget(nullptr);
    f.statement(f.namedConstE("outside"));
    EXPECT_EQ(cfg.lines, std::vector<std::string>{"inside"});
    EXPECT_EQ(f.trace, std::vector<std::string>{"outside"});
    EXPECT_EQ(f.findFcn("code_diverter"), builder.getFcn());
}

TEST(ConstructionFacadeTest, LibraryLookupsAnswerRegisteredFunctionsOnly)
{
    CG::SimpleConstructionFacade f;
    f.addLibraryFcn(76, 11, "sendMessage");
    CG::MathModes modes{f.getOverflowMode(), f.getRoundingMode(), false, false};
    CG::Fcn* send = CG::LibraryFcn::lookup(&f, 76, {f.pointerT(f.voidT()), f.targetIntT()}, f.targetUintT(), modes,
                                           CG::AlgorithmFcnInfo{11, -1, -1});
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->getName(), "sendMessage");
    EXPECT_EQ(send->getOutputType(), f.targetUintT());
    EXPECT_EQ(CG::LibraryFcn::lookup(&f, 76, {}, f.voidT(), modes, CG::AlgorithmFcnInfo{12, -1, -1}), nullptr);
    ASSERT_EQ(f.lookups.size(), 2U);
    EXPECT_EQ(f.lookups[0].inputs, (std::vector<std::string>{"void*", "int"}));
    EXPECT_EQ(f.lookups[1].opCode, 12);
    EXPECT_EQ(CG::LibraryFcn::lookup(nullptr, 76, {}, nullptr, modes, {}), nullptr);
}

TEST(ConstructionFacadeTest, FreeExpressionMakersNeedAFacade)
{
    CG::Var v("x");
    EXPECT_THROW((void)CG::varE(&v), std::logic_error);
}

TEST(ConstructionFacadeTest, RegionsScopesAndTypes)
{
    CG::SimpleConstructionFacade f;
    CG::Scope scope;
    CG::Fcn* first = CG::FcnBuilder(scope, "code_diverter").getFcn();
    CG::Fcn* second = CG::FcnBuilder(scope, "code_diverter").getFcn();
    EXPECT_NE(first, second) << "a scope makes a new function each time";
    EXPECT_EQ(scope.find("code_diverter"), first);
    second->getCfg().lines = {"exec A kind 7", "exec B kind 7"};

    CG::Region* inner = f.makeRegion();
    CG::Var v("v");
    inner->appendAssign(&v, f.stringConstE("text"));
    CG::Region* outer = f.makeRegion();
    EXPECT_TRUE(outer->empty());
    outer->appendBasicBlock(f.createIntrinsicCallExprFromFcn(first, {}, f.voidT(), {f.intConstE(-1), nullptr}));
    outer->appendRegion(inner);
    outer->appendCall(second);
    outer->appendCall(first);
    EXPECT_EQ(outer->getLines(), (std::vector<std::string>{"code_diverter(-1, <null>)", "v = \"text\"",
                                                           "call code_diverter { exec A kind 7; exec B kind 7 }",
                                                           "call code_diverter { }"}));
    EXPECT_TRUE(f.trace.empty()) << "a region is not emitted until appended";
    EXPECT_EQ(f.dataTypeT(0)->getName(), "double");
    EXPECT_EQ(f.dataTypeT(7)->getName(), "uint32");
    EXPECT_EQ(f.dataTypeT(40)->getName(), "dt40");
    EXPECT_EQ(f.dataTypeT(40), f.dataTypeT(40));
}

TEST(ConstructionFacadeTest, TheBlocksInterfaceDeclaresOncePerNameAndDivertsItsEmissions)
{
    CG::SimpleConstructionFacade f;
    XCGCG::CGIR_Block_IF block;
    EXPECT_THROW((void)block.namedConstantExpr("tSimStruct"), std::logic_error) << "no facade yet";
    block.setFacade(&f);
    CG::Fcn* a = block.declareExternalFcn("memcpy", 3, f.voidT());
    EXPECT_EQ(block.declareExternalFcn("memcpy", 3, f.voidT()), a);
    EXPECT_NE(block.getHbxLibFcn("memcpy", 3, f.voidT()), a) << "the library's is another function";
    EXPECT_EQ(block.getDeclarations(), (std::vector<std::string>{"extern memcpy/3 -> void", "hbx memcpy/3 -> void"}));
    EXPECT_EQ(block.namedConstantExpr("")->getText(), "\"\"");
    block.emitSystemExecution(nullptr, 7);
    CG::Cfg cfg;
    block.setConstructionTarget(&cfg);
    block.emitSystemExecution(nullptr, 2);
    EXPECT_EQ(block.getCode(), std::vector<std::string>{"exec ? kind 7"});
    EXPECT_EQ(cfg.lines, std::vector<std::string>{"exec ? kind 2"});
}

TEST(ConstructionFacadeTest, TheSFunctionLayerAppendsRegionsToTheBlocksCode)
{
    XCG::SFunLayer::reset();
    CG::SimpleConstructionFacade f;
    vntest::BareBlock blk;
    XCG::BuilderContext context;
    context.block = &blk;
    SFun_Block_Impl* impl = SFun_create_Block_Impl_internal(nullptr, &context, nullptr, 1, 2);
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(SFun_Block_getVnBlock(impl), &blk);
    EXPECT_EQ(SFun_Block_cgirFacade(impl), nullptr);
    EXPECT_STREQ(SFun_getLastError(), "the block's code has no construction facade");
    SFun_Block_dtor(impl);

    context.facade = &f;
    impl = SFun_create_Block_Impl_internal(nullptr, &context, nullptr, 1, 2);
    EXPECT_EQ(SFun_Block_cgirFacade(impl), &f);
    CG::Region* region = f.makeRegion();
    region->appendBasicBlock(f.namedConstE("a"));
    region->appendBasicBlock(f.namedConstE("b"));
    EXPECT_EQ(SFun_Block_cgirAppendRegion(impl, region), 1);
    EXPECT_EQ(f.trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SFun_Block_cgirAppendRegion(impl, nullptr), 0);
    XCG::SFunLayer::failNext(XCG::SFunLayer::Op::AppendRegion);
    EXPECT_EQ(SFun_Block_cgirAppendRegion(impl, region), 0);
    EXPECT_STREQ(SFun_getLastError(), "the region could not be appended");
    EXPECT_EQ(f.trace.size(), 2U);
    EXPECT_EQ(SFun_Block_getVnBlock(nullptr), nullptr);
    SFun_Block_dtor(impl);
    SFun_setLastError_c(nullptr);
    XCG::SFunLayer::reset();
}

} // namespace
