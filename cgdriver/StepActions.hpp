#pragma once
// The utility calls of the step tables: each adds its step to the operation's result driver with the
// row's record and the arguments that the row fixes.

#include "cgdriver/DriverUtilities.hpp"
#include "cgdriver/StepTable.hpp"
#include "platform/codegen/pass/Env.hpp"
#include "platform/codegen/pass/VncgFeatures.hpp"

namespace VNCG::Pass::act {

using Record = TransformTraceability;

// Design inspection in mode 1, enabled or disabled.
template <bool Enabled>
void setEnabled(StepContext& c, const Record& r)
{
    DriverUtilities::SetEnabled(&c.out, c.rawEnv(), r, Enabled, CG::analysis::DesignInspectorModeId{1});
}

template <int Phase>
void runAnalysis(StepContext& c, const Record& r)
{
    DriverUtilities::RunAnalysis(&c.out, c.rawEnv(), r, CG::analysis::InspectorPhaseId{Phase});
}

template <bool Flag>
void constantFoldUD(StepContext& c, const Record& r)
{
    DriverUtilities::ConstantFoldUD(&c.out, c.rawEnv(), r, Flag);
}

template <CG::transform::CacheGlobalRefs::CachingMod Mode>
void cacheGlobalRefs(StepContext& c, const Record& r)
{
    DriverUtilities::CacheGlobalRefs(&c.out, c.rawEnv(), r, Mode);
}

// The prefix is asked of the environment for the step.
inline void raiseShiftOps(StepContext& c, const Record& r)
{
    const std::string prefix = getFixptPrefix(c.rawEnv());
    DriverUtilities::RaiseShiftOps(&c.out, c.rawEnv(), r, prefix);
}

template <bool A, bool B>
void algorithmLoweringInline(StepContext& c, const Record& r)
{
    DriverUtilities::AlgorithmLoweringInline(&c.out, c.rawEnv(), r, A, B);
}

template <bool Flag>
void backFolding(StepContext& c, const Record& r)
{
    DriverUtilities::BackFolding(&c.out, c.rawEnv(), r, Flag);
}

// Its flag reads the switch again: above 1 the utility's flag is set.
inline void structExplosion(StepContext& c, const Record& r)
{
    DriverUtilities::StructExplosion(&c.out, c.rawEnv(), r, VNFEAT_StructExplosion->value() > 1);
}

template <bool Flag>
void globals2Locals(StepContext& c, const Record& r)
{
    DriverUtilities::Globals2Locals(&c.out, c.rawEnv(), r, Flag);
}

template <bool Flag>
void convertIfSameCondition(StepContext& c, const Record& r)
{
    DriverUtilities::ConvertIfSameCondition(&c.out, c.rawEnv(), r, Flag);
}

template <int Step, int Uniform>
void inlineConstDevectorize(StepContext& c, const Record& r)
{
    DriverUtilities::InlineConst(&c.out, c.rawEnv(), r, InlineConstConfig::DevectorizeStepConst{Step},
                                 InlineConstConfig::DevectorizeUniformConst{Uniform});
}

template <int Force, int MatrixAndFixpt, int Step, int Uniform>
void inlineConstForced(StepContext& c, const Record& r)
{
    DriverUtilities::InlineConst(&c.out, c.rawEnv(), r, InlineConstConfig::Force{Force},
                                 InlineConstConfig::InlineConstMatrixAndFixpt{MatrixAndFixpt},
                                 InlineConstConfig::DevectorizeStepConst{Step},
                                 InlineConstConfig::DevectorizeUniformConst{Uniform});
}

// Algorithm lowering with the operation's prefix argument.
template <int LowerForPrv, int CodingPLC>
void algorithmLowering(StepContext& c, const Record& r)
{
    DriverUtilities::AlgorithmLowering(&c.out, c.rawEnv(), r, *c.fixptPrefix,
                                       AlgorithmLoweringConfig::IsLowerForPrv{LowerForPrv},
                                       AlgorithmLoweringConfig::CodingPLCCodegen{CodingPLC});
}

template <int LowerForPrv, int Intrinsics, int CodingPLC>
void algorithmLoweringWithIntrinsics(StepContext& c, const Record& r)
{
    DriverUtilities::AlgorithmLowering(&c.out, c.rawEnv(), r, *c.fixptPrefix,
                                       AlgorithmLoweringConfig::IsLowerForPrv{LowerForPrv},
                                       AlgorithmLoweringConfig::LowerAlgIntrinsics{Intrinsics},
                                       AlgorithmLoweringConfig::CodingPLCCodegen{CodingPLC});
}

} // namespace VNCG::Pass::act
