#include "cgdriver/DriverUtilities.hpp"

#include "tests/cgdriver/DriverTestSupport.hpp"
#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;
using Strings = std::vector<std::string>;

const TransformTraceability callerRecord{"caller.txt", 77};

long countOf(const Strings& log, const std::string& entry)
{
    return std::count(log.begin(), log.end(), entry);
}

TEST(ConstantExpressionFolding, OnePassRunsTheConstantFoldThenTheExpressionFoldingAtOnce)
{
    auto env = makeEnv();
    AbstractDriverPartialImpl::runConstantExpressionFolding(env);
    const Strings log = {
        "run VNCG.ConstantFold util:130",
        "execute Run Expression Folding util:112",
        "run VNCG.ExpressionFolding1 util:107",
        "run VNCG.xcgcg_peephole util:108",
        "run VNCG.ExpressionFolding2 util:109",
        "run VNCG.xcgcg_peephole util:110",
        "flush",
        "composite VNCG.CoreExprFolding util:132",
    };
    EXPECT_EQ(env->runLog(), log);
}

struct FoldingScript {
    const char* why;
    std::vector<std::int32_t> constantChanges;
    std::vector<std::int32_t> expressionChanges; // reported by "VNCG.ExpressionFolding2"
    long passes;
};

TEST(ConstantExpressionFolding, StopsWhenAPassChangesNothingAndAfterThreePasses)
{
    const FoldingScript scripts[] = {
        {"nothing changes", {}, {}, 1},
        {"constants keep changing", {1, 1, 1, 1, 1}, {}, 3},
        {"expressions keep changing", {}, {2, 2, 2, 2, 2}, 3},
        {"the second pass changes nothing", {3, 0, 5}, {0, 0, 5}, 2},
        {"only expressions change in the first pass", {0, 0}, {1, 0, 7}, 2},
    };
    for (const FoldingScript& s : scripts) {
        auto env = makeEnv();
        env->scriptChanges("VNCG.ConstantFold", s.constantChanges);
        env->scriptChanges("VNCG.ExpressionFolding2", s.expressionChanges);
        AbstractDriverPartialImpl::runConstantExpressionFolding(env);
        EXPECT_EQ(countOf(env->runLog(), "run VNCG.ConstantFold util:130"), s.passes) << s.why;
        EXPECT_EQ(countOf(env->runLog(), "composite VNCG.CoreExprFolding util:132"), s.passes) << s.why;
        EXPECT_EQ(countOf(env->runLog(), "execute Run Expression Folding util:112"), s.passes) << s.why;
    }
}

struct UtilityCase {
    const char* why;
    std::function<DriverQuery(Driver&, Env*)> call;
    std::string step; // "<name> {<config>}", empty when nothing is added
};

