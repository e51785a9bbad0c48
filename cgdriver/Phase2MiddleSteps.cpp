#include "cgdriver/Phase2MiddleSteps.hpp"

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/StepActions.hpp"
#include "cgdriver/StepConditions.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/cg/ScopeTransform.hpp"

#include <stdexcept>

namespace VNCG::Pass {

namespace {

using namespace when;
using CachingMod = CG::transform::CacheGlobalRefs::CachingMod;

Driver commonTransforms(StepContext& c)
{
    const std::string prefix = getFixptPrefix(c.rawEnv());
    return c.self->commonTransformsToOptimizeAndEmitCode(prefix);
}

boost::shared_ptr<CG::ScopeTransform> constantExprFolding(StepContext& c, const TransformTraceability& r)
{
    return c.self->createConstantExprFolding(c.env, r);
}

Driver listedCoreExprFolding(StepContext& c)
{
    return DriverUtilities::CoreExprFolding(c.env);
}

Driver memcpyMemset(StepContext& c)
{
    if (!c.memcpyMemset) {
        throw std::logic_error("this driver has no memcpy/memset list");
    }
    return c.memcpyMemset();
}

// Range analysis is read once, after the common transforms, for the rest of the phase.
void readRangeAnalysis(StepContext& c)
{
    c.latched.rangeAnalysis = isRangeAnalysisMode(c);
}

// Expression folding is tested once for the block of lines 416 to 427.
void readExpressionFolding(StepContext& c)
{
    c.latched.expressionFolding = isExpressionFoldingOn(c);
}

// One read decides between lines 457 and 459.
void readInterProcDeadCode(StepContext& c)
{
    c.latched.interProcDeadCode = vncgUseInterProcDeadCode(c);
}

// The module-type block of lines 521 to 528: both switches are read before either is tested.
void readModuleTypeSwitches(StepContext& c)
{
    c.latched.size1Types = RemoveSize1MatrixTypes(c);
    c.latched.pruneModuleTypes = XCGCGPruneModuleTypes(c);
}

// vnci: the back end is tested only when the size-1 switch holds.
void readModuleTypeSwitchesVnci(StepContext& c)
{
    c.latched.size1Types = RemoveSize1MatrixTypes(c) && !isLlvmBackEnd(c);
    c.latched.pruneModuleTypes = XCGCGPruneModuleTypes(c);
}

// llvm never reads the size-1 switch.
void readModuleTypeSwitchesLlvm(StepContext& c)
{
    c.latched.size1Types = false;
    c.latched.pruneModuleTypes = XCGCGPruneModuleTypes(c);
}

// One read serves lines 617 and 618.
void readUseIRModelInitCode(StepContext& c)
{
    c.latched.useIRModelInitCode = UseIRModelInitCode(c);
}

const StepRow rows[] = {
    step(395, "CGIR.RemoveAllButSafetyAndSizeCheckNodes", on("accel")),
    step(395, "CGIR.RemoveAllButSafetyAndSizeCheckNodes", on("llvm vnci"), isAccelTarget),
    step(397, "CGIR.RemoveCheckAllExceptDesignrangeAndSimObserverCheck", on("dpt plc")),
    step(397, "CGIR.RemoveCheckAllExceptDesignrangeAndSimObserverCheck", on("llvm vnci"), no<isAccelTarget>),
    step(399, "VNCG.RemoveExtraNewLines", on("dpt accel llvm plc vnci")),
    step(400, "VNCG.XformCheckNodes", on("dpt accel llvm plc vnci")),
    step(401, "VNCG.SetupQuillanExportSettingsHandler", on("dpt accel llvm plc vnci")),
    composite(402, "VNCG.CommonTransformsComposite", on("dpt accel llvm plc vnci"), commonTransforms),
    latch(on("dpt accel llvm plc vnci"), readRangeAnalysis),
    step(405, "VNCG.CCastInsert", on("dpt accel llvm vnci"), no<latchedRangeAnalysis>),
    step(407, "VNCG.MoveGlobals", on("dpt accel llvm plc vnci")),
    step(409, "VNCG.MoveOutputToReturn", on("dpt accel llvm vnci"), XCGCGSubsysReturnByValue),
    utility(412, "VNCG.CacheGlobalRefs", on("dpt"), act::cacheGlobalRefs<CachingMod::Expr>),
    utility(412, "VNCG.CacheGlobalRefs", on("llvm"), act::cacheGlobalRefs<CachingMod::Expr>, no<isAccelTarget>),

    latch(on("dpt accel llvm plc vnci"), readExpressionFolding),
    step(416, "VNCG.If2Cond", on("dpt accel llvm"), allOf<latchedExpressionFolding, no<latchedRangeAnalysis>>),
    step(418, "VNCG.RemoveExtraNewLines", on("dpt accel llvm plc vnci"), latchedExpressionFolding),
    aggregate(419, "VNCG.ConstantExprFolding", on("dpt accel llvm plc vnci"), constantExprFolding,
              latchedExpressionFolding),
    step(420, "CGIR.ConvertNestedIf", on("dpt accel llvm plc vnci"), latchedExpressionFolding),
    step(422, "VNCG.PeepholeFieldAssignments", on("dpt accel llvm plc"), latchedExpressionFolding),
    step(425, "VNCG.cond_2_if", on("dpt accel llvm vnci"), allOf<latchedExpressionFolding, no<latchedRangeAnalysis>>),
    utility(427, "VNCG.back_folding", on("dpt accel llvm plc vnci"), act::backFolding<false>, latchedExpressionFolding),

    utility(430, "CGIR.ConvertIfWithIdenticalCondition", on("dpt accel llvm plc"), act::convertIfSameCondition<false>),
    step(431, "CGIR.MakeOpsLeftRecursive", on("dpt accel llvm plc")),
    step(433, "VNCG.RemoveEmptyLoops", on("dpt accel llvm plc vnci")),
    step(435, "VNCG.LoopFusion", on("dpt accel llvm plc")),
    step(437, "VNCG.SimpleLoopPeeling", on("dpt accel llvm plc vnci")),
    step(438, "VNCG.RemoveEmptyLoops", on("dpt accel llvm plc vnci")),
    step(439, "VNCG.ApplyCorePeepholeOpt", on("dpt accel llvm plc vnci")),
    step(440, "CGIR.InsertVirtualAssignments", on("dpt accel llvm plc vnci")),
    step(442, "CGIR.StrengthReduction", on("dpt accel llvm")),
    step(443, "CGIR.ScalarReplacement", on("dpt accel llvm plc")),
    composite(446, "VNCG.CoreExprFolding", on("dpt accel llvm plc vnci"), listedCoreExprFolding, isExpressionFoldingOn),
    composite(449, "VNCG.MemcpyMemsetComposite", on("dpt accel llvm vnci"), memcpyMemset, Memcpy),
    step(452, "CGIR.PruneUnusedNamedConsts", on("dpt accel llvm plc")),
    step(453, "CGIR.ConvertIfWithIdenticalBranches", on("dpt accel llvm plc")),
    utility(454, "CGIR.ConstantFoldUD", on("dpt accel llvm plc"), act::constantFoldUD<true>),
    latch(on("dpt accel llvm plc vnci"), readInterProcDeadCode),
    step(457, "VNCG.InterProcDeadCodeElimination", on("dpt accel llvm plc vnci"), latchedInterProcDeadCode),
    step(459, "VNCG.DeadCodeElimination", on("dpt accel llvm plc vnci"), no<latchedInterProcDeadCode>),
    step(461, "VNCG.XformCheckNodes", on("dpt accel llvm plc vnci")),
    step(463, "VNCG.ConvertStructureAssignmentToMemcpy", on("dpt accel llvm plc")),
    step(465, "VNCG.TflFunctionLower", on("dpt accel llvm plc vnci")),
    step(466, "VNCG.TargetTflFinal", on("dpt accel llvm plc vnci")),
    step(468, "VNCG.buffer_reuse", on("dpt accel llvm plc")),
    step(470, "VNCG.global_var_reuse2", on("dpt accel llvm plc"), VantricGlobalReuse),
    utility(472, "VNCG.CacheGlobalRefs", on("dpt accel llvm"), act::cacheGlobalRefs<CachingMod::Normal>),
    utility(473, "CGIR.ConvertIfWithIdenticalCondition", on("dpt accel llvm plc"), act::convertIfSameCondition<true>),
    step(475, "CGIR.PruneUnusedVarsScope", on("dpt accel llvm plc vnci")),
    step(476, "VNCG.updateProxyFcnModRef", on("dpt accel llvm plc vnci")),
    step(478, "VNCG.updateModRefForGlobalsToLocals", on("dpt accel llvm plc vnci"), ModRefForGlobalsToLocals),
    step(481, "VNCG.GenerateImportFcnPrototype", on("dpt accel llvm plc vnci")),
    step(482, "VNCG.MultiWordLowerModule", on("dpt accel llvm plc vnci")),
    step(484, "CGIR.NegateIf", on("dpt accel llvm plc")),
    step(486, "CGIR.LowerEnumCasts", on("dpt accel llvm plc vnci")),
    step(487, "CGIR.LowerEnums", on("dpt accel llvm plc vnci")),
    step(488, "VNCG.Core2CDomain", on("dpt accel llvm vnci")),
    step(489, "CGIR.RaiseEnums", on("dpt accel llvm plc vnci")),
    step(490, "VNCG.ApplyCorePeepholeOpt", on("dpt accel llvm plc vnci")),
    step(492, "CGIR.IfTreeToAndOrOpt", on("dpt accel plc")),
    step(492, "CGIR.IfTreeToAndOrOpt", on("vnci"), no<isLlvmBackEnd>),
    step(495, "CGIR.DivZeroExprTransform", on("dpt accel llvm plc")),
    step(497, "VNCG.eliminate_non_finites", on("dpt accel llvm plc vnci")),
    step(498, "CGIR.CrlMoveOutToIn", on("dpt accel llvm plc vnci")),
    step(499, "VNCG.AUTOSARIntroducePointerType", on("dpt accel llvm vnci")),
    step(501, "CGIR.MoveOutputsToInputs", on("dpt accel llvm vnci")),
    step(503, "VNCG.place_canio_last", on("dpt accel")),
    step(503, "VNCG.place_canio_last", on("vnci"), no<isLlvmBackEnd>),
    step(506, "VNCG.ApplyCorePeepholeOpt", on("dpt accel llvm plc vnci")),
    step(507, "VNCG.TflFunctionLower", on("dpt accel llvm plc vnci")),
    step(509, "CGIR.ConvertAggregateDataCopyToPointerAssignment", on("dpt accel llvm plc")),
    step(511, "VNCG.remove_renamed_types", on("dpt accel llvm plc vnci")),
    step(512, "VNCG.prune_duplicate_comments", on("dpt accel llvm plc vnci")),
    step(514, "CGIR.TargetDataAlignment", on("dpt accel llvm plc")),
    step(516, "VNCG.MoveGlobalsBack", on("dpt accel llvm plc vnci")),
    step(517, "VNCG.LateBinding", on("dpt accel llvm plc vnci")),

    latch(on("dpt accel plc"), readModuleTypeSwitches),
    latch(on("vnci"), readModuleTypeSwitchesVnci),
    latch(on("llvm"), readModuleTypeSwitchesLlvm),
    step(521, "VNCG.MoveGlobals", on("dpt accel llvm plc vnci"), anyOf<latchedSize1Types, latchedPruneModuleTypes>),
    step(523, "VNCG.RemoveSize1MatrixTypes", on("dpt accel plc vnci"), latchedSize1Types),
    step(526, "VNCG.PruneModuleTypes", on("dpt accel llvm plc vnci"), latchedPruneModuleTypes),
    step(528, "VNCG.MoveGlobalsBack", on("dpt accel llvm plc vnci"), anyOf<latchedSize1Types, latchedPruneModuleTypes>),

    step(530, "VNCG.XFormNonAddressable", on("dpt accel llvm plc vnci")),
    step(531, "VNCG.PruneUnusedGlobalVarsScope", on("dpt accel llvm plc vnci")),
    step(532, "VNCG.UnshareForSfcnTarget2", on("dpt accel llvm plc vnci")),
    step(533, "CGIR.RemoveAllCheckNodes", on("dpt accel llvm plc vnci")),
    step(534, "VNCG.LocalDeadCodeElimination", on("dpt accel llvm plc vnci")),
    step(536, "VNCG.DPT_Access_By_Reference", on("dpt accel llvm plc")),
    step(537, "VNCG.Autosar_AccessByReference_Transform", on("dpt accel llvm")),
    step(538, "VNCG.Autosar_Pim_Transform", on("dpt accel llvm")),
    step(540, "VNCG.StackAllocation", on("dpt accel llvm vnci")),

    // The plc tail.
    utility(542, "VNCG.RaiseShiftOps", on("plc"), act::raiseShiftOps),
    step(543, "CGIR.PruneUnusedVarsScope", on("plc")),
    step(544, "VNCG.name_vars", on("plc")),
    step(545, "VNCG.generate_varexpr_tags", on("plc")),
    step(546, "VNCG.insert_comments_plc", on("plc")),

    // The back-end steps of the dpt, accel, llvm and vnci drivers.
    step(549, "VNCG.CRL_Replace_Rel_Ops", on("dpt accel llvm vnci")),
    step(551, "CGIR.CTargetCastInsertion", on("dpt accel")),
    step(551, "CGIR.CTargetCastInsertion", on("vnci"), no<isLlvmBackEnd>),
    step(553, "VNCG.CRL_Replace_Rel_Ops", on("dpt accel llvm vnci")),
    step(555, "VNCG.removeCallSitePointerCasting", on("dpt accel")),
    step(555, "VNCG.removeCallSitePointerCasting", on("vnci"), no<isLlvmBackEnd>),
    step(556, "CGIR.LowerMatrixTypesForBackend", on("dpt accel")),
    step(556, "CGIR.LowerMatrixTypesForBackend", on("vnci"), no<isLlvmBackEnd>),
    step(558, "VNCG.CorrectCallSitesForAutosar", on("dpt accel llvm vnci")),
    step(560, "VNCG.CCastElimination", on("dpt accel")),
    step(560, "VNCG.CCastElimination", on("vnci"), no<isLlvmBackEnd>),
    step(563, "VNCG.RaiseBoolOps", on("dpt accel llvm")),
    step(564, "CGIR.HoistCallExpr", on("dpt accel llvm")),
    step(566, "VNCG.target_cast_replacement", on("dpt accel llvm vnci")),
    step(567, "VNCG.target_msvc_shift_left_replacement", on("dpt accel llvm vnci")),
    step(568, "CGIR.CrlMoveOutToIn", on("dpt accel llvm vnci")),
    step(569, "CGIR.PruneUnusedVarsScope", on("dpt accel llvm vnci")),
    step(571, "CGIR.CppConstCastInsert", on("dpt accel llvm")),
    step(573, "VNCG.remove_empty_hbx_fcn_calls", on("dpt accel llvm vnci")),
    step(574, "VNCG.remove_empty_foreach_loops", on("dpt accel llvm vnci")),
    step(575, "VNCG.XCGCGRemoveEmptyEntryPointFcnsWithOnlyHBXFcnsNotEmittingCode", on("dpt accel llvm vnci")),
    step(576, "VNCG.RemoveEmptyVariantGuards", on("dpt accel llvm vnci")),
    step(577, "VNCG.generate_varexpr_tags", on("dpt accel llvm vnci")),
    step(579, "VNCG.comment_stmt_insert", on("dpt accel llvm vnci"), isCommentGenerationOn),
    step(581, "VNCG.CollectInferredCGVCE", on("dpt accel llvm vnci")),
    step(583, "VNCG.XCGCGInsertSolverResetCode", on("dpt accel")),
    step(583, "VNCG.XCGCGInsertSolverResetCode", on("vnci"), no<isLlvmBackEnd>),
    step(584, "VNCG.XCGCGInsertMachineInitializeCode", on("dpt accel")),
    step(584, "VNCG.XCGCGInsertMachineInitializeCode", on("vnci"), no<isLlvmBackEnd>),
    step(585, "VNCG.XCGCGInsertAsyncTaskInitializeCode", on("dpt accel")),
    step(585, "VNCG.XCGCGInsertAsyncTaskInitializeCode", on("vnci"), no<isLlvmBackEnd>),
    step(586, "VNCG.XCGCGInsertMdlOutputForProjectionFcn", on("dpt accel")),
    step(586, "VNCG.XCGCGInsertMdlOutputForProjectionFcn", on("vnci"), no<isLlvmBackEnd>),
    step(587, "VNCG.XCGCGInsertInitPeriodicCStatesFcn", on("dpt accel")),
    step(587, "VNCG.XCGCGInsertInitPeriodicCStatesFcn", on("vnci"), no<isLlvmBackEnd>),
    step(588, "VNCG.XCGCGGenInitSystemMatricesFcn", on("dpt accel")),
    step(588, "VNCG.XCGCGGenInitSystemMatricesFcn", on("vnci"), no<isLlvmBackEnd>),
    step(589, "VNCG.XCGCGGenExtModeOutputTID0", on("dpt accel")),
    step(589, "VNCG.XCGCGGenExtModeOutputTID0", on("vnci"), no<isLlvmBackEnd>),
    step(590, "VNCG.XCGCGGenQuickSimUpdateExtU", on("dpt accel")),
    step(590, "VNCG.XCGCGGenQuickSimUpdateExtU", on("vnci"), no<isLlvmBackEnd>),
    step(592, "VNCG.writing_to_scm", on("dpt accel llvm vnci")),
    step(593, "VNCG.add_canonical_args", on("dpt accel llvm vnci")),
    step(595, "VNCG.DPT_ElementwiseAccessByValue_Transform", on("dpt accel llvm")),
    step(597, "VNCG.updateProxyFcnModRef", on("dpt accel llvm vnci")),
    step(599, "VNCG.updateModRefForGlobalsToLocals", on("dpt accel llvm vnci"), ModRefForGlobalsToLocals),
    step(602, "VNCG.AUTOSARCSCArgumentsTrackTransform", on("dpt accel llvm vnci")),
    step(603, "VNCG.XCGCGRunDXOCustomStorageClassTransforms", on("dpt accel llvm vnci")),
    step(605, "VNCG.checkIfCanBeInvokeConcurrently", on("dpt accel llvm")),
    utility(608, "VNCG.DesignInspector.runAnalysis", on("dpt accel"), act::runAnalysis<5>),
    utility(608, "VNCG.DesignInspector.runAnalysis", on("vnci"), act::runAnalysis<5>, no<isLlvmBackEnd>),
    step(610, "VNCG.PreHBXBinding", on("dpt accel llvm vnci")),
    step(612, "VNCG.XCGSanityCheckForVariantPreProcessorNodes", on("dpt accel llvm")),
    step(614, "VNCG.TrackLocalScratchDWork", on("dpt accel llvm vnci")),
    step(615, "VNCG.name_vars", on("dpt accel llvm vnci")),
    latch(on("dpt accel llvm vnci"), readUseIRModelInitCode),
    step(617, "VNCG.RegfuncMemsetTransform", on("dpt accel llvm vnci"), latchedUseIRModelInitCode),
    step(618, "VNCG.CRLMemsetTransform", on("dpt accel llvm vnci"), latchedUseIRModelInitCode),
    step(620, "VNCG.GuardOpaqueCode_inside_variantif", on("dpt accel llvm vnci")),
    step(622, "VNCG.PopulateGroundVariableNames", on("dpt accel llvm vnci"), UseIRModelInitCode),
    step(624, "VNCG.code_instrumentation", on("dpt accel llvm vnci")),
    step(626, "VNCG.ReplaceNoSideEffectHBXFcns", on("dpt accel"), no<latchedRangeAnalysis>),
    step(626, "VNCG.ReplaceNoSideEffectHBXFcns", on("llvm")),
    step(626, "VNCG.ReplaceNoSideEffectHBXFcns", on("vnci"), anyOf<isLlvmBackEnd, no<latchedRangeAnalysis>>),
    step(628, "VNCG.XCGCGLibIsSampleHitTransform", on("dpt accel llvm vnci")),
    step(629, "VNCG.XCGCGIfHbxVarDerefTransform", on("dpt accel llvm vnci")),
    step(630, "VNCG.hbx_expand", on("dpt accel llvm vnci")),
    step(632, "VNCG.BackEndPeepholeOpt", on("dpt accel llvm")),
    utility(633, "VNCG.RaiseShiftOps", on("dpt accel llvm"), act::raiseShiftOps),
};

} // namespace

Driver Phase2MiddleSteps::build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target,
                                std::function<Driver()> memcpyMemset)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    context.memcpyMemset = std::move(memcpyMemset);
    StepTable::apply(rows, context);
    return out;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
