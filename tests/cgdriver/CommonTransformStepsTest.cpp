#include "tests/cgdriver/DriverTestSupport.hpp"

#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

// Sets every condition of the table to hold or to fail, negated tests included.
class AllConditions {
public:
    explicit AllConditions(bool hold)
        : structExplosion_(*VNFEAT_StructExplosion, hold ? 1 : 0),
          modRef_(*VNFEAT_ModRefForGlobalsToLocals, hold ? 1 : 0),
          globalReuse_(*VNFEAT_VantricGlobalReuse, hold ? 1 : 0),
          useIR_(*VNFEAT_UseIRModelInitCode, hold ? 1 : 0),
          env_(makeEnv())
    {
        auto& ctx = env_->context();
        ctx.setRangeAnalysisMode(hold);
        ctx.setOption(ExpressionFolding, hold);
        ctx.setOption(AccelTarget, hold);
        ctx.setUnpaddedTypeRecord(hold);
        ctx.setGlobalsToLocals(hold);
        ctx.setOptimizableVarSet(hold);
        ctx.setTargetFunctionFlag(hold);
        env_->setCodingCovSideEffects(!hold);
        env_->systemFcns().setFlags(hold ? 0 : 0x40);
        env_->setPredicate("CGIR.ShrinkTypes", hold);
    }
    const boost::shared_ptr<Env>& env() const { return env_; }

private:
    vnfeature::ScopedValue structExplosion_, modRef_, globalReuse_, useIR_;
    boost::shared_ptr<Env> env_;
};

Driver common(TargetId t, const boost::shared_ptr<Env>& env, const std::string& prefix = "fxp_")
{
    return makeDriver(t, env)->commonTransformsToOptimizeAndEmitCode(prefix);
}

TEST(CommonTransforms, StepCountsWhenNoConditionAndWhenEveryConditionHolds)
{
    struct Count {
        TargetId target;
        std::size_t none, every;
    } counts[] = {{TargetId::dpt, 71, 84}, {TargetId::accel, 71, 84}, {TargetId::llvm, 71, 84},
                  {TargetId::plc, 68, 77}, {TargetId::vnci, 55, 64},  {TargetId::vnprv, 53, 58}};
    for (const Count& c : counts) {
        {
            AllConditions none(false);
            EXPECT_EQ(common(c.target, none.env()).steps().size(), c.none) << targetName(c.target);
        }
        AllConditions every(true);
        EXPECT_EQ(common(c.target, every.env()).steps().size(), c.every) << targetName(c.target);
    }
}

const std::vector<int> dptOff = {
    120, 121, 122, 123, 127, 129, 130, 135, 140, 142, 144, 146, 147, 149, 150, 152, 158, 160, 161, 162, 164, 166, 170, 171, 172,
    174, 179, 181, 182, 184, 185, 186, 191, 192, 194, 202, 204, 206, 207, 208, 210, 211, 213, 215, 216, 217, 219, 221, 222, 223,
    224, 226, 227, 229, 230, 231, 233, 235, 236, 237, 241, 243, 245, 246, 247, 254, 256, 257, 258, 263, 264, 265, 266};

TEST(CommonTransforms, EverySwitchAndSettingOff)
{
    struct Case {
        TargetId target;
        std::vector<int> lines;
    } cases[] = {
        {TargetId::dpt, dptOff},
        {TargetId::accel, dptOff},
        {TargetId::llvm, dptOff},
        {TargetId::plc, {120, 121, 122, 123, 127, 129, 130, 135, 140, 142, 144, 146, 147, 149, 150, 152, 158, 160, 161, 162,
                         164, 166, 170, 171, 172, 174, 179, 182, 184, 185, 186, 191, 192, 196, 202, 204, 206, 207, 208, 210,
                         211, 213, 215, 216, 217, 219, 221, 222, 223, 224, 226, 227, 229, 230, 231, 235, 236, 237, 241, 243,
                         245, 246, 247, 254, 256, 257, 263, 264, 266}},
        {TargetId::vnci, {120, 121, 122, 123, 125, 129, 130, 135, 140, 144, 149, 150, 152, 160, 161, 162, 164, 166, 170, 171,
                          172, 174, 179, 184, 185, 186, 191, 192, 196, 204, 210, 211, 215, 216, 217, 221, 222, 223, 224, 229,
                          230, 231, 235, 236, 237, 241, 245, 246, 247, 254, 256, 257, 258, 263, 264, 265, 266}},
        {TargetId::vnprv, {120, 121, 122, 123, 127, 129, 135, 140, 142, 144, 146, 147, 149, 150, 152, 158, 160, 161, 162, 166,
                           170, 171, 172, 179, 184, 185, 186, 191, 196, 204, 208, 210, 216, 217, 219, 221, 222, 223, 224, 227,
                           229, 230, 231, 235, 236, 241, 245, 246, 247, 254, 263, 264, 266, 267}},
    };
    for (const Case& c : cases) {
        Driver d = common(c.target, makeEnv());
        EXPECT_EQ(stepsOf(d), named(c.lines)) << targetName(c.target);
        EXPECT_EQ(d.useImmediate(), 2);
        EXPECT_EQ(d.addServices(), 1);
    }
}

