#include "cgdriver/Phase2OpeningSteps.hpp"

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/DriverUtilities.hpp"
#include "cgdriver/StepConditions.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

namespace {

using namespace when;

Driver phase1InPhase2Composite(StepContext& c)
{
    return c.self->optimizeAndEmitCodePhase1(true);
}

Driver listedCoreExprFolding(StepContext& c)
{
    return DriverUtilities::CoreExprFolding(c.env);
}

const StepRow rows[] = {
    step(351, "VNCG.VnFcnFpc", on("dpt accel llvm plc vnci")),
    composite(352, "VNCG.Phase1InPhase2Composite", on("all"), phase1InPhase2Composite),
    step(353, "VNCG.MajorityLowering", on("all")),
    step(355, "VNCG.ConvertDesignRangeCheck", on("vnprv")),
    composite(359, "VNCG.CoreExprFolding", on("dpt"), listedCoreExprFolding, isExpressionFoldingOn),
    composite(359, "VNCG.CoreExprFolding", on("llvm vnci"), listedCoreExprFolding,
              allOf<no<isAccelTarget>, isExpressionFoldingOn>),
    composite(359, "VNCG.CoreExprFolding", on("vnprv"), listedCoreExprFolding),
    step(362, "VNCG.LowerMatrixStaticExpandRef", on("dpt accel llvm vnci")),
    step(365, "VNCG.If2Cond", on("dpt accel llvm"), no<isRangeAnalysisMode>),
    step(368, "VNCG.ReplaceUnpaddedTypes", on("all"), hasUnpaddedTypes),
    step(371, "VNCG.EnumCastPeepholeOpt", on("dpt accel llvm plc vnprv")),
    step(373, "VNCG.RemoveExtraNewLines", on("all")),
    step(374, "VNCG.RunBuilders", on("all")),
    step(375, "VNCG.TagAll", on("all")),
    step(376, "VNCG.ApplyCorePeepholeOpt", on("all")),
    step(378, "VNCG.EliminateConstBlockIOAssignments", on("dpt accel llvm vnci"),
         allOf<no<isRangeAnalysisMode>, EliminateConstBlockIOAssignments>),
    // The mark names the task-edge step of line 383.
    mark("VNCG.DPT_TaskEdgeAccessByValue", on("dpt accel llvm")),
    step(382, "VNCG.DeadCodeElimination", on("dpt accel llvm")),
    step(383, "VNCG.DPT_TaskEdgeAccessByValue", on("dpt accel llvm")),
    step(385, "VNCG.ForAUTOSAR_Root", on("dpt accel llvm vnci")),
    step(386, "VNCG.ForAUTOSAR_access", on("dpt accel llvm vnci")),
    step(387, "VNCG.blk_prm_to_fcn", on("all")),
    step(388, "VNCG.CreateLocalsInScope", on("all")),
};

} // namespace

Driver Phase2OpeningSteps::build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    StepTable::apply(rows, context);
    return out;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
