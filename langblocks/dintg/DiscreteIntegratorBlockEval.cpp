// The Discrete-Time Integrator's parameter evaluation (port layout, cached dialog values), its
// pre-compile declarations and the sample-time weight arithmetic the data types, the fixed-point
// record and the run-time gain build on.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"

#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/BlockPortExchange.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;

constexpr int kSimStatusFullEvalSkipped = 3; // the cached values of the last full evaluation stay
constexpr int kSimStatusSigObjTypes = 1;     // state signal objects may fix the output type

// Puts the block's ports back when the evaluation leaves with an exception after it changed them.
class PortRestorer {
public:
    // A new instance starts armed, so each exit from the evaluation undoes the port changes until
    // disarm() is called. Counts and swap marks are kept up to date while the ports are being
    // changed.
    PortRestorer(DiscreteIntegratorBlock* block, int oldInputs, int oldOutputs, OutputPortCounts_tag counts)
        : mBlock(block), mOldInputs(oldInputs), mOldOutputs(oldOutputs), mOldCounts(counts)
    {
    }
    // Copying is off because two armed copies would each undo the same swaps, and the second undo
    // would put the lines back in the wrong order.
    PortRestorer(const PortRestorer&) = delete;
    PortRestorer& operator=(const PortRestorer&) = delete;

    // Undoes the steps according to which swaps really took place. It relies on the marks being
    // set right after a successful swap, so a swap that failed is not undone.
    virtual ~PortRestorer()
    {
        if (!mArmed) {
            return;
        }
        // Another failure is on its way out: a failing exchange here is dropped so that one is
        // reported.
        if (mInputsSwapped && mOldInputs == 2) {
            // With two old inputs the swap was made after the third port was added. It must be
            // undone while port 2 still exists, so before the count goes back to two.
            drop(BlockUtilities::SwapBlockInputPorts(mBlock, 1, 2));
        }
        mBlock->setGrNumInputPorts(mOldInputs, nullptr, 1);
        // With three old inputs the swap was made before the count went down to two, so the order
        // is the reverse here: first the third port comes back, then ports 1 and 2 are exchanged.
        if (mInputsSwapped && mOldInputs == 3) {
            drop(BlockUtilities::SwapBlockInputPorts(mBlock, 1, 2));
            if (VnBlockContext* context = mBlock->getBlockContext()) {
                context->refreshPortLayout(mBlock);
            }
        }
        // The output swap is only made when three outputs existed, so the count has to be restored
        // first to have both port 1 and port 2 to exchange.
        mBlock->setGrNumOutputPorts(mOldOutputs, &mOldCounts);
        if (mOutputsSwapped) {
            drop(BlockUtilities::SwapBlockOutputPorts(mBlock, 1, 2));
        }
    }

    void disarm() noexcept { mArmed = false; }
    void setOldCounts(OutputPortCounts_tag counts) noexcept { mOldCounts = counts; }
    void markInputsSwapped() noexcept { mInputsSwapped = true; }
    void markOutputsSwapped() noexcept { mOutputsSwapped = true; }

private:
    static void drop(vnsvDiagnosticImpl* diagnostic) noexcept { VNBlock::DiscardDiagnostic(diagnostic); }

    DiscreteIntegratorBlock* mBlock;
    int mOldInputs;
    int mOldOutputs;
    OutputPortCounts_tag mOldCounts;
    bool mArmed = true;
    bool mInputsSwapped = false;
    bool mOutputsSwapped = false;
};

// Turns the platform's convention of returning a diagnostic into an exception on the block. A null
// diagnostic means success and lets the caller go on.
void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

// The block's fixed sample period, or -1 when it has none.
double DintgBlockSamplePeriod(const DiscreteIntegratorBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // In an export-function model the context decides the period, and its answer is returned as it
    // is, without the finite and positive test below. hasVNContext() is asked first because
    // GetVNContext() is called straight after it.
    if (diagram != nullptr && diagram->isExportFunctionModel() && VnGrClasses::hasVNContext()) {
        return VnGrClasses::GetVNContext().getExportFunctionBlockPeriod(block);
    }
    const auto rate = BlockSamplingInfo::getBlockRate(block, 0);
    const double period = rate ? rate->getPeriod() : -1.0;
    // An infinite, NaN, zero or negative period ends up as -1, so callers need only one test for
    // "no period". A period of 0.1 is returned unchanged, while 0 and infinity give -1.
    return std::isfinite(period) && period > 0.0 ? period : -1.0;
}

