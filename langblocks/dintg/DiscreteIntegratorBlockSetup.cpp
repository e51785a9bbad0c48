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
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;

// Keys passed to QuerySimStatusSetting: the first is asked before "SatPortCache" is added, the
// second before "NumInitCond" is left out.
constexpr int kSimStatusSatPortCache = 5;
constexpr int kSimStatusNumInitCond = 7;
// Data type ids for the small work vectors: kUInt8 serves the one-element flags and counter around
// the initial condition, kInt8 the previous reset state and the saturation-port cache.
constexpr int kUInt8 = 3;
constexpr int kInt8 = 2;

// Bridges the checks that return a diagnostic to callers that report by exception. Null means
// success and control simply returns.
void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

// Overwrites one two-bit field of the compiled block flags and leaves the other bits alone. With
// shift 17 and value 2 the mask is 0x60000, so bit 18 is set and bit 17 cleared. The final masking
// keeps a value above 3 from spilling into the neighbouring field.
void setField(VNCompBlock* block, int shift, std::uint64_t value)
{
    const std::uint64_t mask = std::uint64_t{0x3} << shift;
    block->setCompFlags((block->getCompFlags() & ~mask) | ((value << shift) & mask));
}

// Tests the two-bit field at bits 17 and 18 of the port's flags; only the value 2 counts as
// scalar. A null port gives false, so callers may pass the result of a port lookup directly.
bool markedScalar(const vnPort* port)
{
    return port != nullptr && ((port->getFlags() >> 17) & 0x3) == 2;
}

// Copies an evaluated dialog value into doubles so that the limit checks can compare limits and
// initial condition element by element. Logical values become 1.0 or 0.0. A value of another class
// keeps its element count but reads as zeros.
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

// Scalar expansion for the element-wise comparisons: a one-element vector answers for any index,
// an empty one gives 0.0. For {5} and i = 2 the result is 5. A vector of two or more elements is
// indexed directly, so i must be below its size.
double at(const std::vector<double>& v, std::size_t i)
{
    return v.empty() ? 0.0 : v[v.size() == 1 ? 0 : i];
}

// Adds one work vector at the end and returns its index, which the caller must keep because later
// set-up and the run-time methods find the vector by it. A null name leaves the vector unnamed, as
// is done for the state.
int appendDWork(VNCompBlock* block, const char* name, int width, int dataType)
{
    // The old count is the index of the new entry: with two work vectors present the new one gets
    // index 2 and the count becomes 3. The count is raised first so that the entry exists when its
    // information is written.
    const int idx = block->getCompNumDWork();
    block->setCompNumDWork(idx + 1);
    block->setCompDWorkInfo(idx, width, dataType, 0);
    if (name != nullptr) {
        block->setCompDWorkName(idx, name);
    }
    return idx;
}

// The model's coverage object of the block (null: none).
VnModelCoverage* coverageOf(const VNBlock* block)
{
    // The platform hands out a function rather than the object, and that function may be absent.
    // Callers have to check the result for null in either case.
    VnCovMethod method = VNCompBlockPlatformInfo::getCompCovMethod(block);
    return method == nullptr ? nullptr : method(block);
}

} // namespace

double DintgBlockSamplePeriodOf(const DiscreteIntegratorBlock* block); // DiscreteIntegratorBlockEval.cpp

