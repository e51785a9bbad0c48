/*
 * Assembles one driver from a table of transforms, each row naming a step, the targets it applies
 * to and, where needed, a condition or a function that supplies its content.
 * CommonTransformSteps::build creates the empty list and a StepContext around it, then hands both
 * table and context to StepTable::apply. The conditions and functions in the rows all work on that
 * one context, so a row can leave a result there for a later row, as the struct explosion test
 * does. Rows for composites and aggregates call the small functions ahead of the table, which pass
 * the work to DriverUtilities or to the target's own driver.
 */
#include "cgdriver/CommonTransformSteps.hpp"

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/StepActions.hpp"
#include "cgdriver/StepConditions.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/cg/ScopeTransform.hpp"

namespace VNCG::Pass {

namespace {

using namespace when;

// Line 132 reads the switch; line 133 is reached only when that test held.
bool structExplosionTest(StepContext& c)
{
    // The answer is kept in the context as well as returned, so the row at 133 can go by this
    // reading of the switch. Both rows name the same targets, dpt, accel and llvm; a target added
    // to the second alone would meet a latch that this test had not set.
    c.latched.structExplosion = StructExplosion(c);
    return c.latched.structExplosion;
}

// The aggregate comes from the target's driver through c.self, so its content is the target's
// choice and not fixed by this table. The row using it applies only while expression folding is
// on, the same condition as for the CoreExprFolding row at 155.
boost::shared_ptr<CG::ScopeTransform> expressionFoldingAggregate(StepContext& c, const TransformTraceability& r)
{
    return c.self->createExpressionFoldingAggregate(c.env, r);
}

// Also made by the target's driver, but from the trace record alone; the environment is not handed
// over here.
boost::shared_ptr<CG::ScopeTransform> complexLoweringAggregate(StepContext& c, const TransformTraceability& r)
{
    return c.self->createComplexLoweringAggregate(r);
}

// No counter is passed, so the folding steps are only listed in the returned driver and not
// executed here. AbstractDriverPartialImpl::runConstantExpressionFolding does pass one, because it
// needs the number of changes at once.
Driver listedCoreExprFolding(StepContext& c)
{
    return DriverUtilities::CoreExprFolding(c.env);
}

// Gives dpt, accel and llvm the loop raising together with the removal of empty loops. The
// remaining targets, plc, vnci and vnprv, get CGIR.RaiseForLoop alone from the row at 196, so the
// two target lists must stay disjoint or a target would have its loops raised twice.
Driver raiseForScope(StepContext& c)
{
    return DriverUtilities::RaiseForScope(c.env);
}

// The composite can come back without steps, since NormalizeLoops asks a predicate before it adds
// any.
Driver normalizeLoops(StepContext& c)
{
    return DriverUtilities::NormalizeLoops(c.env);
}

// The flattening runs before the loop steps when the switch is 0, after them otherwise.
Driver flattenBeforeLoops(StepContext& c)
{
    return DriverUtilities::MatrixFlattening(c.env, VNFEAT_CGIRPreMatrixFlatteningOpt->value() == 0);
}

Driver flattenAfterLoops(StepContext& c)
{
    // This is the exact opposite of the test in flattenBeforeLoops, so for one value of the switch
    // just one of the two composites has steps. With the value 2, the row at 204 gets an empty
    // composite and the row at 210 gets the flattening; with 0 it is the other way round. Changing
    // one test without the other would flatten twice or not at all.
    return DriverUtilities::MatrixFlattening(c.env, VNFEAT_CGIRPreMatrixFlatteningOpt->value() != 0);
}

// Dereferences the prefix pointer without a test, so build has to set it before it applies the
// table.
Driver fixptLowering(StepContext& c)
{
    return DriverUtilities::RunFixptLowering(c.env, *c.fixptPrefix);
}

// A number that occurs on several rows marks one step in variants for different targets. Their
// target lists do not overlap, so a target meets at most one variant: at 224, vnci gets the flags
// 1, 1, 0, 1 and vnprv 1, 1, 0, 0. A new target name has to go into exactly one of them. A
// transform name that returns under another number is a separate run at a later stage, as with
// CGIR.PeepholeCore at 127, 227 and 251, and is not a duplicate to merge.
const StepRow rows[] = {
    step(118, "CGIR.RemoveChecksForRangeAnalysis", on("all"), isRangeAnalysisMode),
    step(120, "VNCG.TagAllInScope", on("all")),
    step(121, "VNCG.MoveGlobals", on("all")),
    step(122, "VNCG.UpdateSideEffect", on("all")),
    step(123, "VNCG.xcgcg_peephole", on("all")),
    step(125, "CGIR.PeepholeEngine", on("vnci")),
    step(127, "CGIR.PeepholeCore", on("dpt accel llvm plc vnprv")),
    step(129, "VNCG.DeadCodeElimination", on("all")),
    utility(130, "VNCG.globals2locals", on("dpt accel llvm plc vnci"), act::globals2Locals<false>),
    step(132, "VNCG.PeepholeFieldAssignments", on("dpt accel llvm"), structExplosionTest),
    utility(133, "VNCG.StructExplosion", on("dpt accel llvm"), act::structExplosion, latchedStructExplosion),
    step(135, "CGIR.RecognizeMinMax", on("all")),

    aggregate(138, "VNCG.ExpressionFoldingAggregate", on("all"), expressionFoldingAggregate, isExpressionFoldingOn),
    step(140, "VNCG.RemoveExtraNewLines", on("all")),
    step(142, "CGIR.ConvertIfWithVantricPattern", on("dpt accel llvm plc vnprv")),
    step(144, "VNCG.RemoveExtraNewLines", on("all")),
    step(146, "CGIR.ConvertNestedIf", on("dpt accel llvm plc vnprv")),
    step(147, "VNCG.PeepholeFieldAssignments", on("dpt accel llvm plc vnprv")),
    step(149, "VNCG.RemoveExtraNewLines", on("all")),
    step(150, "CGIR.LinalgLowering", on("all")),
    step(152, "VNCG.tfl_lower_matrix_fcns", on("dpt accel llvm vnci vnprv"), no<codingCovSideEffects>),
    step(152, "VNCG.tfl_lower_matrix_fcns", on("plc")),
    composite(155, "VNCG.CoreExprFolding", on("all"), listedCoreExprFolding, isExpressionFoldingOn),
    step(158, "CGIR.ReadAfterWritePeephole", on("dpt accel llvm plc vnprv")),
    step(160, "CGIR.Matrix2Vec", on("all")),
    step(161, "VNCG.xcgcg_peephole", on("all")),
    step(162, "VNCG.xcgcg_peephole_index_vcat", on("all")),

    step(164, "VNCG.sanityCheckModule", on("dpt accel llvm plc vnci"), no<skipsModuleSanityCheck>),
    step(166, "VNCG.updateProxyFcnModRef", on("all")),
    step(168, "VNCG.updateModRefForGlobalsToLocals", on("dpt"), ModRefForGlobalsToLocals),
    step(170, "VNCG.controlflow_scal", on("all")),
    step(171, "VNCG.xcgcg_reshape_peephole", on("all")),
    step(172, "VNCG.xcgcg_reshape_optimization_peephole", on("all")),
    step(174, "VNCG.core_var_reuse", on("dpt accel llvm plc vnci")),
    step(176, "VNCG.global_var_reuse", on("dpt accel llvm plc"), VantricGlobalReuse),
    step(179, "CGIR.Memcpy", on("all")),
    step(181, "VNCG.PreBindForEachIterators", on("dpt accel llvm")),
    step(182, "CGIR.StripLhs4MatrixFcns", on("dpt accel llvm plc")),
    step(184, "CGIR.ScalVcat", on("all")),
    step(185, "VNCG.GreaterScalarizationVNPRV", on("all")),
    step(186, "VNCG.dynmatrix_lower", on("all")),
    step(189, "VNCG.ReplaceUnpaddedTypes", on("all"), hasUnpaddedTypes),
    step(191, "CGIR.EmptyMatrixLowering", on("all")),

    utility(192, "VNCG.InlineConst", on("dpt accel llvm plc vnci"), act::inlineConstDevectorize<1, 1>),
    composite(194, "VNCG.RaiseForScopeComposite", on("dpt accel llvm"), raiseForScope),
    step(196, "CGIR.RaiseForLoop", on("plc vnci vnprv")),
    utility(199, "VNCG.globals2locals", on("dpt accel llvm plc vnci"), act::globals2Locals<true>,
            allOf<isGlobalsToLocalsOn, hasOptimizableVarSet>),
    composite(202, "VNCG.NormalizeLoopsComposite", on("dpt accel llvm plc"), normalizeLoops),
    composite(204, "VNCG.MatrixFlatteningComposite", on("all"), flattenBeforeLoops),
    step(206, "VNCG.LoopFusion", on("dpt accel llvm plc")),
    step(207, "CGIR.LoopInterchange", on("dpt accel llvm plc")),
    step(208, "CGIR.ScalarReplacement", on("dpt accel llvm plc vnprv")),
    composite(210, "VNCG.MatrixFlatteningComposite", on("all"), flattenAfterLoops),
    step(211, "VNCG.cond_2_if", on("dpt accel llvm plc vnci")),
    utility(213, "CGIR.ConvertIfWithIdenticalCondition", on("dpt accel llvm plc"), act::convertIfSameCondition<false>),
    step(215, "CGIR.lower_switch", on("dpt accel llvm plc vnci")),
    step(216, "VNCG.xcgcg_lower_for", on("all")),
    step(217, "VNCG.UnrollLoops", on("all")),

    utility(219, "CGIR.ConstantFoldUD", on("dpt accel llvm plc vnprv"), act::constantFoldUD<true>),
    step(221, "VNCG.ArrayExplosion", on("all")),
    aggregate(222, "VNCG.ComplexLoweringAggregate", on("all"), complexLoweringAggregate),
    step(223, "VNCG.LowerCustomCasts", on("all")),
    utility(224, "VNCG.InlineConst", on("dpt accel llvm plc"), act::inlineConstForced<1, 1, 1, 1>),
    utility(224, "VNCG.InlineConst", on("vnci"), act::inlineConstForced<1, 1, 0, 1>),
    utility(224, "VNCG.InlineConst", on("vnprv"), act::inlineConstForced<1, 1, 0, 0>),
    utility(226, "CGIR.ConstantFoldUD", on("dpt accel llvm plc"), act::constantFoldUD<false>),
    step(227, "CGIR.PeepholeCore", on("dpt accel llvm plc vnprv")),
    step(229, "VNCG.tfl_lower_fixpoint_fcns", on("all")),
    step(230, "VNCG.RemoveExtraNewLines", on("all")),
    composite(231, "VNCG.FixptLoweringComposite", on("all"), fixptLowering),
    step(233, "VNCG.OverflowVNPRVLowering", on("dpt accel llvm")),
    step(235, "VNCG.ApplyCorePeepholeOpt", on("all")),
    step(236, "CGIR.RecognizeMinMax", on("all")),
    step(237, "VNCG.InlineScalarKernels", on("dpt accel llvm plc vnci")),
    step(239, "VNCG.XFormTargetFcns", on("accel"), hasTargetFunctions),
    step(239, "VNCG.XFormTargetFcns", on("llvm vnci"), allOf<isAccelTarget, hasTargetFunctions>),
    step(241, "CGIR.InlineTargetFcns", on("all")),
    step(243, "CGIR.ShrinkTypes", on("dpt accel llvm plc")),
    step(245, "VNCG.checkForUnsupportedTypes", on("all")),
    utility(246, "VNCG.AlgorithmLowering", on("dpt accel llvm vnci"), act::algorithmLoweringWithIntrinsics<0, 0, 0>),
    utility(246, "VNCG.AlgorithmLowering", on("plc"), act::algorithmLoweringWithIntrinsics<0, 0, 1>),
    utility(246, "VNCG.AlgorithmLowering", on("vnprv"), act::algorithmLoweringWithIntrinsics<1, 0, 0>),
    step(247, "CGIR.IntrinsicLoweringCore", on("all")),

    step(251, "CGIR.PeepholeCore", on("dpt accel llvm plc"), shrinkTypesApplies),
    step(254, "VNCG.UnshareForSfcnTarget", on("all")),
    step(256, "CGIR.RemoveDesignRangeCheckNodes", on("dpt accel llvm plc vnci")),
    step(257, "VNCG.remove_internal_init", on("dpt accel llvm plc vnci")),
    step(258, "VNCG.remove_zero_init_for_autosar", on("dpt accel llvm vnci")),
    step(261, "VNCG.lower_root_inputs", on("dpt accel llvm plc vnci"), UseIRModelInitCode),
    step(263, "VNCG.LocalDeadCodeElimination", on("all")),
    step(264, "VNCG.DeadCodeElimination", on("all")),
    step(265, "VNCG.FindAddressTakenVars", on("dpt accel llvm vnci")),
    step(266, "VNCG.MoveGlobalsBack", on("all")),
    step(267, "VNCG.XformCheckNodes", on("vnprv")),
};

} // namespace

Driver CommonTransformSteps::build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target,
                                   const std::string& fixptPrefix)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    // The context keeps only the address of the caller's string, which therefore has to stay alive
    // until apply has returned. The row at 231 reads it through fixptLowering.
    context.fixptPrefix = &fixptPrefix;
    StepTable::apply(rows, context);
    return out;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