// The evaluated values of a parameter as doubles (logical values as 0 and 1).
std::vector<double> evaledDoubles(const VNBlock* block, const char* name)
{
    // The parameter must have an evaluated value by now. CheckPrmsAndCreateDlgPrmCache tests this
    // with hasEvaledValue and clears mPrmsValid when a value it needs is absent.
    const dxArray_tag* value = block->getEvaledDlgPrmValue(name);
    const std::size_t n = dxGetNumberOfElements(value);
    std::vector<double> out(n, 0.0);
    // Only double and logical arrays are copied. An array of another class keeps its element count
    // but yields zeros.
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

bool hasEvaledValue(const VNBlock* block, const char* name)
{
    return block->getEvaledDlgPrmValue(name) != nullptr;
}

} // namespace

// Gives other source files access to the helper above, which has internal linkage in the unnamed
// namespace.
double DintgBlockSamplePeriodOf(const DiscreteIntegratorBlock* block)
{
    return DintgBlockSamplePeriod(block);
}

// Storage size in bytes of one element of a data type (built-in sizes; a registered fixed-point or
// alias type resolves through the table; an unknown id counts as double).
int DintgDataTypeSize(const VNBlock* block, int dataType)
{
    // Indexed by built-in type id 0 to 8, so id 0 takes 8 bytes, id 1 takes 4 and id 2 takes 1.
    static constexpr int kBuiltinSize[9] = {8, 4, 1, 1, 2, 2, 4, 4, 1};
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    // Aliases are followed first, so that an alias of a built-in type lands in the table. Negative
    // ids skip the lookup, since they name no entry in the type table.
    int id = table != nullptr && dataType >= 0 ? table->getDataTypeAliasedThruTo(dataType) : dataType;
    if (table != nullptr && id >= 9) {
        id = table->getDataTypeBaseId(id);
    }
    if (id >= 0 && id < 9) {
        return kBuiltinSize[id];
    }
    // An id that is still 9 or more after the base lookup, or that had no table to resolve it,
    // counts as 4 bytes. Only negative ids reach the 8, for example -1.
    return id >= 9 ? 4 : 8;
}

// ---- parameter evaluation ------------------------------------------------------------------------

void DiscreteIntegratorBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    mOutDataTypeId = -10;
    mPrmsValid = true;
    const int oldInputs = getGrNumInputPorts();
    const int oldOutputs = getGrNumOutputPorts();
    const bool consistentInit = getConsistentOutportInitializationWithDIntStateOnlyICMode();

    const bool reset = dialogEnum(Prm::EXTERNAL_RESET) != 0;
    const bool externalIC = hasExternalICPort();
    // Port 0 is the signal input, the reset port comes next and the initial condition port is
    // last. With both shown the indices are 1 and 2 and there are 3 inputs; with the initial
    // condition alone its index is 1 and there are 2. An absent port has index -1.
    const int newResetIdx = reset ? 1 : -1;
    const int newICIdx = externalIC ? (reset ? 2 : 1) : -1;
    const int newInputs = 1 + (reset ? 1 : 0) + (externalIC ? 1 : 0);

    // Data outputs come before the state output. With both optional ports shown, saturation is
    // port 1 and state is port 2; with the state port alone, state moves up to port 1.
    OutputPortCounts_tag newCounts{1, 0};
    int newSatIdx = -1;
    if ((getGrParamIntValue(Prm::SHOW_SATURATION_PORT) != 0)) {
        newCounts.numData = 2;
        newSatIdx = 1;
    }
    int newStateIdx = -1;
    int newOutputs = newCounts.numData;
    if ((getGrParamIntValue(Prm::SHOW_STATE_PORT) != 0)) {
        newCounts.numState = 1;
        newStateIdx = newCounts.numData;
        newOutputs = newCounts.numData + 1;
    }

    PortRestorer restorer(this, oldInputs, oldOutputs, newCounts);

    // Input side: the IC port's line follows the IC port when the reset port comes or goes.
    if (!reset && oldInputs == 3 && newInputs == 2) {
        throwIf(this, BlockUtilities::SwapBlockInputPorts(this, 1, 2));
        restorer.markInputsSwapped();
    }
    setGrNumInputPorts(newInputs, nullptr, 1);
    // mICPortIdx still holds the index from the previous evaluation, which tells whether the old
    // second input was the initial condition or the reset. Only the initial condition has to move,
    // from 1 to 2; a reset line is already in the right place. This is why the new indices are
    // stored later.
    if (oldInputs == 2 && newInputs == 3 && mICPortIdx > 0) {
        throwIf(this, BlockUtilities::SwapBlockInputPorts(this, newICIdx, newResetIdx));
        if (VnBlockContext* context = getBlockContext()) {
            context->refreshPortLayout(this);
        }
        restorer.markInputsSwapped();
    }

    // Output side: classify what there was, then remove what goes while keeping lines in place.
    bool hadSat = false;
    bool hadState = false;
    // The old layout is read from the ports themselves. One output or three leave no doubt, but
    // with two the kind of port 1 has to tell a state port from a saturation port.
    switch (oldOutputs) {
    case 1:
        break;
    case 3:
        hadSat = true;
        hadState = true;
        break;
    case 2:
        if (getGrOutputPort(1)->getKind() != 0) {
            hadState = true;
        } else {
            hadSat = true;
        }
        break;
    default:
        CreateDiagnosticAndThrow(Vantric::General::InternalError("DiscreteIntegratorEvalParamsFcn"), "");
    }
    OutputPortCounts_tag oldCounts{1 + (hadSat ? 1 : 0), hadState ? 1 : 0};
    // The restorer takes its own copy here, so the later change to oldCounts.numState does not
    // alter what would be restored.
    restorer.setOldCounts(oldCounts);
    int removed = 0;
    if (hadSat && newCounts.numData == 1) {
        removed = 1;
        if (hadState) {
            if (newCounts.numState == 0) {
                ++removed;
                oldCounts.numState = 0;
            } else {
                // The saturation port goes while the state port stays. Exchanging 1 and 2 brings
                // the state line to port 1 and leaves the saturation line last, where the lower
                // count removes it.
                throwIf(this, BlockUtilities::SwapBlockOutputPorts(this, 1, 2));
                restorer.markOutputsSwapped();
            }
        }
    }
    if (removed != 0) {
        setGrNumOutputPorts(oldOutputs - removed, &oldCounts);
    }
    setGrNumOutputPorts(newOutputs, &newCounts);

    // The state's signal object, and the initial condition against it.
    throwIf(this, ResolveSignalObjectsForStates(Prm::STATE_IDENTIFIER, Prm::STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT,
                                                Prm::XCG_STATE_STORAGE_CLASS, Prm::XCG_STATE_STORAGE_TYPE_QUALIFIER,
                                                &mStateSigObj));
    mStateSigObjIsNull = mStateSigObj == nullptr;
    // The dialog's initial condition counts only without an external port. The check compares it
    // with mStateSigObj, so the signal object must have been resolved just before.
    if (!externalIC) {
        throwIf(this, BlkSigobjInitialValueCheckOrUpdateEDPState(Prm::INITIAL_CONDITION, mStateSigObj,
                                                                 Prm::STATE_IDENTIFIER));
    }

    // Missing evaluated values are no error: the block declares only its fixed attributes. The new
    // port indices are stored all the same, since the ports were rebuilt above.
    const int method = dialogEnum(Prm::INTEGRATOR_METHOD);
    if (!externalIC) {
        if (VnBlockContext* context = getBlockContext()) {
            context->prepareInitialConditionCheck(this);
        }
        if (!hasEvaledValue(this, "InitialCondition")) {
            mPrmsValid = false;
        }
    }
    if (!hasEvaledValue(this, "gainval")) {
        mPrmsValid = false;
    }
    // The limits are required only while limiting is on; with it off, missing limit values leave
    // the parameters valid.
    const bool limitOutput = (getGrParamIntValue(Prm::LIMIT_OUTPUT) != 0);
    if (limitOutput &&
        (!hasEvaledValue(this, "UpperSaturationLimit") || !hasEvaledValue(this, "LowerSaturationLimit"))) {
        mPrmsValid = false;
    }
    // Shared by the early exit for missing values and the normal end, so that the stored indices
    // match the rebuilt ports in both cases.
    const auto storeIndices = [&] {
        mResetPortIdx = static_cast<std::int8_t>(newResetIdx);
        mICPortIdx = static_cast<std::int8_t>(newICIdx);
        mSatPortIdx = static_cast<std::int8_t>(newSatIdx);
        mStatePortIdx = static_cast<std::int8_t>(newStateIdx);
    };
    // The new port layout is kept, hence the disarm, but the other cached dialog values are not
    // refreshed. InitOrCheckPreCompileData sees mPrmsValid as false and stops after the fixed
    // attributes.
    if (!mPrmsValid) {
        storeIndices();
        restorer.disarm();
        return;
    }

    const bool fullEvaluation = !QuerySimStatusSetting(kSimStatusFullEvalSkipped, false);
    if (fullEvaluation) {
        // Results derived from the previous parameters are released before new ones are cached.
        // Without a record, portScaling and getWSuSize fall back on the ports' compiled types.
        freeFixptRec();
        utFree(mResetFlags);
        // Cleared at once because the code that follows can still throw, and a later free must not
        // meet the old pointer.
        mResetFlags = nullptr;
        mExternalReset = dialogEnum(Prm::EXTERNAL_RESET);
        mConsistentOutportInit = consistentInit;
        mIntegratorMethod = method;
        mICOnLimit = false;
        mRndMeth = dialogEnum(Prm::RND_METH);
        mSaturateOnIntegerOverflow = (getGrParamIntValue(Prm::SATURATE_ON_INTEGER_OVERFLOW) != 0) ? 1 : 0;
        auto* unified = static_cast<VNUnifiedDataTypePrmDesc*>(getGrPrmDesc(Prm::OUT_DATA_TYPE_STR));
        const int rangeRule = getGrParamEnabled(Prm::UPPER_SATURATION_LIMIT) &&
                                      getGrParamEnabled(Prm::LOWER_SATURATION_LIMIT)
                                  ? -1
                                  : 3;
        // The type is worked out in a local variable, so mOutDataTypeId takes the result only if
        // processing succeeds.
        int outType = mOutDataTypeId;
        try {
            unified->process(this, &outType, nullptr, true, true, rangeRule, nullptr);
        } catch (const fl::except::IException& e) {
            ThrowException(vnsvCreateDiagnosticFromIException(e, false));
        }
        mOutDataTypeId = outType;
        if (mStateSigObj != nullptr && QuerySimStatusSetting(kSimStatusSigObjTypes, false)) {
            VnBlockContext* context = getBlockContext();
            const int sigType = context != nullptr ? context->getStateSignalObjectDataType(this, mStateSigObj) : -1;
            // The signal object's type only fills in for -1. A type the dialog has already settled
            // is kept.
            if (sigType != -1 && mOutDataTypeId == -1) {
                mOutDataTypeId = sigType;
            }
        }
    }

    storeIndices();
    mLimitOutput = limitOutput;
    // mLimitOutput follows the dialog on each valid evaluation, whereas mSaturate, which getCoff
    // reads, changes only with a full one.
    if (fullEvaluation) {
        mSaturate = limitOutput;
    }
    restorer.disarm();
}

