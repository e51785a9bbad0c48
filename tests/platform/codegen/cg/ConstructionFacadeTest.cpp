// The recording construction facade: constructs become trace lines, a diverted construction target
// takes the lines instead, and library lookups answer the registered functions only.
#include "platform/codegen/cg/ConstructionFacade.hpp"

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

} // namespace
