// The Discrete-Time Integrator's post-propagation set-up: the compiled form of the block (triggered
// weighting, limits that can bind, run-time parameters, work vectors, port and block flags,
// Jacobian settings) and the pair of run-time methods the execution block calls.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DintgFixptRunTime.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;

constexpr int kSimStatusSatPortCache = 5;
constexpr int kUInt8 = 3;
constexpr int kInt8 = 2;

void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

void setField(VNCompBlock* block, int shift, std::uint64_t value)
{
    const std::uint64_t mask = std::uint64_t{0x3} << shift;
    block->setCompFlags((block->getCompFlags() & ~mask) | ((value << shift) & mask));
}

bool markedScalar(const vnPort* port)
{
    return port != nullptr && ((port->getFlags() >> 17) & 0x3) == 2;
}

std::vector<double> evaledDoubles(const VNBlock* block, const char* name)
{
    const dxArray_tag* value = block->getEvaledDlgPrmValue(name);
    const std::size_t n = dxGetNumberOfElements(value);
    std::vector<double> out(n, 0.0);
    if (dxIsDouble(value)) {
        std::copy_n(dxGetPr(value), n, out.begin());
    } else if (dxIsLogical(value)) {
        const bool* b = dxGetLogicals(value);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = b[i] ? 1.0 : 0.0;
        }
    }
    return out;
}

// Smallest and largest real-world value of a type: built-in ranges, a fixed-point type's stored
// integer range through its slope and bias.
void realWorldLimits(const VNBlock* block, int type, double* lo, double* hi)
{
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    int id = table != nullptr && type >= 0 ? table->getDataTypeAliasedThruTo(type) : type;
    double slope = 1.0;
    double bias = 0.0;
    if (table != nullptr && id >= 10) {
        slope = table->getDataTypeFixptSlope(id);
        bias = table->getDataTypeFixptBias(id);
        id = table->getDataTypeBaseId(id);
    }
    static constexpr double kRange[9][2] = {{-DBL_MAX, DBL_MAX}, {-FLT_MAX, FLT_MAX}, {-128, 127}, {0, 255},
                                            {-32768, 32767},     {0, 65535},          {-2147483648.0, 2147483647.0},
                                            {0, 4294967295.0},   {0, 1}};
    if (id < 0 || id > 8) {
        id = 0;
    }
    *lo = kRange[id][0] * slope + bias;
    *hi = kRange[id][1] * slope + bias;
}

double at(const std::vector<double>& v, std::size_t i)
{
    return v.empty() ? 0.0 : v[v.size() == 1 ? 0 : i];
}

int appendDWork(VNCompBlock* block, const char* name, int width, int dataType)
{
    const int idx = block->getCompNumDWork();
    block->setCompNumDWork(idx + 1);
    block->setCompDWorkInfo(idx, width, dataType, 0);
    if (name != nullptr) {
        block->setCompDWorkName(idx, name);
    }
    return idx;
}

} // namespace

double DintgBlockSamplePeriodOf(const DiscreteIntegratorBlock* block); // DiscreteIntegratorBlockEval.cpp

