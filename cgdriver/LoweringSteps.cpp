#include "cgdriver/LoweringSteps.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/StepActions.hpp"
#include "cgdriver/StepConditions.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/pass/DeadCodeEliminationConfig.hpp"

#include <boost/make_shared.hpp>

namespace VNCG::Pass {

namespace {

using namespace when;

boost::shared_ptr<Config> complexLoweringConfig(StepContext& c)
{
    return c.complexLowering;
}

boost::shared_ptr<Config> deadCodeEliminationConfig(StepContext&)
{
    auto config = boost::make_shared<DeadCodeEliminationConfig>();
    config->set(DeadCodeEliminationConfig::AnalyzeMatrixIndices);
    return config;
}

Driver countedCoreExprFolding(StepContext& c)
{
    c.changeCount = 0;
    return DriverUtilities::CoreExprFolding(c.env, &c.changeCount);
}

// Complex lowering; the whole list stands under the guard of complexLowering().
const StepRow complexLoweringRows[] = {
    configured(52, "VNCG.setCRLFlag", on("llvm"), complexLoweringConfig),
    configured(52, "VNCG.setCRLFlag", on("vnci"), complexLoweringConfig, isLlvmBackEnd),
    step(54, "CGIR.ComplexLowerOps", on("dpt accel llvm plc vnci")),
    step(55, "VNCG.tfl_lower_complex_fcns", on("dpt accel llvm plc vnci")),
    configured(56, "VNCG.ComplexLowering", on("all"), complexLoweringConfig),
    configured(58, "VNCG.clearCRLFlag", on("llvm"), complexLoweringConfig),
    configured(58, "VNCG.clearCRLFlag", on("vnci"), complexLoweringConfig, isLlvmBackEnd),
    step(60, "VNCG.Struct_Explode", on("all")),
    step(61, "VNCG.xcgcg_peephole", on("all")),
    step(63, "VNCG.PeepholeFieldAssignmentsExcludeReferences", on("dpt accel llvm plc vnprv")),
};

// Memcpy and memset; the whole list stands under VNFEAT_Memcpy. The plc driver has no such list.
const StepRow memcpyMemsetRows[] = {
    step(72, "VNCG.RemoveExtraNewLines", on("dpt accel llvm vnci vnprv")),
    step(73, "VNCG.Memcpy", on("dpt accel llvm vnci vnprv")),
    step(75, "VNCG.Memset", on("dpt accel llvm vnprv")),
    configured(78, "VNCG.DeadCodeElimination", on("dpt accel llvm vnci vnprv"), deadCodeEliminationConfig),
};

// One pass of expression folding; every step runs as it is added.
const StepRow expressionFoldingPassRows[] = {
    step(90, "CGIR.ConvertIfWithIdenticalBranches", on("dpt accel llvm plc vnprv")),
    step(94, "CGIR.Convert2If", on("dpt accel llvm plc vnprv"), firstPass),
    utility(98, "CGIR.ConvertIfWithIdenticalCondition", on("dpt accel llvm plc"), act::convertIfSameCondition<false>,
            laterPass),
    step(100, "VNCG.RemoveExtraNewLines", on("all")),
    step(102, "CGIR.PeepholeEngine", on("vnci")),
    step(104, "CGIR.PeepholeCore", on("dpt accel llvm plc vnprv")),
    composite(107, "VNCG.CoreExprFolding", on("all"), countedCoreExprFolding),
};

// After the last pass.
const StepRow expressionFoldingCloseRows[] = {
    utility(112, "VNCG.back_folding", on("all"), act::backFolding<false>),
};

constexpr int maxExpressionFoldingPasses = 2;

const StepRow algorithmLoweringRows[] = {
    step(329, "CGIR.InsertMisraTags", on("dpt accel llvm plc")),
    utility(332, "VNCG.DesignInspector.runAnalysis", on("dpt accel plc vnprv"), act::runAnalysis<1>),
    utility(332, "VNCG.DesignInspector.runAnalysis", on("vnci"), act::runAnalysis<1>, no<isLlvmBackEnd>),
    step(334, "VNCG.RemoveExtraNewLines", on("all")),
    utility(337, "VNCG.AlgorithmLowering", on("dpt accel llvm vnci"), act::algorithmLowering<0, 0>),
    utility(337, "VNCG.AlgorithmLowering", on("plc"), act::algorithmLowering<0, 1>),
    utility(337, "VNCG.AlgorithmLowering", on("vnprv"), act::algorithmLowering<1, 0>),
    step(338, "VNCG.RemoveExtraNewLines", on("all")),
    step(340, "VNCG.InsertPrototypesForInterScopeCallExprs", on("llvm")),
    step(340, "VNCG.InsertPrototypesForInterScopeCallExprs", on("vnci"), isLlvmBackEnd),
    utility(342, "VNCG.AlgorithmLoweringInline", on("dpt accel llvm vnci"), act::algorithmLoweringInline<false, false>),
    utility(342, "VNCG.AlgorithmLoweringInline", on("plc"), act::algorithmLoweringInline<false, true>),
    utility(342, "VNCG.AlgorithmLoweringInline", on("vnprv"), act::algorithmLoweringInline<true, false>),
    step(344, "CGIR.UnfoldMatrixIndices", on("dpt accel llvm plc vnprv")),
};

} // namespace

Driver LoweringSteps::complexLowering(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env,
                                      TargetId target)
{
    auto config = boost::make_shared<ComplexLoweringConfig>(env);
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    context.complexLowering = config;
    if (!out.isUsingImmediateExecution() || config->needsComplexLowering()) {
        StepTable::apply(complexLoweringRows, context);
    }
    return out;
}

Driver LoweringSteps::memcpyMemset(const boost::shared_ptr<Env>& env, TargetId target)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(nullptr, env, target, out);
    if (Memcpy(context)) {
        StepTable::apply(memcpyMemsetRows, context);
    }
    return out;
}

void LoweringSteps::expressionFolding(const boost::shared_ptr<Env>& env, TargetId target)
{
    Driver out(env, UseImmediate{1}, AddServices{Driver::doesDriverNeedServices(env)});
    StepContext context(nullptr, env, target, out);
    for (context.pass = 0;;) {
        StepTable::apply(expressionFoldingPassRows, context);
        if (context.changeCount == 0 || ++context.pass >= maxExpressionFoldingPasses) {
            break;
        }
    }
    StepTable::apply(expressionFoldingCloseRows, context);
}

Driver LoweringSteps::algorithmLowering(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env,
                                        TargetId target, const std::string& fixptPrefix)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    context.fixptPrefix = &fixptPrefix;
    StepTable::apply(algorithmLoweringRows, context);
    return out;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
