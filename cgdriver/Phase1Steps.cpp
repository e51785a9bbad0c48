#include "cgdriver/Phase1Steps.hpp"

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/StepActions.hpp"
#include "cgdriver/StepConditions.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

namespace {

using namespace when;

// The driver's own algorithm lowering, through its virtual table.
Driver algorithmLowering(StepContext& c)
{
    const bool xlate = xlateMode(c.rawEnv());
    const std::string prefix = getFixptPrefix(c.rawEnv());
    return c.self->runAlgorithmLowering(xlate, prefix);
}

const StepRow rows[] = {
    utility(274, "VNCG.DesignInspector.enable", on("dpt accel plc vnprv"), act::setEnabled<true>),
    utility(274, "VNCG.DesignInspector.enable", on("vnci"), act::setEnabled<true>, no<isLlvmBackEnd>),
    step(278, "VNCG.BindArguments", on("dpt accel llvm vnci vnprv"), allOf<phase1InPhase2, ReusableFcnInIR>),
    step(281, "VNCG.initialTagSanityCheck", on("all"), no<phase1InPhase2>),
    step(282, "VNCG.RemoveExtraNewLines", on("all"), no<phase1InPhase2>),
    utility(284, "VNCG.DesignInspector.runAnalysis", on("dpt accel plc vnprv"), act::runAnalysis<0>, no<phase1InPhase2>),
    utility(284, "VNCG.DesignInspector.runAnalysis", on("vnci"), act::runAnalysis<0>,
            allOf<no<phase1InPhase2>, no<isLlvmBackEnd>>),
    step(286, "VNCG.VariantIfTransform", on("all"), no<phase1InPhase2>),
    step(287, "VNCG.TIDTransform", on("all"), no<phase1InPhase2>),
    step(288, "VNCG.IteratorFixing", on("all"), no<phase1InPhase2>),
    step(290, "VNCG.DetectInvalidReturnByValueInterfaceTIDTransform", on("all")),
    step(291, "VNCG.MarkSideEffectFreeHBXFcnsTIDTransform", on("all")),
    step(294, "VNCG.tfl_matrix_intrinsic_lower", on("dpt accel llvm vnci vnprv"),
         allOf<no<phase1InPhase2>, no<isVerifierCodeGen>>),
    step(294, "VNCG.tfl_matrix_intrinsic_lower", on("plc"), no<phase1InPhase2>),
    composite(296, "VNCG.RunAlgorithmLoweringComposite", on("all"), algorithmLowering, no<phase1InPhase2>),
    step(297, "VNCG.blk_prm_derefed", on("all"), no<phase1InPhase2>),
    utility(299, "VNCG.DesignInspector.runAnalysis", on("dpt accel plc vnprv"), act::runAnalysis<2>, no<phase1InPhase2>),
    utility(299, "VNCG.DesignInspector.runAnalysis", on("vnci"), act::runAnalysis<2>,
            allOf<no<phase1InPhase2>, no<isLlvmBackEnd>>),
    step(303, "VNCG.blk_prm_to_fcn", on("all"), phase1InPhase2),
    step(305, "VNCG.PropagateSize", on("all")),
    step(306, "VNCG.checkForOutOfRangeMatrix", on("all")),
    utility(308, "VNCG.DesignInspector.runAnalysis", on("dpt accel plc vnprv"), act::runAnalysis<4>),
    utility(308, "VNCG.DesignInspector.runAnalysis", on("vnci"), act::runAnalysis<4>, no<isLlvmBackEnd>),
    step(309, "VNCG.sanityCheckModule", on("dpt accel plc")),
    step(309, "VNCG.sanityCheckModule", on("vnci"), no<isLlvmBackEnd>),
    step(314, "VNCG.If2Cond", on("dpt accel llvm"),
         allOf<isExpressionFoldingOn, no<isRangeAnalysisMode>, allowsIfToConditional>),
    step(316, "VNCG.ConnectingData", on("all")),
    step(318, "VNCG.EliminateAnonymousStructTypes", on("all"), VNCGEliminateAnonymousStructTypes),
    step(321, "VNCG.SetOverflowFlagForPrv", on("all"),
         allOf<VNPRVCheckOverflowFlag, isVerifierCodeGen, hasVerifierOverflowFlag>),
};

} // namespace

Driver Phase1Steps::build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target,
                          bool phase1InPhase2)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    context.phase1InPhase2 = phase1InPhase2;
    StepTable::apply(rows, context);
    return out;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
