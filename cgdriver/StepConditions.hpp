#pragma once
// The conditions of the step tables, under the names the tables use. Settings are asked of the
// environment at each test; a feature-switch condition reads its switch once, which counts one use.
// Conditions joined with allOf/anyOf are evaluated left to right and stop at the first test that
// decides the result.

#include "cgdriver/ContextSettings.hpp"
#include "cgdriver/StepTable.hpp"
#include "platform/codegen/pass/Env.hpp"
#include "platform/codegen/pass/VncgFeatures.hpp"

namespace VNCG::Pass::when {

using Condition = StepRow::Condition;

template <Condition... Tests>
bool allOf(StepContext& c)
{
    return (Tests(c) && ...);
}

template <Condition... Tests>
bool anyOf(StepContext& c)
{
    return (Tests(c) || ...);
}

template <Condition Test>
bool no(StepContext& c)
{
    return !Test(c);
}

// Context settings.
inline bool isCommentGenerationOn(StepContext& c) { return ContextSettings::isCommentGenerationOn(c.rawEnv()); }
inline bool isExpressionFoldingOn(StepContext& c) { return ContextSettings::isExpressionFoldingOn(c.rawEnv()); }
inline bool allowsIfToConditional(StepContext& c) { return ContextSettings::allowsIfToConditional(c.rawEnv()); }
inline bool isAccelTarget(StepContext& c) { return ContextSettings::isAccelTarget(c.rawEnv()); }
inline bool usesFileRepositoryEmitter(StepContext& c) { return ContextSettings::usesFileRepositoryEmitter(c.rawEnv()); }
inline bool isLlvmBackEnd(StepContext& c) { return ContextSettings::isLlvmBackEnd(c.rawEnv()); }
inline bool isRangeAnalysisMode(StepContext& c) { return ContextSettings::isRangeAnalysisMode(c.rawEnv()); }
inline bool hasUnpaddedTypes(StepContext& c) { return ContextSettings::hasUnpaddedTypes(c.rawEnv()); }
inline bool isGlobalsToLocalsOn(StepContext& c) { return ContextSettings::isGlobalsToLocalsOn(c.rawEnv()); }
inline bool hasOptimizableVarSet(StepContext& c) { return ContextSettings::hasOptimizableVarSet(c.rawEnv()); }
inline bool hasTargetFunctions(StepContext& c) { return ContextSettings::hasTargetFunctions(c.rawEnv()); }
inline bool isVerifierCodeGen(StepContext& c) { return ContextSettings::isVerifierCodeGen(c.rawEnv()); }
inline bool hasVerifierOverflowFlag(StepContext& c) { return ContextSettings::hasVerifierOverflowFlag(c.rawEnv()); }
inline bool skipsModuleSanityCheck(StepContext& c) { return ContextSettings::skipsModuleSanityCheck(c.rawEnv()); }
inline bool codingCovSideEffects(StepContext& c) { return VNCG::Pass::codingCovSideEffects(c.rawEnv()); }

// Arguments of the operation.
inline bool phase1InPhase2(StepContext& c) { return c.phase1InPhase2; }
inline bool firstPass(StepContext& c) { return c.pass == 0; }
inline bool laterPass(StepContext& c) { return c.pass > 0; }

// The result driver's predicate query for "CGIR.ShrinkTypes".
inline bool shrinkTypesApplies(StepContext& c)
{
    return c.out.evaluatePredicate("CGIR.ShrinkTypes", c.predicateConfig);
}

// Feature switches, each with the test that the code generator defines for it.
inline bool VNCGEliminateAnonymousStructTypes(StepContext&) { return VNFEAT_VNCGEliminateAnonymousStructTypes->value() == 1; }
inline bool StructExplosion(StepContext&) { return VNFEAT_StructExplosion->value() > 0; }
inline bool UseIRModelInitCode(StepContext&) { return VNFEAT_UseIRModelInitCode->value() > 0; }
inline bool ReusableFcnInIR(StepContext&) { return VNFEAT_ReusableFcnInIR->value() > 0; }
inline bool XCGCGSubsysReturnByValue(StepContext&) { return VNFEAT_XCGCGSubsysReturnByValue->value() > 0; }
inline bool RemoveSize1MatrixTypes(StepContext&) { return VNFEAT_RemoveSize1MatrixTypes->value() > 0; }
inline bool XCGCGPruneModuleTypes(StepContext&) { return VNFEAT_XCGCGPruneModuleTypes->value() > 0; }
inline bool Memcpy(StepContext&) { return VNFEAT_Memcpy->value() != 0; }
inline bool ModRefForGlobalsToLocals(StepContext&) { return VNFEAT_ModRefForGlobalsToLocals->value() != 0; }
inline bool VantricGlobalReuse(StepContext&) { return VNFEAT_VantricGlobalReuse->value() != 0; }
inline bool VNPRVCheckOverflowFlag(StepContext&) { return VNFEAT_VNPRVCheckOverflowFlag->value() != 0; }
inline bool EliminateConstBlockIOAssignments(StepContext&) { return VNFEAT_EliminateConstBlockIOAssignments->value() != 0; }
inline bool vncgUseInterProcDeadCode(StepContext&) { return VNFEAT_vncgUseInterProcDeadCode->value() != 0; }

// Values read once by a latch row for several later rows.
inline bool latchedStructExplosion(StepContext& c) { return c.latched.structExplosion; }
inline bool latchedRangeAnalysis(StepContext& c) { return c.latched.rangeAnalysis; }
inline bool latchedExpressionFolding(StepContext& c) { return c.latched.expressionFolding; }
inline bool latchedInterProcDeadCode(StepContext& c) { return c.latched.interProcDeadCode; }
inline bool latchedSize1Types(StepContext& c) { return c.latched.size1Types; }
inline bool latchedPruneModuleTypes(StepContext& c) { return c.latched.pruneModuleTypes; }
inline bool latchedUseIRModelInitCode(StepContext& c) { return c.latched.useIRModelInitCode; }

} // namespace VNCG::Pass::when