void DiscreteIntegratorBlock::DoPostPropagationTasks()
{
    const int t0 = getCompOutputPortAliasedThruDataType(0);
    const int tu = getCompInputPortAliasedThruDataType(0);
    const int w0 = getCompOutputPortWidth(0);
    const int method = mIntegratorMethod;
    const bool fixpt = isInFixptMode();

    // 1. The saturation port shares the output's floating-point type.
    if (!fixpt && mSatPortIdx > 0 && getCompOutputPortAliasedThruDataType(mSatPortIdx) != t0) {
        const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
        const auto name = [table](int id) {
            return table != nullptr ? table->getDataTypeName(id) : std::string(std::to_string(id));
        };
        CreateDiagnosticAndThrow(Vantric::blocks::DiscIntegratorSaturPortDataTypeConflict(
                                     getFullPath(), name(getCompOutputPortAliasedThruDataType(mSatPortIdx)), name(t0)),
                                 "");
    }
    // 2. The reset input's width and whether it counts as scalar.
    int resetWidth = 0;
    bool resetScalar = false;
    if (mResetPortIdx > 0) {
        resetWidth = getCompInputPortWidth(mResetPortIdx);
        resetScalar = markedScalar(getGrInputPort(mResetPortIdx)) || resetWidth == 1;
    }
    // 3.-6. Sample time, triggered weighting, the state-only check and the reset output rule.
    throwIf(this, VerifyCompSampleTimeIsDiscrete());
    mHasTrigTs = DintgBlockSamplePeriodOf(this) <= 0.0;
    verifyStateOnlyICCleanupWithExplicitSampleTime(VNRootBlockPlatformInfo::getGrBlockDiagram(this));
    setResetOutputFlag();
    // 7.-10. Block and input flags.
    if (mHasTrigTs && method >= 0 && method <= 2) {
        setCompFlag(std::uint64_t{1} << 16, true);
    }
    mHoldStateOnLevelReset = false;
    if (!mConsistentOutportInit && mExternalReset == 4) {
        mHoldStateOnLevelReset = method == 0 || method == 3 || method == 5 || (method == 2 && !mHasTrigTs);
    }
    const int dialogMethod = dialogEnum(Prm::INTEGRATOR_METHOD);
    if (dialogMethod >= 0 && dialogMethod <= 2) {
        setField(this, 17, 2);
    }
    if (!fixpt && (method == 1 || method == 4)) {
        setCompInputPortAttribBit(35, 0, true);
        setCompInputPortAttribBit(39, 0, false);
    } else {
        setCompInputPortAttribBit(35, 0, false);
    }

    // 11. The run-time methods. Model coverage is not instrumented by the engine here, so the
    // coverage-free output methods are chosen.
    const bool coverage = false;
    const bool internalIC = mICPortIdx == -1;
    if (fixpt) {
        initFixptRec();
        mOutputFcn = coverage ? (internalIC ? &DintgFixptInternalICOutputFcnCov : &DintgFixptExternalICOutputFcnCov)
                              : (internalIC ? &DintgFixptInternalICOutputFcn : &DintgFixptExternalICOutputFcn);
        mUpdateFcn = &DintgFixptCompiledUpdateFcn;
    } else if (getCompOutputPortDataType(0) == 0) {
        mOutputFcn = internalIC ? &DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinInternalICOutputFcn
                                : &DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinExternalICOutputFcn;
        mUpdateFcn = &DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinCompiledUpdateFcn;
    } else if (getCompOutputPortDataType(0) == 1) {
        mOutputFcn = internalIC ? &DintgBuiltinDtSup<float, CoverageDecisionDummy>::DintgBuiltinInternalICOutputFcn
                                : &DintgBuiltinDtSup<float, CoverageDecisionDummy>::DintgBuiltinExternalICOutputFcn;
        mUpdateFcn = &DintgBuiltinDtSup<float, CoverageDecisionDummy>::DintgBuiltinCompiledUpdateFcn;
    }
    // 12.-13. Run-time parameters.
    setField(this, 26, 2);
    setCompNumRTPs(5);
    if (internalIC) {
        RegRTP(2, Prm::INITIAL_CONDITION, t0,
               static_cast<int>(dxGetNumberOfElements(getEvaledDlgPrmValue("InitialCondition"))));
        getCompRTP(2).name = "IC";
    }
    // 14. Limits that can never bind are dropped (the limits are not tunable after compilation here).
    if (mLimitOutput) {
        const std::vector<double> upper = evaledDoubles(this, "UpperSaturationLimit");
        const std::vector<double> lower = evaledDoubles(this, "LowerSaturationLimit");
        RegRTP(3, Prm::UPPER_SATURATION_LIMIT, t0, static_cast<int>(upper.size()));
        getCompRTP(3).name = "UpperSat";
        RegRTP(4, Prm::LOWER_SATURATION_LIMIT, t0, static_cast<int>(lower.size()));
        getCompRTP(4).name = "LowerSat";
        double lo = 0.0;
        double hi = 0.0;
        realWorldLimits(this, t0, &lo, &hi);
        const std::size_t n = std::max(upper.size(), lower.size());
        bool neverBinds = n > 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!(at(lower, i) < lo && at(upper, i) > hi)) {
                neverBinds = false;
            }
        }
        if (neverBinds) {
            mSaturate = false;
        }
        if (internalIC) {
            const std::vector<double> ic = evaledDoubles(this, "InitialCondition");
            const std::size_t m = std::max(n, ic.size());
            for (std::size_t i = 0; i < m && !ic.empty(); ++i) {
                if (at(ic, i) == at(upper, i) || at(ic, i) == at(lower, i)) {
                    mICOnLimit = true;
                }
            }
        }
    }
    // 15. Limiting the state in the update.
    mLimitStateInUpdate = false;
    if (mSaturate) {
        switch (method) {
        case 0:
            mLimitStateInUpdate = !mConsistentOutportInit || !mHasTrigTs;
            break;
        case 2:
            mLimitStateInUpdate = !mHasTrigTs;
            break;
        case 3:
        case 5:
            mLimitStateInUpdate = true;
            break;
        default:
            break;
        }
    }
    // 16. The run-time gain and bias.
    const int n = static_cast<int>(dxGetNumberOfElements(getEvaledDlgPrmValue("gainval")));
    void* gain = nullptr;
    void* bias = nullptr;
    convertRunTimeWeight(&gain, &bias);
    if (gain != nullptr) {
        RegRTPValue(0, "gainval", fixpt && mFixptRec != nullptr ? mFixptRec->mWSuDataTypeId : tu, n, gain);
    }
    if (bias != nullptr) {
        RegRTPValue(1, "gainbias", mFixptRec != nullptr ? mFixptRec->mWBuDataTypeId : tu, n, bias);
    }
    // 17.-19. Port flags.
    bool v = method == 1 || method == 2 || method == 4 || method == 5;
    if (method == 0 || method == 3) {
        if (!mConsistentOutportInit || useStateInitialConditionModeSimplified()) {
            v = false;
        } else if (mHasTrigTs && method == 0) {
            v = true;
        } else {
            VnBlockContext* context = getBlockContext();
            v = context != nullptr && context->queryBeforePositionPorts(this);
        }
    }
    setCompOutputPortAttribBit(36, 0, v);
    setCompOutputPortAttribBit(39, 0, v);
    if (mStatePortIdx > 0) {
        setCompOutputPortAttribBit(36, mStatePortIdx, false);
        setCompOutputPortAttribBit(39, mStatePortIdx, false);
    }
    if (method == 5 || (method == 2 && !mHasTrigTs)) {
        setCompInputPortAttribBit(36, 0, true);
        setCompInputPortAttribBit(39, 0, false);
    } else if (method == 2) {
        setCompInputPortAttribBit(36, 0, false);
        setCompInputPortAttribBit(39, 0, false);
    }
    // 20. The state.
    mStateDWorkIdx = static_cast<std::int8_t>(appendDWork(this, nullptr, w0, t0));
    setCompDWorkUsageFlag(mStateDWorkIdx, 1);
    setCompStateDWorkIdx(mStateDWorkIdx);
    {
        const char* identifier = getGrParamValue(Prm::STATE_IDENTIFIER, false);
        const char* qualifier = getGrParamValue(Prm::XCG_STATE_STORAGE_TYPE_QUALIFIER, false);
        setCompDWorkXCGProperties(mStateDWorkIdx, identifier != nullptr ? identifier : "",
                                  getGrParamIntValue(Prm::STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT) != 0,
                                  getGrParamIntValue(Prm::XCG_STATE_STORAGE_CLASS), qualifier != nullptr ? qualifier : "");
    }
    // 21. The previous input of a triggered trapezoid or forward Euler with consistent output.
    mPrevUDWorkIdx = -1;
    if (mHasTrigTs && (method == 2 || (method == 0 && mConsistentOutportInit))) {
        const int width = markedScalar(getGrInputPort(0)) ? 1 : getCompInputPortWidth(0);
        mPrevUDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "PREV_U", width, tu));
    }
    // 22. The reset buffer; an earlier one is released first (a repeated set-up without a full
    // evaluation in between must not lose it).
    if (mResetPortIdx > 0) {
        utFree(mResetFlags);
        mResetFlags = static_cast<std::uint8_t*>(utCalloc(resetScalar ? 1 : static_cast<std::size_t>(resetWidth), 1));
        if (mResetFlags == nullptr) {
            ThrowException(vnsvCreateOutOfMemoryDiagnostic());
        }
    }
    // 23. The previous reset state of the edge and level resets.
    mPrevResetStateDWorkIdx = -1;
    if (mExternalReset >= 1 && mExternalReset <= 4) {
        mPrevResetStateDWorkIdx =
            static_cast<std::int8_t>(appendDWork(this, "PrevResetState", resetScalar ? 1 : resetWidth, kInt8));
    }
    // 24. The saturation-port cache.
    mSatPortCacheDWorkIdx = -1;
    if (mSaturate && (method == 3 || (method == 0 && (mConsistentOutportInit || !mHasTrigTs))) &&
        mResetPortIdx == -1 && internalIC && mSatPortIdx > 0 && QuerySimStatusSetting(kSimStatusSatPortCache, false) &&
        mLimitOutput && !mICOnLimit) {
        mSatPortCacheDWorkIdx =
            static_cast<std::int8_t>(appendDWork(this, "SatPortCache", getCompOutputPortWidth(mSatPortIdx), kInt8));
    }
    // 25. The initial-condition work vectors.
    mSystemEnableDWorkIdx = -1;
    mICLoadingDWorkIdx = -1;
    mNumInitCondDWorkIdx = -1;
    if (internalIC) {
        throwIf(this, addDworkAfterIcHandling());
    }
    // 26. The reset input of a held level reset or an edge reset.
    if (mResetPortIdx > 0 && (mHoldStateOnLevelReset || mPrevResetStateDWorkIdx != -1)) {
        setCompInputPortAttribBit(39, mResetPortIdx, false);
        setCompInputPortAttribBit(35, mResetPortIdx, false);
    }
    // 28. Emission into the intermediate representation.
    setCompFlag(std::uint64_t{1} << 9, true);
    setCompForceEmitLevel(2);
    // 29. Jacobian: the double real discrete states are the state of a double output.
    const int doubleStates = t0 == 0 ? w0 : 0;
    if (doubleStates == 0) {
        setJacobianFlag(3, "");
    } else {
        setJacobianFlag(mSaturate && getGrParamIntValue(Prm::IGNORE_LIMIT) != 0 ? 2 : 1, "");
    }
    // 30. Coverage decisions need the engine's coverage method, which is not instrumented here.
}

