#include "tests/cgdriver/DriverTestSupport.hpp"

#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

const std::map<int, std::string> complexNames = {
    {52, "VNCG.setCRLFlag"},     {54, "CGIR.ComplexLowerOps"}, {55, "VNCG.tfl_lower_complex_fcns"},
    {56, "VNCG.ComplexLowering"}, {58, "VNCG.clearCRLFlag"},   {60, "VNCG.Struct_Explode"},
    {61, "VNCG.xcgcg_peephole"}, {63, "VNCG.PeepholeFieldAssignmentsExcludeReferences"},
};

const std::map<int, std::string> memcpyNames = {
    {72, "VNCG.RemoveExtraNewLines"}, {73, "VNCG.Memcpy"}, {75, "VNCG.Memset"}, {78, "VNCG.DeadCodeElimination"},
};

const std::map<int, std::string> algorithmNames = {
    {329, "CGIR.InsertMisraTags"},     {332, "VNCG.DesignInspector.runAnalysis"},
    {334, "VNCG.RemoveExtraNewLines"}, {337, "VNCG.AlgorithmLowering"},
    {338, "VNCG.RemoveExtraNewLines"}, {340, "VNCG.InsertPrototypesForInterScopeCallExprs"},
    {342, "VNCG.AlgorithmLoweringInline"}, {344, "CGIR.UnfoldMatrixIndices"},
};

struct Golden {
    TargetId target;
    std::vector<Bit> bits;
    std::vector<int> lines;
};

TEST(ComplexLowering, StepsPerDriver)
{
    const Golden cases[] = {
        {TargetId::dpt, {}, {54, 55, 56, 60, 61, 63}},
        {TargetId::dpt, {LlvmBackEnd}, {54, 55, 56, 60, 61, 63}},
        {TargetId::accel, {}, {54, 55, 56, 60, 61, 63}},
        {TargetId::llvm, {}, {52, 54, 55, 56, 58, 60, 61, 63}},
        {TargetId::plc, {}, {54, 55, 56, 60, 61, 63}},
        {TargetId::vnci, {}, {54, 55, 56, 60, 61}},
        {TargetId::vnci, {LlvmBackEnd}, {52, 54, 55, 56, 58, 60, 61}},
        {TargetId::vnprv, {}, {56, 60, 61, 63}},
        {TargetId::vnprv, {LlvmBackEnd}, {56, 60, 61, 63}},
    };
    for (const Golden& g : cases) {
        auto env = makeEnv(g.bits);
        Driver d = makeDriver(g.target, env)->runComplexLowering();
        EXPECT_EQ(stepsOf(d), expected(g.lines, complexNames)) << targetName(g.target);
        EXPECT_EQ(d.useImmediate(), 2);
        EXPECT_EQ(d.addServices(), 1);
        EXPECT_TRUE(env->runLog().empty());
    }
}

TEST(ComplexLowering, ConfiguredStepsShareOneConfiguration)
{
    Driver d = makeDriver(TargetId::llvm, makeEnv())->runComplexLowering();
    const auto& steps = d.steps();
    ASSERT_EQ(steps.size(), 8U);
    ASSERT_TRUE(steps[0].config);
    EXPECT_EQ(steps[0].config->describe(), "ComplexLoweringConfig");
    EXPECT_EQ(steps[3].config, steps[0].config); // 56
    EXPECT_EQ(steps[4].config, steps[0].config); // 58
    EXPECT_FALSE(steps[1].config);
}

TEST(ComplexLowering, ImmediateExecutionWithoutComplexDataListsNothing)
{
    auto env = makeEnv();
    env->setImmediateExecutionForced(true);
    EXPECT_TRUE(makeDriver(TargetId::dpt, env)->runComplexLowering().empty());
    env->setHasComplexData(true);
    Driver d = makeDriver(TargetId::dpt, env)->runComplexLowering();
    EXPECT_EQ(stepsOf(d), expected({54, 55, 56, 60, 61, 63}, complexNames));
    EXPECT_EQ(driverLinesRun(*env), (std::vector<int>{54, 55, 56, 60, 61, 63}));
}

TEST(MemcpyMemset, OffGivesAnEmptyListForEveryDriver)
{
    vnfeature::ScopedValue off(*VNFEAT_Memcpy, 0);
    for (TargetId t : allTargets) {
        if (t == TargetId::plc) {
            continue; // has no such list
        }
        VNFEAT_Memcpy->resetUses();
        auto driver = makeDriver(t, makeEnv());
        EXPECT_TRUE(memcpyMemsetOf(*driver).empty()) << targetName(t);
        EXPECT_EQ(VNFEAT_Memcpy->uses(), 1) << targetName(t);
    }
}

