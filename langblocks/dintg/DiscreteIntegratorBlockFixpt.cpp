// The Discrete-Time Integrator's fixed-point record: the scalings of its ports and values, the
// types of the weighted sample time times the input slope (WSu) and bias (WBu), the rounding and
// overflow choices and the saturation port's three output values.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"

#include "langblocks/dintg/DintgFixptRec.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

// Turns the null-or-diagnostic result of the fixed-point helpers into an exception. Null means
// success and control simply returns, so a call wrapped in this needs no check of its own.
void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

// A new array property owned by the record; out of memory is thrown.
fxpArrayProp_tag* newArrayProp(const VNBlock* block)
{
    // The non-throwing new yields null on failure, so the block can raise its own diagnostic
    // instead of std::bad_alloc. The value-initialising parentheses matter when a field is added
    // without a default.
    auto* prop = new (std::nothrow) fxpArrayProp_tag();
    if (prop == nullptr) {
        block->ThrowException(vnsvCreateOutOfMemoryDiagnostic());
    }
    return prop;
}

// The full slope is the fractional slope times a power of two: 1.25 with exponent -3 gives 1.25 *
// 0.125 = 0.15625. The bias plays no part here.
double slopeOf(const fxpDataTypeProp& type)
{
    return type.fracSlope * std::ldexp(1.0, type.exponent);
}

} // namespace

// Fills the record in dependency order: block properties first, then the ports typed with them,
// then the weight types derived from input and output, and last the gain and the saturation port's
// values.
void DiscreteIntegratorBlock::initFixptRec()
{
    // A set-up repeated without a full evaluation in between finds the previous record still here.
    freeFixptRec();
    auto* rec = new (std::nothrow) DintgFixptRec();
    if (rec == nullptr) {
        ThrowException(vnsvCreateOutOfMemoryDiagnostic());
    }
    // Stored in the member before it is filled, because bestPrecisionForWSuOrWBu reads the record
    // from there. If a later step throws, the next call's freeFixptRec still finds the partly
    // filled record.
    mFixptRec = rec;

    Block_fxpBlockProp_SetBuiltin(&rec->mBlockProps, this);
    rec->mBlockProps.rndMeth = mRndMeth;
    rec->mBlockProps.satOnOvflw = mSaturateOnIntegerOverflow == 1 ? 1 : 0;
    fxpArrayProp_Set_Port_Builtin(this, &rec->mU, &rec->mBlockProps, kInput, 0, -1);

    // Input 0 is the signal. A reset port, when there is one, takes input 1, so an external
    // initial condition sits at 1 without a reset and at 2 with one.
    int nextInput = 1;
    if (mResetPortIdx > 0) {
        rec->mpReset = newArrayProp(this);
        fxpArrayProp_Set_Port_Builtin(this, rec->mpReset, &rec->mBlockProps, kInput, mResetPortIdx, -1);
        nextInput = 2;
    }
    // An index of -1 means the initial condition comes from the dialog; its value is then typed
    // like output 0, as are the saturation limits below.
    if (mICPortIdx == -1) {
        throwIf(this, fxpArrayProp_Set_Param_wPortDT(this, &rec->mIC, &rec->mBlockProps,
                                                     getEvaledDlgPrmValue("InitialCondition"), kOutput, 0));
    } else {
        fxpArrayProp_Set_Port_Builtin(this, &rec->mIC, &rec->mBlockProps, kInput, nextInput, -1);
    }
    if (mSaturate) {
        rec->mpUpperSat = newArrayProp(this);
        rec->mpLowerSat = newArrayProp(this);
        throwIf(this, fxpArrayProp_Set_Param_wPortDT(this, rec->mpUpperSat, &rec->mBlockProps,
                                                     getEvaledDlgPrmValue("UpperSaturationLimit"), kOutput, 0));
        throwIf(this, fxpArrayProp_Set_Param_wPortDT(this, rec->mpLowerSat, &rec->mBlockProps,
                                                     getEvaledDlgPrmValue("LowerSaturationLimit"), kOutput, 0));
    }
    fxpArrayProp_Set_Port_Builtin(this, &rec->mY, &rec->mBlockProps, kOutput, 0, -1);

    // Needs mU, mY and mBlockProps complete, since the type is chosen from their slopes. It leaves
    // mWSuDataTypeId, which the gain below is typed with.
    bestPrecisionForWSuOrWBu(true);
    // With a zero input bias the bias product vanishes, and -1 records that there is no such type.
    // Otherwise methods 0 to 2 with mHasTrigTs get a best-precision type, and the other cases take
    // the container of the output type.
    if (rec->mU.dataType.bias == 0.0) {
        rec->mWBuDataTypeId = -1;
    } else if (mHasTrigTs && mIntegratorMethod >= 0 && mIntegratorMethod <= 2) {
        bestPrecisionForWSuOrWBu(false);
    } else {
        const fxpDataTypeProp container = fxpGetContainerDtp(this, rec->mY.dataType);
        int id = -1;
        throwIf(this, fxpDataTypeRegisterWithCheck(this, container, &id));
        rec->mWBuDataTypeId = id;
    }

    // The run-time gain: gainval's elements, typed with WSu (the values themselves are made by
    // convertRunTimeWeight).
    fxpArrayProp_Set_Port_Builtin(this, &rec->mGain, &rec->mBlockProps, kInput, 0, -1);
    // The property starts as a description of input 0; width and type are then replaced. The
    // no-bias type is derived from the new type, so it has to be set after it.
    rec->mGain.width = static_cast<int>(dxGetNumberOfElements(getEvaledDlgPrmValue("gainval")));
    rec->mGain.dataType = fxpGetDataTypeProperties(this, rec->mWSuDataTypeId);
    rec->mGain.dataTypeNoBias = fxpGetDataTypePropNoBias(rec->mGain.dataType);

    if (mSatPortIdx > 0) {
        rec->mpSatPortY = newArrayProp(this);
        Block_fxpBlockProp_SetBuiltin(&rec->mSatPortProps, this);
        fxpArrayProp_Set_Port_Builtin(this, rec->mpSatPortY, &rec->mSatPortProps, kOutput, mSatPortIdx, -1);
        fxpLogStruct_SetLogDataType(&rec->mSatPortProps, getCompOutputPortAliasedThruDataType(mSatPortIdx));
    }
    // This pointer refers to a member of the same record, so a bytewise copy of the record would
    // still point into the old one.
    rec->mpStatePortProps = &rec->mStatePortProps;
    Block_fxpBlockProp_SetBuiltin(rec->mpStatePortProps, this);
    if (mStatePortIdx > 0) {
        rec->mpStateY = newArrayProp(this);
        fxpLogStruct_SetLogDataType(rec->mpStatePortProps, getCompOutputPortAliasedThruDataType(mStatePortIdx));
        fxpArrayProp_Set_Port_Builtin(this, rec->mpStateY, rec->mpStatePortProps, kOutput, mStatePortIdx, -1);
    } else {
        // Here the state output is an alias of mY and not an allocation of its own, so cleanup has
        // to tell the two cases apart before deleting it.
        rec->mpStateY = &rec->mY;
    }

    rec->mRndMeth = mRndMeth;
    rec->mSatOnOvflw = mSaturateOnIntegerOverflow == 1 ? 1 : 0;
    fxpLogStruct_Init(&rec->mBlockProps);

    rec->mpSatPortValues = nullptr;
    if (mSatPortIdx > 0) {
        const fxpDataTypeProp& satType = rec->mpSatPortY->dataType;
        const std::size_t size = static_cast<std::size_t>(fxpDataTypeProp_GetSize(satType));
        // The zeroed table keeps entries null until they are allocated, so a throw halfway through
        // the loop leaves no wild pointers. Entry i holds the value i - 1, already converted to
        // the saturation port's type.
        rec->mpSatPortValues = static_cast<void**>(utCalloc(3, sizeof(void*)));
        if (rec->mpSatPortValues == nullptr) {
            ThrowException(vnsvCreateOutOfMemoryDiagnostic());
        }
        static constexpr double kValues[3] = {-1.0, 0.0, 1.0};
        for (int i = 0; i < 3; ++i) {
            rec->mpSatPortValues[i] = utCalloc(1, size);
            if (rec->mpSatPortValues[i] == nullptr) {
                ThrowException(vnsvCreateOutOfMemoryDiagnostic());
            }
            throwIf(this, fxpScParameterCast(this, rec->mpSatPortValues[i], satType, kValues[i], &rec->mSatPortProps));
        }
    }
}