// Has to run after types and widths are propagated, since it reads both from the ports. The steps
// depend on each other: mHasTrigTs is settled before the flags that test it, the fixed-point
// record before the gain is registered, mSaturate has its final value only after step 14, and the
// reset and saturation work vectors are chosen from those results. Moving a step means checking
// which members it reads.
void DiscreteIntegratorBlock::DoPostPropagationTasks()
{
    const int t0 = getCompOutputPortAliasedThruDataType(0);
    const int tu = getCompInputPortAliasedThruDataType(0);
    const int w0 = getCompOutputPortWidth(0);
    // The integration method as resolved for this block, from 0 to 5 in the tests below; 0 is
    // forward Euler and 2 the trapezoid. It is kept apart from the dialog's own choice, which is
    // read separately for one flag field.
    const int method = mIntegratorMethod;
    const bool fixpt = isInFixptMode();

    // 1. The saturation port shares the output's floating-point type.
    if (!fixpt && mSatPortIdx > 0 && getCompOutputPortAliasedThruDataType(mSatPortIdx) != t0) {
        const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
        // Without a type table the message shows the numeric id, so the conflict can still be
        // reported.
        const auto name = [table](int id) {
            return table != nullptr ? table->getDataTypeName(id) : std::string(std::to_string(id));
        };
        CreateDiagnosticAndThrow(Vantric::blocks::DiscIntegratorSaturPortDataTypeConflict(
                                     getFullPath(), name(getCompOutputPortAliasedThruDataType(mSatPortIdx)), name(t0)),
                                 "");
    }
    // 2. The reset input's width and whether it counts as scalar.
    int resetWidth = 0;
    // Both values keep these defaults when there is no reset port. With one, the port counts as
    // scalar if its flags mark it so, even when its width is not 1.
    bool resetScalar = false;
    if (mResetPortIdx > 0) {
        resetWidth = getCompInputPortWidth(mResetPortIdx);
        resetScalar = markedScalar(getGrInputPort(mResetPortIdx)) || resetWidth == 1;
    }
    // 3.-6. Sample time, triggered weighting, the state-only check and the reset output rule.
    throwIf(this, VerifyCompSampleTimeIsDiscrete());
    // A sample period of zero or less is taken to mean that the block runs at triggered times.
    // Nearly every method-dependent choice below reads this flag, so it must be set before them.
    mHasTrigTs = DintgBlockSamplePeriodOf(this) <= 0.0;
    verifyStateOnlyICCleanupWithExplicitSampleTime(VNRootBlockPlatformInfo::getGrBlockDiagram(this));
    // Settles mResetOutputFlag, which addDworkAfterIcHandling needs later to decide on
    // "SYSTEM_ENABLE".
    setResetOutputFlag();
    // 7.-10. Block and input flags.
    if (mHasTrigTs && method >= 0 && method <= 2) {
        setCompFlag(std::uint64_t{1} << 16, true);
    }
    // Cleared first so that a repeated set-up does not keep an old answer. It becomes true only
    // for reset mode 4 without consistent output initialisation, and not for methods 1 and 4 or a
    // triggered trapezoid. Step 26 reads it to set up the reset input.
    mHoldStateOnLevelReset = false;
    if (!mConsistentOutportInit && mExternalReset == 4) {
        mHoldStateOnLevelReset = method == 0 || method == 3 || method == 5 || (method == 2 && !mHasTrigTs);
    }
    // Reads the method chosen in the dialog, not mIntegratorMethod; the field is written only for
    // the first three choices and otherwise keeps its value.
    const int dialogMethod = dialogEnum(Prm::INTEGRATOR_METHOD);
    if (dialogMethod >= 0 && dialogMethod <= 2) {
        setField(this, 17, 2);
    }
    // The two branches are not symmetric: floating-point methods 1 and 4 set bit 35 and clear bit
    // 39, while the other cases only clear bit 35 and leave bit 39 to the later port steps.
    if (!fixpt && (method == 1 || method == 4)) {
        setCompInputPortAttribBit(35, 0, true);
        setCompInputPortAttribBit(39, 0, false);
    } else {
        setCompInputPortAttribBit(35, 0, false);
    }

    // 11. The run-time methods: the output method records coverage when the coverage tool
    // instruments the block and it has decisions to record; the update method never does.
    bool coverage = false;
    // The cheap conditions come first, and the model is asked only when the block has something to
    // record and a coverage id. A missing coverage object counts as not instrumented.
    if ((mSaturate || mResetPortIdx > 0) && VNCompBlockPlatformInfo::getCompIsModelCovReady(this) &&
        VNCompBlockPlatformInfo::getCompCoverageId(this) != 0) {
        const VnModelCoverage* model = coverageOf(this);
        coverage = model != nullptr && model->isBlockInstrumented(getHandle());
    }
    // An index of -1 means there is no initial-condition port, so the value comes from the dialog.
    // This picks the run-time method and decides whether parameter slot 2 is filled.
    const bool internalIC = mICPortIdx == -1;
    if (fixpt) {
        // Must come before step 16, which takes the data types of gain and bias from this record.
        initFixptRec();
        mOutputFcn = coverage ? (internalIC ? &DintgFixptInternalICOutputFcnCov : &DintgFixptExternalICOutputFcnCov)
                              : (internalIC ? &DintgFixptInternalICOutputFcn : &DintgFixptExternalICOutputFcn);
        mUpdateFcn = &DintgFixptCompiledUpdateFcn;
    } else if (getCompOutputPortDataType(0) == 0) {
        using Cov = DintgBuiltinDtSup<double, CoverageDecision>;
        using NoCov = DintgBuiltinDtSup<double, CoverageDecisionDummy>;
        // Coverage and the source of the initial condition are resolved here by choosing one of
        // four functions, so these choices are fixed until the next set-up. The type argument must
        // match the output's data type, as the functions work on that type.
        mOutputFcn = coverage ? (internalIC ? &Cov::DintgBuiltinInternalICOutputFcn : &Cov::DintgBuiltinExternalICOutputFcn)
                              : (internalIC ? &NoCov::DintgBuiltinInternalICOutputFcn
                                            : &NoCov::DintgBuiltinExternalICOutputFcn);
        mUpdateFcn = &NoCov::DintgBuiltinCompiledUpdateFcn;
    } else if (getCompOutputPortDataType(0) == 1) {
        using Cov = DintgBuiltinDtSup<float, CoverageDecision>;
        using NoCov = DintgBuiltinDtSup<float, CoverageDecisionDummy>;
        mOutputFcn = coverage ? (internalIC ? &Cov::DintgBuiltinInternalICOutputFcn : &Cov::DintgBuiltinExternalICOutputFcn)
                              : (internalIC ? &NoCov::DintgBuiltinInternalICOutputFcn
                                            : &NoCov::DintgBuiltinExternalICOutputFcn);
        mUpdateFcn = &NoCov::DintgBuiltinCompiledUpdateFcn;
    }
    // 12.-13. Run-time parameters.
    setField(this, 26, 2);
    // The slots have fixed meanings: 0 gain, 1 gain bias, 2 initial condition, 3 upper limit, 4
    // lower limit. A slot that does not apply stays unregistered rather than moving the others up,
    // so readers must check that it is in use.
    setCompNumRTPs(5);
    if (internalIC) {
        RegRTP(2, Prm::INITIAL_CONDITION, t0,
               static_cast<int>(dxGetNumberOfElements(getEvaledDlgPrmValue("InitialCondition"))));
        getCompRTP(2).name = "IC";
    }
    // 14. Limits that can never bind are dropped, unless they may change after compilation.
    bool limitsTunable = true;
    if (mLimitOutput) {
        const std::vector<double> upper = evaledDoubles(this, "UpperSaturationLimit");
        const std::vector<double> lower = evaledDoubles(this, "LowerSaturationLimit");
        RegRTP(3, Prm::UPPER_SATURATION_LIMIT, t0, static_cast<int>(upper.size()));
        getCompRTP(3).name = "UpperSat";
        RegRTP(4, Prm::LOWER_SATURATION_LIMIT, t0, static_cast<int>(lower.size()));
        getCompRTP(4).name = "LowerSat";
        // One tunable limit is enough to keep both, because a later change could make that limit
        // bind.
        limitsTunable = getCompRTP(3).isRTPrmPotentiallyTunable(this) || getCompRTP(4).isRTPrmPotentiallyTunable(this);
        const std::size_t n = std::max(upper.size(), lower.size());
        if (!limitsTunable) {
            double lo = 0.0;
            double hi = 0.0;
            // Fetches the range the output type can represent. For a plain int8 output that is
            // -128 to 127: limits of -200 and 200 lie strictly outside and are dropped, while an
            // upper limit of 127 is kept because the comparison is strict.
            fxpDataTypeRWVLimit(fxpGetDataTypeProperties(this, t0), &lo, &hi);
            // Two empty limits prove nothing, so saturation stays on in that case.
            bool neverBinds = n > 0;
            for (std::size_t i = 0; i < n; ++i) {
                // Written as a negated condition so that a NaN limit, for which each comparison is
                // false, counts as one that may bind. A single such element keeps the limits for
                // the whole block.
                if (!(at(lower, i) < lo && at(upper, i) > hi)) {
                    neverBinds = false;
                }
            }
            if (neverBinds) {
                // Only mSaturate is cleared; mLimitOutput and the registered limit parameters
                // stay. From here on the steps ask mSaturate, so the update limiting, cache and
                // saturation coverage disappear together.
                mSaturate = false;
            }
        }
        // Looks for an initial condition that starts exactly on a limit, which rules out the
        // saturation-port cache in step 24. It is meaningful only while neither limit can change
        // and the value comes from the dialog. With initial condition {0}, lower limits {-1, 0}
        // and upper limit {5}, index 1 compares 0 with 0 and sets the flag.
        if (!limitsTunable && internalIC) {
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
    // Decides whether the update must clip the state as well. Forward Euler does so unless it is
    // triggered with consistent output initialisation, the trapezoid only when not triggered,
    // methods 3 and 5 in each case; methods 1 and 4 leave the flag false.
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
    // Produces the converted gain and, where needed, a bias. A pointer left null means there is
    // nothing to register for that slot.
    convertRunTimeWeight(&gain, &bias);
    if (gain != nullptr) {
        // In fixed point the gain has the weight type chosen by the record; otherwise it has the
        // input's type. The bias follows the same pattern and is registered with the gain's
        // element count.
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
    // The state port has both bits cleared whatever the main output received.
    if (mStatePortIdx > 0) {
        setCompOutputPortAttribBit(36, mStatePortIdx, false);
        setCompOutputPortAttribBit(39, mStatePortIdx, false);
    }
    // The trapezoid treats its input differently when triggered: both bits are cleared then,
    // whereas method 5 and the untriggered trapezoid set bit 36 and mark the input as external.
    // Other methods leave these bits as they are.
    if (method == 5 || (method == 2 && !mHasTrigTs)) {
        setCompInputPortAttribBit(36, 0, true);
        setCompInputPortAttribBit(39, 0, false);
        setCompIsInputPortExternInCGIR(0, 1);
    } else if (method == 2) {
        setCompInputPortAttribBit(36, 0, false);
        setCompInputPortAttribBit(39, 0, false);
    }
    // 20. The state.
    mStateDWorkIdx = static_cast<std::int8_t>(appendDWork(this, nullptr, w0, t0));
    setCompDWorkUsageFlag(mStateDWorkIdx, 1);
    setCompStateDWorkIdx(mStateDWorkIdx);
    if (mStateSigObj != nullptr) {
        setCompDWorkDesignMinMaxFromSignalObject(0, mStateSigObj);
    }
    {
        const char* identifier = getGrParamValue(Prm::STATE_IDENTIFIER, false);
        const char* qualifier = getGrParamValue(Prm::XCG_STATE_STORAGE_TYPE_QUALIFIER, false);
        // Missing texts are passed as empty strings, so the call gets a valid pointer for both.
        setCompDWorkXCGProperties(mStateDWorkIdx, identifier != nullptr ? identifier : "",
                                  getGrParamIntValue(Prm::STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT) != 0,
                                  getGrParamIntValue(Prm::XCG_STATE_STORAGE_CLASS), qualifier != nullptr ? qualifier : "");
    }
    // 21. The previous input of a triggered trapezoid or forward Euler with consistent output.
    mPrevUDWorkIdx = -1;
    if (mHasTrigTs && (method == 2 || (method == 0 && mConsistentOutportInit))) {
        // An input marked scalar needs room for one element only, whatever width the port reports.
        const int width = markedScalar(getGrInputPort(0)) ? 1 : getCompInputPortWidth(0);
        mPrevUDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "PREV_U", width, tu));
    }
    // 22. The reset buffer; an earlier one is released first (a repeated set-up without a full
    // evaluation in between must not lose it).
    if (mResetPortIdx > 0) {
        utFree(mResetFlags);
        // The member must not point to released memory if the allocation fails and the exception
        // leaves this method.
        mResetFlags = nullptr;
        // A width the propagation left unknown (or empty) still gets one flag.
        const std::size_t flags = resetScalar || resetWidth < 1 ? 1 : static_cast<std::size_t>(resetWidth);
        // The zeroed allocation makes each reset flag start as not set.
        mResetFlags = static_cast<std::uint8_t*>(utCalloc(flags, 1));
        if (mResetFlags == nullptr) {
            ThrowException(vnsvCreateOutOfMemoryDiagnostic());
        }
    }
    // 23. The previous reset state of the edge and level resets.
    mPrevResetStateDWorkIdx = -1;
    // Reset modes outside 1 to 4 need no memory of the last reset signal. Step 26 tests the
    // resulting index, so it has to follow this one.
    if (mExternalReset >= 1 && mExternalReset <= 4) {
        mPrevResetStateDWorkIdx =
            static_cast<std::int8_t>(appendDWork(this, "PrevResetState", resetScalar ? 1 : resetWidth, kInt8));
    }
    // 24. The saturation-port cache.
    mSatPortCacheDWorkIdx = -1;
    // The cache needs limits that can bind and that stay fixed, along with an initial condition
    // from the dialog that is fixed and off the limits. A reset port rules it out, as does a
    // triggered forward Euler without consistent output initialisation. The test of slot 2 is
    // reached only with a dialog initial condition, when that slot has been registered.
    if (mSaturate && (method == 3 || (method == 0 && (mConsistentOutportInit || !mHasTrigTs))) &&
        mResetPortIdx == -1 && internalIC && mSatPortIdx > 0 && QuerySimStatusSetting(kSimStatusSatPortCache, false) &&
        !limitsTunable && !(internalIC && getCompRTP(2).isRTPrmPotentiallyTunable(this)) && !mICOnLimit) {
        mSatPortCacheDWorkIdx =
            static_cast<std::int8_t>(appendDWork(this, "SatPortCache", getCompOutputPortWidth(mSatPortIdx), kInt8));
    }
    // 25. The initial-condition work vectors, for either source of the initial condition: an IC
    // port the engine cannot compute at initialisation is loaded by the first output through
    // "IC_LOADING", so without that work vector the port would be read only on a reset.
    mSystemEnableDWorkIdx = -1;
    mICLoadingDWorkIdx = -1;
    mNumInitCondDWorkIdx = -1;
    // Relies on the three indices having just been set to -1, since the call assigns only those of
    // the vectors it adds.
    throwIf(this, addDworkAfterIcHandling());
    // 26. The reset input of a held level reset or an edge reset.
    if (mResetPortIdx > 0 && (mHoldStateOnLevelReset || mPrevResetStateDWorkIdx != -1)) {
        setCompInputPortAttribBit(39, mResetPortIdx, false);
        setCompIsInputPortExternInCGIR(mResetPortIdx, 1);
        setCompInputPortAttribBit(35, mResetPortIdx, false);
    }
    // 27. An initial-condition port whose information is shared gets its own.
    if (mICPortIdx > 0) {
        if (vnPort* port = getGrInputPort(mICPortIdx); port != nullptr && port->getInpPortInfoShared() != 0) {
            // The port gets its own information before the shared mark is removed, so the mark is
            // not cleared while the data still belongs to others.
            port->createNewInpPortInfoIfNeeded();
            port->setInpPortInfoShared(0);
        }
    }
    // 28. Emission into the intermediate representation.
    setCompFlag(std::uint64_t{1} << 9, true);
    setCompForceEmitLevel(2);
    for (int p = 0; p < getGrNumInputPorts(); ++p) {
        setCompInputPortOptimizeInIR(p, true);
    }
    for (int p = 0; p < getGrNumOutputPorts(); ++p) {
        setCompOutputPortOptimizeInIR(p, true);
    }
    // 29. Jacobian.
    const int doubleStates = getCompNumDoubleRealDStates();
    if (doubleStates == 0) {
        setJacobianFlag(3, "");
    } else {
        setJacobianFlag(mSaturate && getGrParamIntValue(Prm::IGNORE_LIMIT) != 0 ? 2 : 1, "");
    }
    const int jacobianStates = doubleStates == 0 ? 0 : w0;
    setCompJacobianNumStates(jacobianStates);
    // Counts a full matrix of inputs plus states by outputs plus states. One Jacobian input, one
    // output and three states give (1 + 3) * (1 + 3) = 16 entries.
    setCompJacobianNumEntries((getCompNumJacobianInputs() + jacobianStates) *
                              (getCompNumJacobianOutputs() + jacobianStates));
    noteRunTimeWidths();
    // 30. Coverage decisions.
    if ((mSaturate || mResetPortIdx > 0) && VNCompBlockPlatformInfo::getCompIsModelCovReady(this) &&
        VNCompBlockPlatformInfo::getCompCoverageId(this) != 0) {
        defineCoverage();
    }
}

// Stores the composite widths of the main ports as they stand at the end of set-up. A missing port
// is recorded as -1, which keeps it distinct from a real width.
void DiscreteIntegratorBlock::noteRunTimeWidths() noexcept
{
    const vnPort* out = getGrOutputPort(0);
    const vnPort* in = getGrInputPort(0);
    mRunOutputWidth = out == nullptr ? -1 : out->comp().getCompositeWidth();
    mRunInputWidth = in == nullptr ? -1 : in->comp().getCompositeWidth();
}

// Describes to the coverage model what the instrumented output method can decide: first the reset,
// then the limits. Calling it after step 14 means that limits dropped there get no saturation
// entry. A missing model ends it without an error.
void DiscreteIntegratorBlock::defineCoverage()
{
    VnModelCoverage* model = coverageOf(this);
    if (model == nullptr) {
        return;
    }
    const double handle = getHandle();
    int resetWidth = 0;
    if (mResetPortIdx > 0) {
        VnModelCoverage::Decision& reset = model->createDecision(handle, 2);
        // A scalar reset counts as one and leaves the decision's own width at its default. A reset
        // of width 4 sets both to 4, and without a reset port the count stays 0; the saturation
        // entry receives this count below.
        resetWidth = 1;
        const int width = getCompInputPortWidth(mResetPortIdx);
        if (width != 1 && !markedScalar(getGrInputPort(mResetPortIdx))) {
            reset.width = width;
            resetWidth = width;
            reset.textKey = "MSG_VN_DINTEGRATOR_RESET_VECT";
        } else {
            reset.textKey = "MSG_VN_DINTEGRATOR_RESET_SCAL";
        }
    }
    if (!mSaturate) {
        return;
    }
    VnModelCoverage::Saturation& sat = model->createSaturation(handle, 2, 2);
    sat.secondCount = resetWidth;
    const int w0 = getCompOutputPortWidth(0);
    if (w0 > 1) {
        sat.width = w0;
    }
    // The message keys depend on the shapes: a scalar output, a vector output fed by a scalar
    // input, or vectors on both sides. In the last case each limit picks its own key by whether
    // its parameter is registered with elements. With output and input width 3 and a registered
    // upper limit, the upper key ends in VECTUP.
    if (w0 == 1) {
        sat.lowerKey = "MSG_VN_DINTEGRATOR_LL_SCAL";
        sat.upperKey = "MSG_VN_DINTEGRATOR_UL_SCAL";
    } else if (getCompInputPortWidth(0) <= 1) {
        sat.lowerKey = "MSG_VN_DINTEGRATOR_LL_VECTP";
        sat.upperKey = "MSG_VN_DINTEGRATOR_UL_VECTP";
    } else {
        const auto hasElements = [this](int slot) {
            // The slot count is tested first so that the parameter is looked up only when that
            // slot exists.
            return getCompNumRTPs() > slot && getCompRTP(slot).present && getCompRTP(slot).width > 0;
        };
        sat.lowerKey = hasElements(4) ? "MSG_VN_DINTEGRATOR_LL_VECTUP" : "MSG_VN_DINTEGRATOR_LL_VECTU";
        sat.upperKey = hasElements(3) ? "MSG_VN_DINTEGRATOR_UL_VECTUP" : "MSG_VN_DINTEGRATOR_UL_VECTU";
    }
}

// Adds up to three work vectors around the initial condition and sets two bits of the second flag
// word. Null means success. Only exceptions of the IException family become a diagnostic; others
// pass through, and vectors appended before a failure stay counted.
vnsvDiagnosticImpl* DiscreteIntegratorBlock::addDworkAfterIcHandling()
{
    // A work vector that cannot be added (its name not stored) is reported, not thrown.
    try {
        const int method = mIntegratorMethod;
        // Bit 24 of the port's flags being clear is what calls for "IC_LOADING"; the first output
        // then loads the state, so initialisation in the output must not stay disabled.
        if (mICPortIdx > 0 && ((getGrInputPort(mICPortIdx)->getFlags() >> 24) & 0x1) == 0) {
            mICLoadingDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "IC_LOADING", 1, kUInt8));
            mStateInitInOutputDisabled = false;
        }
        VnBlockContext* context = getBlockContext();
        const bool q = context != nullptr && context->queryBeforePositionPorts(this);
        const bool stateOnly = getConsistentOutportInitializationWithDIntStateOnlyICMode() && getICModeValue() == 0;
        // Stays true unless consistent output initialisation applies outside the state-only mode
        // and the context answers yes. Then only methods 1 and 4 and a triggered method 0 or 2
        // keep it; method 3, for example, turns it false and clears bit 12 below.
        bool f = true;
        if (!stateOnly && mConsistentOutportInit && q) {
            f = method == 1 || method == 4 || (mHasTrigTs && (method == 0 || method == 2));
        }
        const bool candidate = method == 1 || method == 2 || method == 4 || method == 5 ||
                               (method == 0 && mConsistentOutportInit && mHasTrigTs);
        bool added = false;
        // If "IC_LOADING" was just added, "SYSTEM_ENABLE" follows only when the context query is
        // true; without it the query does not matter. This is why the loading vector has to be
        // decided first.
        if (candidate && mResetOutputFlag && (q || mICLoadingDWorkIdx == -1)) {
            mSystemEnableDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "SYSTEM_ENABLE", 1, kUInt8));
            added = true;
        }
        std::uint64_t flags = getCompFlags2();
        // Bit 11 is the inverse of the work vector: set when "SYSTEM_ENABLE" was not added. Both
        // bits are written in either direction, so nothing remains from an earlier set-up.
        flags = added ? (flags & ~(std::uint64_t{1} << 11)) : (flags | (std::uint64_t{1} << 11));
        flags = f ? (flags | (std::uint64_t{1} << 12)) : (flags & ~(std::uint64_t{1} << 12));
        setCompFlags2(flags);
        if (mConsistentOutportInit && getICModeValue() == 1) {
            // "NumInitCond" is left out only if each of these conditions holds, so a missing
            // context keeps it. Availability of the simulation status is tested before a setting
            // is queried.
            const bool skip = context != nullptr && context->isSimStatusAvailable(this) &&
                              !QuerySimStatusSetting(kSimStatusNumInitCond, false) &&
                              !context->queryBeforeConsistentOutportInitialization(this) && getCompSimType() != 1 &&
                              getCompSimType() != 2;
            if (!skip) {
                mNumInitCondDWorkIdx = static_cast<std::int8_t>(appendDWork(this, "NumInitCond", 1, kUInt8));
            }
        }
        return nullptr;
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, false);
    }
}