void DiscreteIntegratorBlock::addErrorToQueueAndThrowException(vnsvDiagnosticImpl* first, vnsvDiagnosticImpl* second)
{
    // The second diagnostic is appended only if it has items and is not the first one itself,
    // which would otherwise be joined to itself. A null second is allowed, and then the first is
    // thrown alone.
    if (second != nullptr && second != first && vnsvGetNumItemsInDiagnostic(second) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(first, second, false);
    }
    ThrowException(first);
}

// ---- pre-compile declarations --------------------------------------------------------------------

void DiscreteIntegratorBlock::InitOrCheckPreCompileData()
{
    setPreCompDirectFeedthrough(false);
    setPrecompDisallowConstTs(1);
    setPreCompFixedInMinorStep(true);
    setPreCompNumModes(0);
    setPreCompOutputHasDiscontinuities(true);
    setPreCompDisallowContinuousTs(true);
    if (!mPrmsValid) {
        return;
    }
    if (!QuerySimStatusSetting(kSimStatusFullEvalSkipped, false)) {
        // Each input starts with type -1. The initial condition port gets its own type further
        // down, so that assignment has to come after this loop.
        for (int port = 0; port < getGrNumInputPorts(); ++port) {
            setPreCompInputPortDims(port, mInputDims);
            setPreCompInputPortDataType(port, -1);
        }
        for (int port = 0; port < getGrNumOutputPorts(); ++port) {
            setPreCompOutputPortDims(port, mOutputDims);
        }
        setPreCompVectorMode(mVectorMode);
        setPreCompOutputPortDataType(0, mOutDataTypeId);
        if (mStatePortIdx > 0) {
            setPreCompOutputPortDataType(mStatePortIdx, mOutDataTypeId);
        }
        if (mSatPortIdx > 0) {
            // Types -1 to 2 are passed on to the saturation port, and other types become 2. An
            // output type of 6 therefore gives 2, while 1 stays 1.
            const bool passThrough = mOutDataTypeId >= -1 && mOutDataTypeId <= 2;
            setPreCompOutputPortDataType(mSatPortIdx, passThrough ? mOutDataTypeId : 2);
        }
        if (mICPortIdx > 0) {
            setPreCompInputPortDataType(mICPortIdx, mOutDataTypeId);
        }
    }
    setPreCompResetPortIndex(mResetPortIdx);
    // Methods 0 and 3 are the ones whose output does not need the current input; the others
    // declare direct feedthrough on port 0.
    setPreCompInputPortDirectFeedthrough(0, mIntegratorMethod != 0 && mIntegratorMethod != 3);
    if (mResetPortIdx > 0) {
        setPreCompInputPortDirectFeedthrough(mResetPortIdx, true);
        setPreCompStateExecSemantics(0);
    } else {
        setPreCompStateExecSemantics(2);
    }
    if (mICPortIdx > 0) {
        setPreCompInputPortDirectFeedthrough(mICPortIdx, true);
        // The initial condition must be available at start as well as in the output step, so both
        // declarations are made for this port.
        setPreCompInputPortNeededInStart(mICPortIdx, true);
    }
    setPreCompOutputPortComputableInStart(0, false);
}