TEST(CommonTransforms, EveryConditionHoldingForDpt)
{
    AllConditions every(true);
    std::vector<int> lines = {118, 132, 133, 138, 155, 168, 176, 189, 199, 251, 261};
    lines.insert(lines.end(), dptOff.begin(), dptOff.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(stepsOf(common(TargetId::dpt, every.env())), named(lines));
}

TEST(CommonTransforms, UtilityArgumentsPerDriver)
{
    struct Case {
        TargetId target;
        std::optional<std::string> devectorized; // 192
        std::string forced;                      // 224
        std::string lowering;                    // 246
    } cases[] = {
        {TargetId::dpt, "force=0 matrixAndFixpt=0 devectorizeStep=1 devectorizeUniform=1",
         "force=1 matrixAndFixpt=1 devectorizeStep=1 devectorizeUniform=1",
         "isLowerForPrv=0 lowerAlgIntrinsics=0 codingPLCCodegen=0"},
        {TargetId::plc, "force=0 matrixAndFixpt=0 devectorizeStep=1 devectorizeUniform=1",
         "force=1 matrixAndFixpt=1 devectorizeStep=1 devectorizeUniform=1",
         "isLowerForPrv=0 lowerAlgIntrinsics=0 codingPLCCodegen=1"},
        {TargetId::vnci, "force=0 matrixAndFixpt=0 devectorizeStep=1 devectorizeUniform=1",
         "force=1 matrixAndFixpt=1 devectorizeStep=0 devectorizeUniform=1",
         "isLowerForPrv=0 lowerAlgIntrinsics=0 codingPLCCodegen=0"},
        {TargetId::vnprv, std::nullopt, "force=1 matrixAndFixpt=1 devectorizeStep=0 devectorizeUniform=0",
         "isLowerForPrv=1 lowerAlgIntrinsics=0 codingPLCCodegen=0"},
    };
    for (const Case& c : cases) {
        for (const std::string prefix : {"pfx_", ""}) {
            Driver d = common(c.target, makeEnv(), prefix);
            std::map<int, const Driver::Step*> byLine;
            for (const auto& s : d.steps()) {
                byLine[s.record.line] = &s;
            }
            if (c.devectorized) {
                EXPECT_EQ(byLine.at(192)->config->describe(), "InlineConstConfig " + *c.devectorized);
            } else {
                EXPECT_EQ(byLine.count(192), 0U);
            }
            EXPECT_EQ(byLine.at(224)->config->describe(), "InlineConstConfig " + c.forced) << targetName(c.target);
            EXPECT_EQ(byLine.at(246)->config->describe(), "AlgorithmLoweringConfig prefix=" + prefix + " " + c.lowering);
            const Driver& fixpt = *byLine.at(231)->composite->steps().at(3).composite;
            EXPECT_EQ(configOf(fixpt, 1), "FixptLoweringConfig prefix=" + prefix);
            EXPECT_EQ(byLine.at(222)->kind, Driver::Step::Kind::Scope);
            EXPECT_TRUE(byLine.at(222)->scopeFlag);
            if (c.target != TargetId::vnprv) {
                EXPECT_EQ(byLine.at(130)->config->describe(), "BooleanFlagConfig flag=0");
            }
        }
    }
}

TEST(CommonTransforms, StructExplosionAddsTwoRowsAndReadsTwiceWhenItHolds)
{
    struct Case {
        TargetId target;
        int value;
        std::optional<std::string> flag;
        long uses;
    } cases[] = {{TargetId::dpt, 1, "flag=0", 2},   {TargetId::accel, 2, "flag=1", 2},
                 {TargetId::llvm, 5, "flag=1", 2},  {TargetId::dpt, 0, std::nullopt, 1},
                 {TargetId::dpt, -1, std::nullopt, 1}, {TargetId::plc, 2, std::nullopt, 0},
                 {TargetId::vnci, 2, std::nullopt, 0}, {TargetId::vnprv, 2, std::nullopt, 0}};
    for (const Case& c : cases) {
        vnfeature::ScopedValue value(*VNFEAT_StructExplosion, c.value);
        VNFEAT_StructExplosion->resetUses();
        Driver d = common(c.target, makeEnv());
        const auto steps = stepsOf(d);
        const auto at = std::find(steps.begin(), steps.end(), "132 VNCG.PeepholeFieldAssignments");
        if (c.flag) {
            ASSERT_NE(at, steps.end()) << targetName(c.target) << " at " << c.value;
            EXPECT_EQ(*(at + 1), "133 VNCG.StructExplosion");
            EXPECT_EQ(configOf(d, static_cast<std::size_t>(at - steps.begin()) + 1), "BooleanFlagConfig " + *c.flag);
        } else {
            EXPECT_EQ(at, steps.end()) << targetName(c.target) << " at " << c.value;
        }
        EXPECT_EQ(VNFEAT_StructExplosion->uses(), c.uses) << targetName(c.target) << " at " << c.value;
    }
}

TEST(CommonTransforms, MatrixFlatteningRunsBeforeOrAfterTheLoopSteps)
{
    for (int value : {0, 1, -3}) {
        vnfeature::ScopedValue value_(*VNFEAT_CGIRPreMatrixFlatteningOpt, value);
        VNFEAT_CGIRPreMatrixFlatteningOpt->resetUses();
        Driver d = common(TargetId::vnprv, makeEnv());
        std::vector<std::size_t> sizes;
        for (const auto& s : d.steps()) {
            if (s.name == "VNCG.MatrixFlatteningComposite") {
                sizes.push_back(s.composite->steps().size());
            }
        }
        EXPECT_EQ(sizes, (std::vector<std::size_t>{value == 0 ? 3U : 0U, value == 0 ? 0U : 3U})) << value;
        EXPECT_EQ(VNFEAT_CGIRPreMatrixFlatteningOpt->uses(), 2);
    }
}

TEST(CommonTransforms, GlobalsToLocalsAsksForTheVariableSetOnlyWhenItIsOn)
{
    struct Case {
        bool globalsToLocals, varSet, added;
        long queries;
    } cases[] = {{true, true, true, 1}, {true, false, false, 1}, {false, true, false, 0}};
    for (const Case& c : cases) {
        auto env = makeEnv();
        env->context().setGlobalsToLocals(c.globalsToLocals);
        env->context().setOptimizableVarSet(c.varSet);
        Driver d = common(TargetId::plc, env);
        const auto steps = stepsOf(d);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "199 VNCG.globals2locals"), c.added ? 1 : 0);
        EXPECT_EQ(env->context().optimizableVarSetQueries(), c.queries);
    }
}