TEST(DriverUtilities, SingleStepUtilitiesAddOneConfiguredTransformWithTheCallersRecord)
{
    using IC = InlineConstConfig;
    using AL = AlgorithmLoweringConfig;
    using Phase = CG::analysis::InspectorPhaseId;
    using Mode = CG::analysis::DesignInspectorModeId;
    const UtilityCase cases[] = {
        {"SetEnabled defaults",
         [](Driver& d, Env* e) { return DriverUtilities::SetEnabled(&d, e, callerRecord); },
         "VNCG.DesignInspector.enable {DesignInspectorConfig phase=0 mode=0 enabled=0}"},
        {"SetEnabled on, mode 1",
         [](Driver& d, Env* e) { return DriverUtilities::SetEnabled(&d, e, callerRecord, true, Mode{1}); },
         "VNCG.DesignInspector.enable {DesignInspectorConfig phase=0 mode=1 enabled=1}"},
        {"RunAnalysis keeps mode 0 and disabled",
         [](Driver& d, Env* e) { return DriverUtilities::RunAnalysis(&d, e, callerRecord, Phase{5}); },
         "VNCG.DesignInspector.runAnalysis {DesignInspectorConfig phase=5 mode=0 enabled=0}"},
        {"ConstantFoldUD", [](Driver& d, Env* e) { return DriverUtilities::ConstantFoldUD(&d, e, callerRecord, true); },
         "CGIR.ConstantFoldUD {BooleanFlagConfig flag=1}"},
        {"CacheGlobalRefs mode 1",
         [](Driver& d, Env* e) { return DriverUtilities::CacheGlobalRefs(&d, e, callerRecord, CG::transform::CacheGlobalRefs::Expr); },
         "VNCG.CacheGlobalRefs {CacheGlobalRefsExprConfig}"},
        {"CacheGlobalRefs mode 0",
         [](Driver& d, Env* e) { return DriverUtilities::CacheGlobalRefs(&d, e, callerRecord, CG::transform::CacheGlobalRefs::Normal); },
         "VNCG.CacheGlobalRefs {CacheGlobalRefsNormalConfig}"},
        {"CacheGlobalRefs another mode adds nothing",
         [](Driver& d, Env* e) {
             return DriverUtilities::CacheGlobalRefs(&d, e, callerRecord, CG::transform::CacheGlobalRefs::CachingMod(2));
         },
         ""},
        {"RaiseShiftOps", [](Driver& d, Env* e) { return DriverUtilities::RaiseShiftOps(&d, e, callerRecord, "fx_"); },
         "VNCG.RaiseShiftOps {FixptLoweringConfig prefix=fx_}"},
        {"AlgorithmLoweringInline (false, false)",
         [](Driver& d, Env* e) { return DriverUtilities::AlgorithmLoweringInline(&d, e, callerRecord, false, false); },
         "VNCG.AlgorithmLoweringInline {BooleanFlagConfig flag=1}"},
        {"AlgorithmLoweringInline (true, false)",
         [](Driver& d, Env* e) { return DriverUtilities::AlgorithmLoweringInline(&d, e, callerRecord, true, false); },
         "VNCG.AlgorithmLoweringInline {BooleanFlagConfig flag=0}"},
        {"AlgorithmLoweringInline (false, true)",
         [](Driver& d, Env* e) { return DriverUtilities::AlgorithmLoweringInline(&d, e, callerRecord, false, true); },
         "VNCG.AlgorithmLoweringInline {BooleanFlagConfig flag=0}"},
        {"BackFolding", [](Driver& d, Env* e) { return DriverUtilities::BackFolding(&d, e, callerRecord, false); },
         "VNCG.back_folding {BooleanFlagConfig flag=0}"},
        {"StructExplosion", [](Driver& d, Env* e) { return DriverUtilities::StructExplosion(&d, e, callerRecord, true); },
         "VNCG.StructExplosion {BooleanFlagConfig flag=1}"},
        {"Globals2Locals", [](Driver& d, Env* e) { return DriverUtilities::Globals2Locals(&d, e, callerRecord, true); },
         "VNCG.globals2locals {BooleanFlagConfig flag=1}"},
        {"ConvertIfSameCondition",
         [](Driver& d, Env* e) { return DriverUtilities::ConvertIfSameCondition(&d, e, callerRecord, false); },
         "CGIR.ConvertIfWithIdenticalCondition {BooleanFlagConfig flag=0}"},
        {"InlineConst, devectorize options; 2 is not 1",
         [](Driver& d, Env* e) {
             return DriverUtilities::InlineConst(&d, e, callerRecord, IC::DevectorizeStepConst{2}, IC::DevectorizeUniformConst{1});
         },
         "VNCG.InlineConst {InlineConstConfig force=0 matrixAndFixpt=0 devectorizeStep=0 devectorizeUniform=1}"},
        {"InlineConst, four options",
         [](Driver& d, Env* e) {
             return DriverUtilities::InlineConst(&d, e, callerRecord, IC::Force{1}, IC::InlineConstMatrixAndFixpt{1},
                                                 IC::DevectorizeStepConst{0}, IC::DevectorizeUniformConst{1});
         },
         "VNCG.InlineConst {InlineConstConfig force=1 matrixAndFixpt=1 devectorizeStep=0 devectorizeUniform=1}"},
        {"AlgorithmLowering, three options",
         [](Driver& d, Env* e) {
             return DriverUtilities::AlgorithmLowering(&d, e, callerRecord, "p_", AL::IsLowerForPrv{1},
                                                       AL::LowerAlgIntrinsics{0}, AL::CodingPLCCodegen{2});
         },
         "VNCG.AlgorithmLowering {AlgorithmLoweringConfig prefix=p_ isLowerForPrv=1 lowerAlgIntrinsics=0 codingPLCCodegen=0}"},
        {"AlgorithmLowering, two options: intrinsics stay on",
         [](Driver& d, Env* e) {
             return DriverUtilities::AlgorithmLowering(&d, e, callerRecord, "", AL::IsLowerForPrv{0}, AL::CodingPLCCodegen{1});
         },
         "VNCG.AlgorithmLowering {AlgorithmLoweringConfig prefix= isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=1}"},
    };
    for (const UtilityCase& c : cases) {
        auto env = makeEnv();
        Driver driver(env, UseImmediate{2}, AddServices{1});
        const DriverQuery q = c.call(driver, env.get());
        if (c.step.empty()) {
            EXPECT_TRUE(driver.empty()) << c.why;
            EXPECT_FALSE(q.valid()) << c.why;
            continue;
        }
        ASSERT_EQ(driver.steps().size(), 1U) << c.why;
        const Driver::Step& s = driver.steps()[0];
        EXPECT_EQ(s.name + " {" + s.config->describe() + "}", c.step) << c.why;
        EXPECT_EQ(s.record, callerRecord) << c.why;
        EXPECT_EQ(q.driver, &driver) << c.why;
        EXPECT_EQ(q.index, 0U) << c.why;
    }
}