// Scales each weighted sample time into output units, lets the data-type rule pick a type that
// suits the results, and stores the registered id as WSu or WBu depending on the flag.
void DiscreteIntegratorBlock::bestPrecisionForWSuOrWBu(bool wsu) const
{
    DintgFixptRec* rec = mFixptRec;
    if (rec == nullptr) {
        CreateDiagnosticAndThrow(
            Vantric::General::InternalError("DiscreteIntegratorBlock::bestPrecisionForWSuOrWBu without a record"), "");
    }
    const FXP::DataType start(rec->mU.dataType);
    const int n = static_cast<int>(dxGetNumberOfElements(getEvaledDlgPrmValue("gainval")));
    const double sy = slopeOf(rec->mY.dataType);
    double factor = 0.0;
    if (wsu) {
        // Input slope over output slope: 0.5 over 0.25 doubles every weighted sample time before
        // the type is chosen.
        factor = slopeOf(rec->mU.dataType) / sy;
    } else {
        // Only the magnitude of the bias counts: a bias of -3 with output slope 0.25 gives 12.
        // Under the condition below this becomes 24, so the chosen type also has room for the
        // doubled term.
        factor = std::fabs(rec->mU.dataType.bias / sy);
        if (mHasTrigTs && mIntegratorMethod == 2 && !(mConsistentOutportInit && mSaturate)) {
            factor *= 2.0;
        }
    }
    // getWeightedTs receives a bare pointer and no length, so the buffer must hold one entry for
    // each element of gainval.
    std::vector<double> weighted(static_cast<std::size_t>(n), 0.0);
    getWeightedTs(weighted.data());
    for (double& w : weighted) {
        w *= factor;
    }
    const FXP::DataTypeRule rule(rec->mBlockProps);
    const fxpDataTypeProp chosen = start.getKind() == FXP_KIND_FIXPT
                                       ? rule.fullFxpPrecision(start, weighted.data(), n, false, true)
                                       : rule.bestPrecision(start, weighted.data(), n);
    int id = -1;
    throwIf(this, fxpDataTypeRegisterWithCheck(this, chosen, &id));
    (wsu ? rec->mWSuDataTypeId : rec->mWBuDataTypeId) = id;
}