TEST(CommonTransforms, TargetFunctionsAndTheShrinkTypesPredicate)
{
    struct Case {
        TargetId target;
        std::vector<Bit> bits;
        bool added;
    } cases[] = {{TargetId::accel, {}, true},           {TargetId::llvm, {}, false},
                 {TargetId::llvm, {AccelTarget}, true}, {TargetId::vnci, {}, false},
                 {TargetId::vnci, {AccelTarget}, true}, {TargetId::dpt, {AccelTarget}, false},
                 {TargetId::plc, {AccelTarget}, false}, {TargetId::vnprv, {AccelTarget}, false}};
    for (const Case& c : cases) {
        auto env = makeEnv(c.bits);
        env->context().setTargetFunctionFlag(true);
        const auto steps = stepsOf(common(c.target, env));
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "239 VNCG.XFormTargetFcns"), c.added ? 1 : 0)
            << targetName(c.target);
    }

    for (TargetId t : allTargets) {
        auto env = makeEnv();
        env->setPredicate("CGIR.ShrinkTypes", true);
        Driver d = common(t, env);
        const bool asks = t != TargetId::vnci && t != TargetId::vnprv;
        const auto& queries = env->predicateQueries();
        EXPECT_EQ(std::count(queries.begin(), queries.end(), "CGIR.ShrinkTypes"), asks ? 1 : 0) << targetName(t);
        if (asks) {
            const auto steps = stepsOf(d);
            const auto shrink = std::find(steps.begin(), steps.end(), "243 CGIR.ShrinkTypes");
            const auto peephole = std::find(steps.begin(), steps.end(), "251 CGIR.PeepholeCore");
            EXPECT_LT(shrink, peephole) << targetName(t);
            EXPECT_NE(peephole, steps.end()) << targetName(t);
        }
    }
}

TEST(CommonTransforms, FoldingIsOnlyListed)
{
    auto env = makeEnv({ExpressionFolding});
    Driver d = common(TargetId::dpt, env);
    EXPECT_TRUE(env->runLog().empty());
    const auto steps = stepsOf(d);
    EXPECT_EQ(steps.at(8), "138 VNCG.ExpressionFoldingAggregate");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "155 VNCG.CoreExprFolding"), steps.end());
}

} // namespace