TEST(DriverUtilities, CoreExprFoldingWithoutCountOnlyListsItsStepsOnOneConfiguration)
{
    auto env = makeEnv();
    env->setServicesNeeded(0);
    Driver folding = DriverUtilities::CoreExprFolding(env);
    EXPECT_EQ(stepsOf(folding), (Strings{"util:107 VNCG.ExpressionFolding1", "util:108 VNCG.xcgcg_peephole",
                                         "util:109 VNCG.ExpressionFolding2", "util:110 VNCG.xcgcg_peephole"}));
    EXPECT_EQ(folding.useImmediate(), 2);
    EXPECT_EQ(folding.addServices(), 0);
    EXPECT_EQ(folding.steps()[0].config, folding.steps()[2].config);
    EXPECT_EQ(configOf(folding, 0), "configXCGFoldExpression");
    EXPECT_TRUE(env->runLog().empty());
}

TEST(DriverUtilities, CoreExprFoldingWithCountRunsAndStoresTheChangesOfBothPasses)
{
    auto env = makeEnv();
    env->scriptChanges("VNCG.ExpressionFolding1", {2});
    env->scriptChanges("VNCG.ExpressionFolding2", {3});
    std::int32_t changes = -1;
    Driver folding = DriverUtilities::CoreExprFolding(env, &changes);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(env->runLog().front(), "execute Run Expression Folding util:112");
    EXPECT_EQ(env->runLog().back(), "flush");
}

TEST(DriverUtilities, FixptLoweringNestsTheFixptCompositeWithTheSymbolicDivisionFlag)
{
    struct Case {
        int replaceSymbDiv;
        const char* flag;
    } cases[] = {{0, "flag=0"}, {1, "flag=1"}, {2, "flag=1"}, {-1, "flag=0"}};
    for (const Case& c : cases) {
        vnfeature::ScopedValue value(*VNFEAT_ReplaceSymbDivByDummyCallExpr, c.replaceSymbDiv);
        VNFEAT_ReplaceSymbDivByDummyCallExpr->resetUses();
        auto env = makeEnv();
        Driver lowering = DriverUtilities::RunFixptLowering(env, "fxp_");
        EXPECT_EQ(stepsOf(lowering), (Strings{"util:171 VNCG.EmulateLongInit", "util:172 VNCG.Core2Classic",
                                              "util:173 VNCG.Core2ClassicTypeCheck",
                                              "util:174 VNCG.CreateFixptComposite", "util:175 VNCG.EmulateLongTerm"}));
        const Driver& fixpt = *lowering.steps()[3].composite;
        EXPECT_EQ(stepsOf(fixpt), (Strings{"util:161 VNCG.AddRangeForSymbolicSizeExpr", "util:163 VNCG.Fixpt",
                                           "util:164 VNCG.RemoveRangeForSymbolicSizeExpr"}));
        EXPECT_EQ(configOf(fixpt, 0), std::string("BooleanFlagConfig ") + c.flag);
        EXPECT_EQ(configOf(fixpt, 1), "FixptLoweringConfig prefix=fxp_");
        EXPECT_EQ(VNFEAT_ReplaceSymbDivByDummyCallExpr->uses(), 1);
    }
}

TEST(DriverUtilities, ConditionalComposites)
{
    auto env = makeEnv();
    EXPECT_TRUE(DriverUtilities::MatrixFlattening(env, false).empty());
    EXPECT_EQ(stepsOf(DriverUtilities::MatrixFlattening(env, true)),
              (Strings{"util:191 CGIR.MatrixFlattening", "util:200 VNCG.xcgcg_peephole", "util:209 CGIR.ConstantDevectorize"}));
    EXPECT_EQ(stepsOf(DriverUtilities::RaiseForScope(env)),
              (Strings{"util:240 CGIR.RaiseForLoop", "util:244 VNCG.XCGRemoveEmptyLoops"}));

    EXPECT_TRUE(DriverUtilities::NormalizeLoops(env).empty());
    env->setPredicate("CGIR.NormalizeLoops", true);
    EXPECT_EQ(stepsOf(DriverUtilities::NormalizeLoops(env)),
              (Strings{"util:220 CGIR.NormalizeLoops", "util:221 CGIR.PeepholeCore"}));
    EXPECT_EQ(env->predicateQueries(), (Strings{"CGIR.NormalizeLoops", "CGIR.NormalizeLoops"}));
}

} // namespace
