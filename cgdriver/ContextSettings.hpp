#pragma once
// The settings of a code-generation run that the drivers test: bits of the context's option word,
// the context's flags and records, and the environment's run queries. Every call asks again.

namespace VNCG::Pass {

class Env;

class ContextSettings {
public:
    static bool isCommentGenerationOn(Env* env);     // option bit 0
    static bool isExpressionFoldingOn(Env* env);     // option bit 5
    static bool allowsIfToConditional(Env* env);     // option bit 12
    static bool isVnciMode(Env* env);                // option bit 16
    static bool isAccelTarget(Env* env);             // option bit 36
    static bool usesFileRepositoryEmitter(Env* env); // option bit 44
    static bool isLlvmBackEnd(Env* env);             // option bit 45
    static bool isRangeAnalysisMode(Env* env);
    static bool hasUnpaddedTypes(Env* env);
    static bool isGlobalsToLocalsOn(Env* env);
    static bool hasOptimizableVarSet(Env* env);
    static bool hasTargetFunctions(Env* env);
    static bool isVerifierCodeGen(Env* env);
    static bool hasVerifierOverflowFlag(Env* env);
    static bool skipsModuleSanityCheck(Env* env);    // bit 6 (0x40) of the system functions' flags
};

} // namespace VNCG::Pass
