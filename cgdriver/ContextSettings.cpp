/*
 * Answers yes-or-no questions about a run by reading the environment's XCG context or, for the
 * module sanity check, the flags of its system functions. The functions keep no state and change
 * nothing themselves. They use the environment pointer without testing it, so a caller must pass a
 * non-null one, as DriverImplFactory::create makes sure of first.
 */
#include "cgdriver/ContextSettings.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/pass/Env.hpp"

#include <cstdint>

namespace VNCG::Pass {

namespace {

bool optionBit(Env* env, unsigned bit)
{
    // The word is shifted down, not a 1 shifted up: for bit 36, 1U << 36 would exceed a 32-bit
    // unsigned. A word of 0x20 gives true for bit 5 and false for bit 0.
    return (env->getXcgContext()->getOptionWord() >> bit) & 1U;
}

} // namespace

bool ContextSettings::isCommentGenerationOn(Env* env) { return optionBit(env, 0); }
bool ContextSettings::isExpressionFoldingOn(Env* env) { return optionBit(env, 5); }
bool ContextSettings::allowsIfToConditional(Env* env) { return optionBit(env, 12); }
bool ContextSettings::isVnciMode(Env* env) { return optionBit(env, 16); }
bool ContextSettings::isAccelTarget(Env* env) { return optionBit(env, 36); }
bool ContextSettings::usesFileRepositoryEmitter(Env* env) { return optionBit(env, 44); }
bool ContextSettings::isLlvmBackEnd(Env* env) { return optionBit(env, 45); }

bool ContextSettings::isRangeAnalysisMode(Env* env)
{
    return env->getXcgContext()->getRangeAnalysisMode();
}

bool ContextSettings::hasUnpaddedTypes(Env* env)
{
    return env->getXcgContext()->hasUnpaddedTypeRecord();
}

bool ContextSettings::isGlobalsToLocalsOn(Env* env)
{
    return env->getXcgContext()->getGlobalsToLocals();
}

bool ContextSettings::hasOptimizableVarSet(Env* env)
{
    // The question is only whether a set exists; an existing set with nothing in it also gives
    // true.
    return env->getXcgContext()->getOptimizableVarSet() != nullptr;
}

bool ContextSettings::hasTargetFunctions(Env* env)
{
    return env->getXcgContext()->getTargetFunctionFlag();
}

bool ContextSettings::isVerifierCodeGen(Env* env)
{
    return env->getXcgContext()->getVerifierCodeGen();
}

bool ContextSettings::hasVerifierOverflowFlag(Env* env)
{
    return env->getXcgContext()->hasVerifierOverflowFlagRecord();
}

bool ContextSettings::skipsModuleSanityCheck(Env* env)
{
    return (env->getVncgSystemFcns()->getFlags() & std::uint16_t{0x40}) != 0;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