// ---- sample-time weights -------------------------------------------------------------------------

namespace {

// The weight of one step; `trigger` tells whether there is no positive period.
double stepWeight(const DiscreteIntegratorBlock* block, int method, double period, bool trigger)
{
    // Methods 0 to 2 scale with time, and the others keep a weight of 1. With a period of 0.1,
    // method 1 gives 0.1, method 2 gives 0.05, method 3 gives 1 and method 5 gives 0.5.
    double weight = 1.0;
    if (method >= 0 && method <= 2) {
        weight = period;
        // The period is ignored here, so a caller holding -1 must pass true to keep it out of the
        // weight. The elapsed time takes its place when the service knows it, otherwise 1 does.
        // With 0.4 elapsed, method 2 ends at 0.2.
        if (trigger) {
            weight = 1.0;
            VnBlockContext* context = block->getBlockContext();
            const VnBlockContext::ElapsedTimeService* service =
                context != nullptr ? context->getElapsedTimeService() : nullptr;
            if (service != nullptr && service->hasElapsedTime(block)) {
                weight = service->getElapsedTime(block);
            }
        }
    }
    if (method == 2 || method == 5) {
        weight *= 0.5;
    }
    return weight;
}

// Slope and bias of a port: from the fixed-point record when there is one, else from the data type
// table's scaling of the port's type.
void portScaling(const DiscreteIntegratorBlock* block, const fxpArrayProp_tag* recordProp, int type, double* slope,
                 double* bias)
{
    // The record stores the slope as a fraction and a power of two: 1.25 with exponent -3 gives
    // 0.15625. Without a record or a table, slope 1 and bias 0 leave values unscaled.
    if (recordProp != nullptr) {
        *slope = recordProp->dataType.fracSlope * std::ldexp(1.0, recordProp->dataType.exponent);
        *bias = recordProp->dataType.bias;
        return;
    }
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    *slope = table != nullptr ? table->getDataTypeFixptSlope(type) : 1.0;
    *bias = table != nullptr ? table->getDataTypeFixptBias(type) : 0.0;
}

} // namespace

// Returns the factor for the input's stored integer if gain is true, or the constant from the
// input's bias if it is false. Outside fixed-point mode both calls return the plain step weight.
double DiscreteIntegratorBlock::getCoff(bool gain) const
{
    const double weight = stepWeight(this, mIntegratorMethod, DintgBlockSamplePeriod(this), mHasTrigTs);
    if (!isInFixptMode()) {
        return weight;
    }
    double su = 1.0;
    double bu = 0.0;
    double sy = 1.0;
    double by = 0.0;
    portScaling(this, mFixptRec != nullptr ? &mFixptRec->mU : nullptr, getCompInputPortAliasedThruDataType(0), &su,
                &bu);
    portScaling(this, mFixptRec != nullptr ? &mFixptRec->mY : nullptr, getCompOutputPortAliasedThruDataType(0), &sy,
                &by);
    if (gain) {
        // Dividing by the output slope expresses the result in output steps. With weight 0.1,
        // input slope 0.5 and output slope 0.25 the gain is 0.2; an input bias of 2 gives 0.8 in
        // the bias branch below.
        return weight * su / sy;
    }
    double coefficient = weight * bu / sy;
    // Takes back the halving that stepWeight applied for method 2, so with 0.4 elapsed the bias
    // counts with 0.4 and not 0.2. This does not happen when consistent initialization and
    // saturation are both on.
    if (mHasTrigTs && mIntegratorMethod == 2 && !(mConsistentOutportInit && mSaturate)) {
        coefficient *= 2.0;
    }
    return coefficient;
}