vnsvDiagnosticImpl* DiscreteIntegratorBlock::addDworkAfterIcHandling()
{
    const int method = mIntegratorMethod;
    if (mICPortIdx > 0 && ((getGrInputPort(mICPortIdx)->getFlags() >> 24) & 0x1) == 0) {
        mICLoadingDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "IC_LOADING", 1, kUInt8));
        mStateInitInOutputDisabled = false;
    }
    VnBlockContext* context = getBlockContext();
    const bool q = context != nullptr && context->queryBeforePositionPorts(this);
    const bool stateOnly = getConsistentOutportInitializationWithDIntStateOnlyICMode() && getICModeValue() == 0;
    bool f = true;
    if (!stateOnly && mConsistentOutportInit && q) {
        f = method == 1 || method == 4 || (mHasTrigTs && (method == 0 || method == 2));
    }
    const bool candidate = method == 1 || method == 2 || method == 4 || method == 5 ||
                           (method == 0 && mConsistentOutportInit && mHasTrigTs);
    bool added = false;
    if (candidate && mResetOutputFlag && (q || mICLoadingDWorkIdx == -1)) {
        mSystemEnableDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "SYSTEM_ENABLE", 1, kUInt8));
        added = true;
    }
    std::uint64_t flags = getCompFlags2();
    flags = added ? (flags & ~(std::uint64_t{1} << 11)) : (flags | (std::uint64_t{1} << 11));
    flags = f ? (flags | (std::uint64_t{1} << 12)) : (flags & ~(std::uint64_t{1} << 12));
    setCompFlags2(flags);
    if (mConsistentOutportInit && getICModeValue() == 1) {
        mNumInitCondDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "NumInitCond", 1, kUInt8));
    }
    return nullptr;
}

void DiscreteIntegratorBlock::initFixptRec()
{
    CreateDiagnosticAndThrow(
        Vantric::General::InternalError("DiscreteIntegratorBlock::initFixptRec is not available"), "");
}

void DiscreteIntegratorBlock::bestPrecisionForWSuOrWBu(bool) const
{
    CreateDiagnosticAndThrow(
        Vantric::General::InternalError("DiscreteIntegratorBlock::bestPrecisionForWSuOrWBu is not available"), "");
}