TEST(MemcpyMemset, OnAtAnyNonZeroValue)
{
    for (int value : {1, -1}) {
        vnfeature::ScopedValue on(*VNFEAT_Memcpy, value);
        const Golden cases[] = {
            {TargetId::dpt, {}, {72, 73, 75, 78}},  {TargetId::accel, {}, {72, 73, 75, 78}},
            {TargetId::llvm, {}, {72, 73, 75, 78}}, {TargetId::vnci, {}, {72, 73, 78}},
            {TargetId::vnprv, {}, {72, 73, 75, 78}},
        };
        for (const Golden& g : cases) {
            auto driver = makeDriver(g.target, makeEnv());
            Driver d = memcpyMemsetOf(*driver);
            EXPECT_EQ(stepsOf(d), expected(g.lines, memcpyNames)) << targetName(g.target) << " at " << value;
            EXPECT_EQ(configOf(d, d.steps().size() - 1),
                      "DeadCodeEliminationConfig limit=1024 flag=1 analyzeMatrixIndices=1");
        }
    }
}

TEST(AlgorithmLowering, StepsAndArgumentsPerDriver)
{
    struct Case {
        TargetId target;
        std::vector<Bit> bits;
        std::vector<int> lines;
        const char* lowering; // the configuration of line 337
        const char* inlineFlag; // of line 342
    } cases[] = {
        {TargetId::dpt, {}, {329, 332, 334, 337, 338, 342, 344}, "isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=1"},
        {TargetId::accel, {}, {329, 332, 334, 337, 338, 342, 344}, "isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=1"},
        {TargetId::llvm, {}, {329, 334, 337, 338, 340, 342, 344}, "isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=1"},
        {TargetId::plc, {}, {329, 332, 334, 337, 338, 342, 344}, "isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=1", "flag=0"},
        {TargetId::vnci, {}, {332, 334, 337, 338, 342}, "isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=1"},
        {TargetId::vnci, {LlvmBackEnd}, {334, 337, 338, 340, 342}, "isLowerForPrv=0 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=1"},
        {TargetId::vnprv, {}, {332, 334, 337, 338, 342, 344}, "isLowerForPrv=1 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=0"},
        {TargetId::vnprv, {LlvmBackEnd}, {332, 334, 337, 338, 342, 344}, "isLowerForPrv=1 lowerAlgIntrinsics=1 codingPLCCodegen=0", "flag=0"},
    };
    for (const Case& c : cases) {
        auto driver = makeDriver(c.target, makeEnv(c.bits));
        for (bool xlate : {false, true}) {
            Driver d = driver->runAlgorithmLowering(xlate, "pre_");
            ASSERT_EQ(stepsOf(d), expected(c.lines, algorithmNames)) << targetName(c.target);
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                const std::string config = configOf(d, i);
                switch (c.lines[i]) {
                case 332: EXPECT_EQ(config, "DesignInspectorConfig phase=1 mode=0 enabled=0"); break;
                case 337: EXPECT_EQ(config, std::string("AlgorithmLoweringConfig prefix=pre_ ") + c.lowering); break;
                case 342: EXPECT_EQ(config, std::string("BooleanFlagConfig ") + c.inlineFlag); break;
                default: EXPECT_EQ(config, "") << c.lines[i];
                }
            }
        }
    }
}

TEST(ExpressionFolding, PassesRunAtOnceAndEndWithBackFolding)
{
    struct Case {
        TargetId target;
        std::vector<std::int32_t> changes; // reported by each run of "VNCG.ExpressionFolding1"
        std::vector<int> ran;
    } cases[] = {
        {TargetId::dpt, {}, {90, 94, 100, 104, 107, 112}},
        {TargetId::dpt, {1, 1, 1}, {90, 94, 100, 104, 107, 90, 98, 100, 104, 107, 112}},
        {TargetId::accel, {4, 0}, {90, 94, 100, 104, 107, 90, 98, 100, 104, 107, 112}},
        {TargetId::llvm, {}, {90, 94, 100, 104, 107, 112}},
        {TargetId::plc, {1, 1}, {90, 94, 100, 104, 107, 90, 98, 100, 104, 107, 112}},
        {TargetId::vnci, {}, {100, 102, 107, 112}},
        {TargetId::vnci, {1, 1, 1}, {100, 102, 107, 100, 102, 107, 112}},
        {TargetId::vnprv, {}, {90, 94, 100, 104, 107, 112}},
        {TargetId::vnprv, {1, 1, 1}, {90, 94, 100, 104, 107, 90, 100, 104, 107, 112}},
    };
    for (const Case& c : cases) {
        auto env = makeEnv();
        env->scriptChanges("VNCG.ExpressionFolding1", c.changes);
        makeDriver(c.target, env)->getExpressionFolding()(env);
        EXPECT_EQ(driverLinesRun(*env), c.ran) << targetName(c.target);
    }
}

} // namespace