// The caller supplies room for one double per element of gainval. With gains 2 and 3, method 2 and
// period 0.1, the results are 0.1 and 0.15.
void DiscreteIntegratorBlock::getWeightedTs(double* weightedTs) const
{
    throwIf(this, VerifyCompSampleTimeIsDiscrete());
    const double period = DintgBlockSamplePeriod(this);
    // The missing period itself selects the elapsed-time path here, unlike getCoff, which goes by
    // mHasTrigTs.
    const double weight = stepWeight(this, mIntegratorMethod, period, period <= 0.0);
    const std::vector<double> gain = evaledDoubles(this, "gainval");
    for (std::size_t i = 0; i < gain.size(); ++i) {
        weightedTs[i] = gain[i] * weight;
    }
}

void DiscreteIntegratorBlock::getMaximalWeightedTsamp(double* maximum) const
{
    // The size comes from the same parameter that getWeightedTs loops over, so its writes fit the
    // vector.
    std::vector<double> weighted(dxGetNumberOfElements(getEvaledDlgPrmValue("gainval")), 0.0);
    getWeightedTs(weighted.data());
    // Starting from 0 means the result is never negative, and an empty gain gives 0. Weights of
    // -0.2 and 0.05 give 0.05.
    double result = 0.0;
    for (double w : weighted) {
        result = std::max(result, w);
    }
    *maximum = result;
}

int DiscreteIntegratorBlock::getWSuSize() const
{
    return DintgDataTypeSize(this, mFixptRec != nullptr ? mFixptRec->mWSuDataTypeId
                                                        : getCompInputPortAliasedThruDataType(0));
}

// On success the caller receives a buffer from utMalloc through gainOut and must release it.
// biasOut stays null. Both are cleared first, so a throw leaves no stale pointer behind.
void DiscreteIntegratorBlock::convertRunTimeWeight(void** gainOut, void** biasOut)
{
    *gainOut = nullptr;
    *biasOut = nullptr;
    const std::vector<double> gain = evaledDoubles(this, "gainval");
    const std::size_t n = gain.size();
    const double gc = getCoff(true);
    const std::size_t s = static_cast<std::size_t>(getWSuSize());
    // At least one byte is requested, because an allocation of size zero may return null and would
    // then be taken for lack of memory.
    void* gainArray = utMalloc(std::max<std::size_t>(n * s, 1));
    if (gainArray == nullptr) {
        ThrowException(vnsvCreateOutOfMemoryDiagnostic());
    }
    mGainIsOne = true;
    mBiasIsZero = true;
    if (isInFixptMode()) {
        utFree(gainArray);
        // The casts into the WSu and WBu types come with the fixed-point run time.
        CreateDiagnosticAndThrow(
            Vantric::General::InternalError("DiscreteIntegratorBlock::convertRunTimeWeight (fixed point) is not available"),
            "");
    }
    mGainIsOne = false;
    const bool single = getCompInputPortAliasedThruDataType(0) == 1;
    for (std::size_t i = 0; i < n; ++i) {
        // Each gain element is multiplied by the common step weight, so gains 2 and 3 with a
        // weight of 0.1 are stored as 0.2 and 0.3.
        const double value = gain[i] * gc;
        if (single) {
            // The product is formed in double and rounded once on the way to single, which keeps
            // the error to a single rounding of the final value.
            const float f = static_cast<float>(value);
            std::memcpy(static_cast<char*>(gainArray) + i * sizeof(float), &f, sizeof(float));
        } else {
            std::memcpy(static_cast<char*>(gainArray) + i * sizeof(double), &value, sizeof(double));
        }
    }
    *gainOut = gainArray;
}
