/*
 * Computes the fixed-point output and state of the integrator at a sample hit, in stored-integer
 * arithmetic with run-time parameters for gain, bias, initial condition and limits. An output call
 * handles a fresh enable, tests the reset signal, puts the initial condition into the state,
 * integrates or copies to get y, clamps y and for some methods hands it back to the state. The
 * update call that follows advances the state with the same integration routine and then remembers
 * the input and the sign of the reset signal. The two calls share the block's reset flags and work
 * vectors: the output writes the flags that the update reads, and the update stores the history
 * that the next output reads, so their order matters. A non-null diagnostic from any step ends the
 * call and goes back to the caller.
 */
#include "langblocks/dintg/DintgFixptRunTime.hpp"

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/fixpt/FixptArith.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

using DoubleDummy = DintgBuiltinDtSup<double, CoverageDecisionDummy>;

// The elapsed time of one integration call since the block's previous sample hit, with the
// one-element array property of its type (double, or the counter's unsigned integer).
class ElapseTime {
public:
    // The counter width picks the representation: with counterBits 16 the count is narrowed to
    // mU16 and the property describes a 16-bit unsigned integer. A width other than 8, 16 or 32
    // takes the time as a double. Value and property are set together, so the multiplications that
    // use them read the right number of bytes.
    explicit ElapseTime(DiscreteIntegratorBlock* block)
    {
        elapseTimeScalar e;
        DintgGetElapseTimeOrCounter(block, &e);
        int type = VN_DTYPE_DOUBLE;
        switch (e.counterBits) {
        case 8: type = VN_DTYPE_UINT8; mU8 = static_cast<std::uint8_t>(e.counter); mValue = &mU8; break;
        case 16: type = VN_DTYPE_UINT16; mU16 = static_cast<std::uint16_t>(e.counter); mValue = &mU16; break;
        case 32: type = VN_DTYPE_UINT32; mU32 = e.counter; mValue = &mU32; break;
        default: mTime = e.time; mValue = &mTime; break;
        }
        fxpArrayProp_Set_Scalar(&mProp, fxpGetDataTypeProperties(block, type));
    }
    virtual ~ElapseTime() = default;
    // mValue points at a member of this same object, so a copied object would keep pointing into
    // the one it was copied from. Copying is therefore ruled out.
    ElapseTime(const ElapseTime&) = delete;
    ElapseTime& operator=(const ElapseTime&) = delete;

    const void* value() const noexcept { return mValue; }
    const fxpArrayProp_tag& prop() const noexcept { return mProp; }

private:
    double mTime = 0.0;
    std::uint8_t mU8 = 0;
    std::uint16_t mU16 = 0;
    std::uint32_t mU32 = 0;
    // Address of whichever of the four members above holds the value. It is valid as long as this
    // object lives, which is why the integration keeps the object until its last multiplication is
    // done.
    const void* mValue = nullptr;
    fxpArrayProp_tag mProp;
};

// Buffers of one call, released with utFree when the call returns.
struct Temporaries {
    void* weights = nullptr;
    void* bias = nullptr;
    void* element = nullptr;
    void* input = nullptr;
    ElapseTime* elapsed = nullptr;
    Temporaries() = default;
    Temporaries(const Temporaries&) = delete;
    Temporaries& operator=(const Temporaries&) = delete;
    // Running the release in the destructor covers the early returns of the integration, where a
    // diagnostic leaves in the middle of a loop.
    ~Temporaries()
    {
        utFree(weights);
        utFree(bias);
        utFree(element);
        utFree(input);
        // This one comes from new, not from utCalloc, so it needs delete. When no elapsed time was
        // used the pointer is still null and delete does nothing.
        delete elapsed;
    }
};

fxpOperationChoices choicesOf(const DintgFixptRec* rec) noexcept
{
    fxpOperationChoices c;
    c.rndMeth = rec->mRndMeth;
    c.satOnOvflw = rec->mSatOnOvflw;
    return c;
}

// A negative index means that the block has no such work vector, and null tells the caller so.
std::uint8_t* dworkBytes(const vnSimBlock_tag* sim, int index) noexcept
{
    return index < 0 ? nullptr : static_cast<std::uint8_t*>(sim->getDWork(index));
}

// An absent flag equals no value at all, so the result is false whichever value is asked for.
// Callers that negate the result, or ask for 0, depend on this.
bool flagSet(const vnSimBlock_tag* sim, int index, std::uint8_t value) noexcept
{
    const std::uint8_t* flag = dworkBytes(sim, index);
    return flag != nullptr && *flag == value;
}

// A negative width becomes 0, so the element loops do nothing and the byte counts computed from it
// cannot wrap around when converted to an unsigned size.
int outputWidth(const DiscreteIntegratorBlock* block) noexcept
{
    return std::max(block->getCompOutputPortWidth(0), 0);
}

std::size_t sizeOf(const fxpArrayProp_tag& prop) noexcept
{
    return static_cast<std::size_t>(fxpDataTypeProp_GetSize(prop.dataType));
}

// Element i of an array of `count` elements of `size` bytes: one element serves every index.
template <typename P>
P* at(P* base, int i, int count, std::size_t size) noexcept
{
    using Byte = std::conditional_t<std::is_const_v<P>, const char, char>;
    // With count 3 and size 4, index 2 lands 8 bytes past the base; with count 1 the same index
    // stays on the base.
    return reinterpret_cast<P*>(reinterpret_cast<Byte*>(base) + (count > 1 ? static_cast<std::size_t>(i) * size : 0));
}

// An input port read in place: contiguous or through the engine's element pointers; `count` 1
// when one element serves every index.
struct Input {
    const vnSimPortSignal* signal = nullptr;
    int count = 0;
    const void* element(int i) const noexcept { return signal->element(count > 1 ? i : 0); }
};

// A missing signal also yields count 1, so the count says nothing about whether data exists. Test
// the result with hasData before calling element, which dereferences the signal without a check.
Input inputOf(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim, int port) noexcept
{
    Input in;
    in.signal = sim->getInputSignal(port);
    const int width = block->getCompInputPortWidth(port);
    in.count = in.signal == nullptr || in.signal->scalarExpanded || width <= 1 ? 1 : width;
    return in;
}

// Either form of storage is enough: one contiguous block, or a table of element pointers.
bool hasData(const Input& in) noexcept
{
    return in.signal != nullptr && (in.signal->address != nullptr || in.signal->elementPtrs != nullptr);
}

void* outputData(const vnSimBlock_tag* sim, int port) noexcept
{
    const vnSimPortSignal* out = port < 0 ? nullptr : sim->getOutputSignal(port);
    return out == nullptr ? nullptr : out->address;
}

// The positions used in this code are 0 gain, 1 bias, 2 initial condition, 3 upper limit and 4
// lower limit. Null stands both for a position outside the table and for an entry without data, so
// callers have one case to handle.
const vnRunTimePrmData* runTimePrm(const vnSimBlock_tag* sim, int position) noexcept
{
    if (position < 0 || position >= sim->numRunTimePrms || sim->runTimePrms == nullptr) {
        return nullptr;
    }
    const vnRunTimePrmData& prm = sim->runTimePrms[position];
    return prm.data == nullptr ? nullptr : &prm;
}

// The zero that the reset signal is compared with, already stored in the signal's own type, so
// both operands of a comparison share one property.
const unsigned char* zeroOf(const DiscreteIntegratorBlock* block, int type)
{
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    return table == nullptr ? nullptr : table->getDataTypeGroundValue(type, vnuDataTypeElementSize(type));
}

// The number of valid entries in mResetFlags. With 1, entry 0 governs every output element, so
// readers must not index the flags by element in that case.
int resetCount(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim)
{
    return inputOf(block, sim, block->mResetPortIdx).count;
}

// Compares the present reset signal with the sign kept by the last update and writes one flag per
// reset element: 0 for no reset, 1 for a reset, 2 for a level that has just returned to zero. The
// stored sign is 1, 0 or -1, or 2 when it is unknown. Port 0 carries the integrated input, so a
// reset port index must be above 0.
template <bool Cov>
vnsvDiagnosticImpl* checkReset(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    DintgFixptRec* rec = block->mFixptRec;
    if (block->mExternalReset == 0 || block->mResetPortIdx <= 0 || rec == nullptr || rec->mpReset == nullptr) {
        return nullptr;
    }
    const Input r = inputOf(block, sim, block->mResetPortIdx);
    if (!hasData(r) || block->mResetFlags == nullptr) {
        return nullptr;
    }
    const int type = block->getCompInputPortAliasedThruDataType(block->mResetPortIdx);
    const unsigned char* zero = zeroOf(block, type);
    const fxpDataTypeProp& rType = rec->mpReset->dataType;
    const auto* prev = reinterpret_cast<const std::int8_t*>(dworkBytes(sim, block->mPrevResetStateDWorkIdx));
    const fxpOperationChoices choices = choicesOf(rec);
    // For these kinds a value that is not greater than zero need not be less than or equal to it:
    // a NaN is neither. The falling test then asks for the second comparison instead of negating
    // the first.
    const bool separateLe = rType.kind >= 1 && rType.kind <= 3;
    for (int i = 0; i < r.count; ++i) {
        const void* u = r.element(i);
        // Without stored history the sign counts as unknown. The value 2 matches none of the edge
        // tests below, so no edge is seen.
        const std::int8_t p = prev == nullptr ? 2 : prev[i];
        int positive = 0;
        if (vnsvDiagnosticImpl* d =
                fxpScCompare(rec->mpStatePortProps, FXP_COMPARE_GT, u, rType, zero, rType, choices, &positive)) {
            return d;
        }
        std::uint8_t flag = 0;
        switch (block->mExternalReset) {
        // A rise needs a known earlier sign of 0 or -1. From 0 to 3 sets the flag; from 1 to 3
        // does not, and neither does 3 after an unknown sign.
        case 1: flag = positive != 0 && (p == 0 || p == -1) ? 1 : 0; break;
        case 2:
        case 3: {
            int nonPositive = positive == 0 ? 1 : 0;
            if (separateLe) {
                if (vnsvDiagnosticImpl* d = fxpScCompare(rec->mpStatePortProps, FXP_COMPARE_LE, u, rType, zero,
                                                         rType, choices, &nonPositive)) {
                    return d;
                }
            }
            // A fall needs an earlier positive value. Going from 1 to 0 or to -1 counts, while
            // going from 0 to -1 does not.
            const bool falling = nonPositive != 0 && p == 1;
            const bool rising = positive != 0 && (p == 0 || p == -1);
            flag = (block->mExternalReset == 2 ? falling : (rising || falling)) ? 1 : 0;
            break;
        }
        case 4:
        case 5: {
            int nonZero = 0;
            if (vnsvDiagnosticImpl* d =
                    fxpScCompare(rec->mpStatePortProps, FXP_COMPARE_NE, u, rType, zero, rType, choices, &nonZero)) {
                return d;
            }
            // A nonzero level resets in both modes. In mode 4, a signal of 0 after a stored 1 or
            // -1 gives 2, one more reset at the hit where the level ends; in mode 5 the same
            // signals give 0.
            flag = nonZero != 0 ? 1 : (block->mExternalReset == 4 && (p == 1 || p == -1) ? 2 : 0);
            break;
        }
        default: break;
        }
        block->mResetFlags[i] = flag;
        if constexpr (Cov) {
            // Flag 2 is recorded as a false outcome, because the signal itself is zero at that
            // hit.
            CoverageDecision::recordReset(block, flag == 1, i);
        }
    }
    return nullptr;
}

// Clamps y in place, element by element, and sets the saturation port beside it when the block has
// one. If the limits, their properties or the output are not there, y stays as it is and no
// diagnostic is returned.
template <bool Cov>
vnsvDiagnosticImpl* limitOutput(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    DintgFixptRec* rec = block->mFixptRec;
    const vnRunTimePrmData* upper = runTimePrm(sim, 3);
    const vnRunTimePrmData* lower = runTimePrm(sim, 4);
    auto* y = static_cast<char*>(outputData(sim, 0));
    if (rec == nullptr || upper == nullptr || lower == nullptr || y == nullptr || rec->mpUpperSat == nullptr ||
        rec->mpLowerSat == nullptr) {
        return nullptr;
    }
    auto* sat = block->mSatPortIdx > 0 ? static_cast<char*>(outputData(sim, block->mSatPortIdx)) : nullptr;
    const std::size_t ySize = sizeOf(rec->mY);
    const std::size_t satSize = rec->mpSatPortY == nullptr ? 0 : sizeOf(*rec->mpSatPortY);
    const std::size_t uSize = sizeOf(*rec->mpUpperSat);
    const std::size_t lSize = sizeOf(*rec->mpLowerSat);
    const fxpOperationChoices choices = choicesOf(rec);
    for (int i = 0; i < outputWidth(block); ++i) {
        void* yi = y + static_cast<std::size_t>(i) * ySize;
        const void* ui = at(upper->data, i, upper->width, uSize);
        const void* li = at(lower->data, i, lower->width, lSize);
        // The outcomes have to be taken before the clamp, which overwrites the value being
        // compared. The lower limit is asked only if the upper one was not reached, the same order
        // as in the clamp: with y 10 and upper limit 8, condition 1 is recorded as true and
        // condition 0 is not recorded.
        if constexpr (Cov) {
            int reached = 0;
            if (vnsvDiagnosticImpl* d = fxpScCompare(&rec->mBlockProps, FXP_COMPARE_GE, yi, rec->mY.dataType, ui,
                                                     rec->mpUpperSat->dataType, choices, &reached)) {
                return d;
            }
            if (reached != 0) {
                CoverageDecision::recordLimit(block, true, 1, i);
            } else {
                CoverageDecision::recordLimit(block, false, 1, i);
                if (vnsvDiagnosticImpl* d = fxpScCompare(&rec->mBlockProps, FXP_COMPARE_LE, yi, rec->mY.dataType,
                                                         li, rec->mpLowerSat->dataType, choices, &reached)) {
                    return d;
                }
                CoverageDecision::recordLimit(block, reached != 0, 0, i);
            }
        }
        if (vnsvDiagnosticImpl* d =
                DintgFixptSaturate(rec, &rec->mBlockProps, yi, &rec->mY, ui, rec->mpUpperSat, li, rec->mpLowerSat,
                                   sat == nullptr ? nullptr : sat + static_cast<std::size_t>(i) * satSize)) {
            return d;
        }
    }
    return nullptr;
}

// Step 4 of the output methods: the state (and, with mResetOutputFlag, the output) takes the
// initial condition where the reset flags ask for it.
template <bool ExternalIC, bool Cov>
vnsvDiagnosticImpl* resetToIc(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    // Needs the flags that the reset check has just written for this hit. The initial condition is
    // copied as raw bytes with the output's element size, so it must already have the output's
    // type and scaling.
    DintgFixptRec* rec = block->mFixptRec;
    auto* x = static_cast<char*>(sim->getDWork(block->mStateDWorkIdx));
    auto* y = static_cast<char*>(outputData(sim, 0));
    if (x == nullptr || block->mResetFlags == nullptr) {
        return nullptr;
    }
    const std::size_t size = sizeOf(rec->mY);
    const int flags = resetCount(block, sim);
    Input ic;
    const vnRunTimePrmData* prm = nullptr;
    if constexpr (ExternalIC) {
        // The port has to be computed before its signal is read below, otherwise the copy would
        // take whatever the signal held before.
        if (vnsvDiagnosticImpl* d = DoubleDummy::DintgExecuteIcPort(block, sim)) {
            return d;
        }
        ic = inputOf(block, sim, block->mICPortIdx);
        if (!hasData(ic)) {
            return nullptr;
        }
    } else {
        prm = runTimePrm(sim, 2);
        if (prm == nullptr) {
            return nullptr;
        }
    }
    for (int i = 0; i < outputWidth(block); ++i) {
        // Flag 2 resets here as well as flag 1, so mode 4 also loads the initial condition at the
        // hit where the level ends.
        const bool reset = block->mResetFlags[flags > 1 ? i : 0] != 0;
        if constexpr (ExternalIC && Cov) {
            CoverageDecision::recordReset(block, reset, i);
        }
        if (!reset) {
            continue;
        }
        const void* source = nullptr;
        if constexpr (ExternalIC) {
            source = ic.element(i);
        } else {
            source = at(prm->data, i, prm->width, size);
        }
        char* xi = x + static_cast<std::size_t>(i) * size;
        // The port can share its memory with the state or the output. memcpy must not be given
        // overlapping ranges, and an element that is its own source needs no copy.
        if (source != xi) {
            std::memcpy(xi, source, size);
        }
        // The integration that follows skips the flagged elements of y when mResetOutputFlag is
        // set, so their value has to be written here. If limits apply, the later clamp of the
        // output also covers them.
        if (block->mResetOutputFlag && y != nullptr) {
            char* yi = y + static_cast<std::size_t>(i) * size;
            if (source != yi) {
                std::memcpy(yi, source, size);
            }
        }
    }
    // A value read from the port is known only now, so the state is brought within the limits
    // here. The call goes over the whole state, including elements that were not reset.
    if (ExternalIC && block->mSaturate) {
        return DintgFixptLimitState(block, sim);
    }
    return nullptr;
}

// The order is fixed: a fresh enable first, then the reset check, the initial condition, the
// integration and the clamp, since each step reads what the earlier ones left in the state, the
// flags or y.
template <bool ExternalIC, bool Cov>
vnsvDiagnosticImpl* outputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    if (block->mFixptRec == nullptr) {
        return nullptr;
    }
    // Without limits nothing later writes the saturation port, so it gets its value here. With
    // limits the clamp sets it for each element.
    if (!block->mSaturate) {
        DoubleDummy::DintgInitSaturOutputFcn(block, sim);
    }
    // Has to start as true: the just-enabled step clears it when it has handled the output and
    // otherwise leaves it alone.
    bool outputPending = true;
    if (!flagSet(sim, block->mNumInitCondDWorkIdx, 1)) {
        if (vnsvDiagnosticImpl* d = DintgFixptSysJustEnabledOutputFcn(block, sim, &outputPending)) {
            return d;
        }
    }
    const bool hasReset = block->mResetPortIdx > 0;
    const auto check = Cov ? &DintgFixptCheckResetCov : &DintgFixptCheckReset;
    // y already holds the state here, so it is not computed again. The reset check still runs,
    // because the update of this hit reads the flags. A cleared outputPending is not enough by
    // itself: without mResetOutputFlag the full path below is taken.
    if (block->mResetOutputFlag && !outputPending) {
        if (hasReset) {
            if (vnsvDiagnosticImpl* d = check(block, sim)) {
                return d;
            }
        }
    } else {
        if (hasReset && block->getCompOverwriteStatesDuringLinearization()) {
            if (vnsvDiagnosticImpl* d = check(block, sim)) {
                return d;
            }
            // This must come after the check that sets the flags and before the output is
            // computed, because the output starts from the state written here.
            if (vnsvDiagnosticImpl* d = resetToIc<ExternalIC, Cov>(block, sim)) {
                return d;
            }
        }
        if (vnsvDiagnosticImpl* d = DintgFixptComputeOutputFcn(block, sim)) {
            return d;
        }
    }
    if (!block->mSaturate) {
        return nullptr;
    }
    if (vnsvDiagnosticImpl* d = Cov ? DintgFixptLimitFcnCov(block, sim) : DintgFixptLimitFcn(block, sim)) {
        return d;
    }
    const int method = block->mIntegratorMethod;
    // These are the cases in which y was a plain copy of the state and the update integrates the
    // state in place. Copying the clamped y back keeps the state from running past the limit. For
    // example, with a state of 12 and a limit of 10, the next step starts from 10. The other
    // methods take y as their base in the update, so they need no copy here.
    if (method == 3 || (method == 0 && !(block->mConsistentOutportInit && block->mHasTrigTs))) {
        DintgCopyStateAndOutput(block, sim, true);
    }
    return nullptr;
}

} // namespace

// The four entry points differ in two ways: where the initial condition comes from, parameter or
// port, and whether decisions are recorded. Both are template arguments, so the unrecorded
// variants carry no recording code.
vnsvDiagnosticImpl* DintgFixptInternalICOutputFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return outputFcn<false, true>(block, sim);
}

vnsvDiagnosticImpl* DintgFixptExternalICOutputFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return outputFcn<true, true>(block, sim);
}

vnsvDiagnosticImpl* DintgFixptInternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return outputFcn<false, false>(block, sim);
}

vnsvDiagnosticImpl* DintgFixptExternalICOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return outputFcn<true, false>(block, sim);
}

// Works in one of two ways. Without a system-enable flag it acts only while the initial condition
// is to be loaded, and copies the state to y only if mResetOutputFlag is set. With the flag, a
// value of 0 means there is nothing to do, and any other value copies the state to y after a load,
// if one is due. The early returns leave outputPending untouched.
vnsvDiagnosticImpl* DintgFixptSysJustEnabledOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim,
                                                      bool* outputPending)
{
    const std::uint8_t* loading = dworkBytes(sim, block->mICLoadingDWorkIdx);
    const bool load = loading != nullptr && *loading != 0;
    if (block->mSystemEnableDWorkIdx < 0) {
        if (!load) {
            return nullptr;
        }
        if (vnsvDiagnosticImpl* d = DintgFixptLoadIcFcn(block, sim)) {
            return d;
        }
        if (!block->mResetOutputFlag) {
            return nullptr;
        }
    } else {
        if (flagSet(sim, block->mSystemEnableDWorkIdx, 0)) {
            return nullptr;
        }
        if (load) {
            if (vnsvDiagnosticImpl* d = DintgFixptLoadIcFcn(block, sim)) {
                return d;
            }
        }
    }
    const void* x = sim->getDWork(block->mStateDWorkIdx);
    void* y = outputData(sim, 0);
    if (x != nullptr && y != nullptr && block->mFixptRec != nullptr) {
        // memmove, because the state and the output may share memory.
        std::memmove(y, x, static_cast<std::size_t>(outputWidth(block)) * sizeOf(block->mFixptRec->mY));
    }
    *outputPending = false;
    return nullptr;
}

// Method 3, and method 0 unless both trigger-related settings are on, output the state as it is;
// the remaining methods up to 5 compute y as state plus weighted input. The integrating path uses
// the fixed-point record without testing it, so it must exist; the output methods check that
// before they call.
vnsvDiagnosticImpl* DintgFixptComputeOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    DintgFixptRec* rec = block->mFixptRec;
    const int method = block->mIntegratorMethod;
    const bool feBoth = block->mConsistentOutportInit && block->mHasTrigTs;
    if ((method == 0 && !feBoth) || method == 3) {
        DintgCopyStateAndOutput(block, sim, false);
        return nullptr;
    }
    if (method < 0 || method > 5) {
        return nullptr;
    }
    // Only methods 0 to 2 scale their weights by the elapsed time; methods 3 to 5 use the gain
    // parameter unchanged.
    const bool elapsed = method <= 2 && block->mHasTrigTs;
    return DintgFixptIntegrate(block, sim, &rec->mBlockProps, outputData(sim, 0), &rec->mY,
                               sim->getDWork(block->mStateDWorkIdx), &rec->mU, choicesOf(rec), elapsed, false);
}

vnsvDiagnosticImpl* DintgFixptCheckReset(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return checkReset<false>(block, sim);
}

vnsvDiagnosticImpl* DintgFixptCheckResetCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return checkReset<true>(block, sim);
}

vnsvDiagnosticImpl* DintgFixptLimitFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return limitOutput<false>(block, sim);
}

vnsvDiagnosticImpl* DintgFixptLimitFcnCov(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    return limitOutput<true>(block, sim);
}

// Both comparisons include equality, so a value of 8 with an upper limit of 8 counts as saturated
// and sets the port to +1. The upper limit is tested first and wins. A limit is copied over the
// element byte for byte, so it must be stored in the element's type. A null satElement leaves the
// port alone.
vnsvDiagnosticImpl* DintgFixptSaturate(DintgFixptRec* rec, fxpBlockProperties* props, void* element,
                                       const fxpArrayProp_tag* elementProp, const void* upper,
                                       const fxpArrayProp_tag* upperProp, const void* lower,
                                       const fxpArrayProp_tag* lowerProp, void* satElement)
{
    const fxpOperationChoices choices = choicesOf(rec);
    const std::size_t size = sizeOf(*elementProp);
    const std::size_t satSize = rec->mpSatPortY == nullptr ? 0 : sizeOf(*rec->mpSatPortY);
    // The table is indexed by the wanted value plus one: 0 holds -1, 1 holds 0 and 2 holds +1.
    const auto setPort = [&](int which) {
        if (satElement != nullptr && rec->mpSatPortValues != nullptr && rec->mpSatPortValues[which] != nullptr) {
            std::memcpy(satElement, rec->mpSatPortValues[which], satSize);
        }
    };
    int holds = 0;
    if (vnsvDiagnosticImpl* d = fxpScCompare(props, FXP_COMPARE_GE, element, elementProp->dataType, upper,
                                             upperProp->dataType, choices, &holds)) {
        return d;
    }
    if (holds != 0) {
        std::memcpy(element, upper, size);
        setPort(2);
        return nullptr;
    }
    if (vnsvDiagnosticImpl* d = fxpScCompare(props, FXP_COMPARE_LE, element, elementProp->dataType, lower,
                                             lowerProp->dataType, choices, &holds)) {
        return d;
    }
    if (holds != 0) {
        std::memcpy(element, lower, size);
        setPort(0);
        return nullptr;
    }
    setPort(1);
    return nullptr;
}

// Applies the same clamp to the state. It passes no saturation element, so the port keeps
// describing the output rather than the state.
vnsvDiagnosticImpl* DintgFixptLimitState(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    DintgFixptRec* rec = block->mFixptRec;
    const vnRunTimePrmData* upper = runTimePrm(sim, 3);
    const vnRunTimePrmData* lower = runTimePrm(sim, 4);
    auto* x = static_cast<char*>(sim->getDWork(block->mStateDWorkIdx));
    if (rec == nullptr || upper == nullptr || lower == nullptr || x == nullptr || rec->mpUpperSat == nullptr ||
        rec->mpLowerSat == nullptr) {
        return nullptr;
    }
    const std::size_t size = sizeOf(*rec->mpStateY);
    for (int i = 0; i < outputWidth(block); ++i) {
        if (vnsvDiagnosticImpl* d = DintgFixptSaturate(
                rec, rec->mpStatePortProps, x + static_cast<std::size_t>(i) * size, rec->mpStateY,
                at(upper->data, i, upper->width, sizeOf(*rec->mpUpperSat)), rec->mpUpperSat,
                at(lower->data, i, lower->width, sizeOf(*rec->mpLowerSat)), rec->mpLowerSat, nullptr)) {
            return d;
        }
    }
    return nullptr;
}

// Copies the whole initial condition port into the state, without regard to the reset flags, then
// clamps the state if limits are on. It does nothing without an initial condition port, or when
// the states are not to be overwritten during linearization.
vnsvDiagnosticImpl* DintgFixptLoadIcFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    if (!block->getCompOverwriteStatesDuringLinearization() || block->mICPortIdx <= 0 ||
        block->mFixptRec == nullptr) {
        return nullptr;
    }
    if (vnsvDiagnosticImpl* d = DoubleDummy::DintgExecuteIcPort(block, sim)) {
        return d;
    }
    const Input ic = inputOf(block, sim, block->mICPortIdx);
    auto* x = static_cast<char*>(sim->getDWork(block->mStateDWorkIdx));
    if (!hasData(ic) || x == nullptr) {
        return nullptr;
    }
    const std::size_t size = sizeOf(block->mFixptRec->mY);
    for (int i = 0; i < outputWidth(block); ++i) {
        const void* source = ic.element(i);
        char* xi = x + static_cast<std::size_t>(i) * size;
        if (source != xi) {
            std::memcpy(xi, source, size);
        }
    }
    return block->mSaturate ? DintgFixptLimitState(block, sim) : nullptr;
}

// Sets each element of dst to acc plus weight times input, then adds or subtracts the bias term.
// The output call passes y with the state as acc; the update passes the state, with either itself
// or y as acc. When a diagnostic is returned, the elements before the failing one have already
// been written.
vnsvDiagnosticImpl* DintgFixptIntegrate(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim,
                                        fxpBlockProperties* props, void* dst, const fxpArrayProp_tag* dstProp,
                                        const void* acc, const fxpArrayProp_tag* uProp,
                                        const fxpOperationChoices& choices, bool useElapsed, bool update)
{
    DintgFixptRec* rec = block->mFixptRec;
    const Input u = inputOf(block, sim, 0);
    if (rec == nullptr || dst == nullptr || acc == nullptr || !hasData(u)) {
        return nullptr;
    }
    // 1. Operands, each with a one-element property of its stored-integer container.
    const int w = outputWidth(block);
    const std::size_t dSize = sizeOf(*dstProp);
    const std::size_t uSize = sizeOf(*uProp);
    // The arithmetic runs on stored integers, so the input's own slope and bias have to come in
    // through the weight and the bias term. Leaving the destination's scaling aside: slope 0.5,
    // bias 2 and stored value 6 mean an input of 5, and a weight of 0.1 gives 0.05 * 6 + 0.2 =
    // 0.5, the same as 0.1 * 5.
    fxpArrayProp_tag dC;
    fxpArrayProp_Set_Scalar(&dC, fxpGetContainerDtp(block, dstProp->dataType));
    fxpArrayProp_tag uC;
    fxpArrayProp_Set_Scalar(&uC, fxpGetContainerDtp(block, uProp->dataType));
    // A gain of one leaves weights null, and the input is then accumulated without a
    // multiplication unless the elapsed time becomes the weight below. A zero bias leaves biasData
    // null and addBias does nothing.
    const vnRunTimePrmData* gain = block->mGainIsOne ? nullptr : runTimePrm(sim, 0);
    const vnRunTimePrmData* bias = block->mBiasIsZero ? nullptr : runTimePrm(sim, 1);
    const int nG = gain == nullptr ? 1 : std::max(gain->width, 1);
    const void* weights = gain == nullptr ? nullptr : gain->data;
    fxpArrayProp_tag wProp;
    fxpArrayProp_Set_Scalar(&wProp, rec->mGain.dataType);
    std::size_t wStride = nG > 1 ? sizeOf(wProp) : 0;
    const void* biasData = bias == nullptr ? nullptr : bias->data;
    fxpArrayProp_tag bProp;
    fxpArrayProp_Set_Scalar(&bProp, fxpGetDataTypeProperties(block, rec->mWBuDataTypeId));
    const int nB = bias == nullptr ? 1 : std::max(bias->width, 1);
    std::size_t bStride = nB > 1 ? sizeOf(bProp) : 0;

    // 2. Method flags.
    const int method = block->mIntegratorMethod;
    // With elapsed time, method 2 needs the previous and the present input together, and method 0
    // in the consistent-initialization case needs the previous one alone. If limits also apply to
    // method 2, the two contributions are added separately so that the sum can be clamped between
    // them.
    const bool trapElapsed = block->mHasTrigTs && method == 2;
    const bool fePrevious = block->mConsistentOutportInit && block->mHasTrigTs && method == 0;
    const bool trapLimited = block->mConsistentOutportInit && block->mSaturate && trapElapsed;
    const vnRunTimePrmData* upper = trapLimited ? runTimePrm(sim, 3) : nullptr;
    const vnRunTimePrmData* lower = trapLimited ? runTimePrm(sim, 4) : nullptr;

    // 3. Reset gating.
    const bool hasReset = block->mResetPortIdx > 0 && block->mResetFlags != nullptr;
    const int nFlags = hasReset ? resetCount(block, sim) : 0;
    const auto untouched = [&](int i) {
        if (!hasReset) {
            return false;
        }
        const std::uint8_t flag = block->mResetFlags[nFlags > 1 ? i : 0];
        // In an output call, flagged elements are skipped because y already holds the initial
        // condition. In an update only flag 1 holds the state, and only with
        // mHoldStateOnLevelReset; flag 2 lets the state move on again from the initial condition.
        return update ? block->mHoldStateOnLevelReset && flag == 1 : block->mResetOutputFlag && flag != 0;
    };

    // 4. Elapsed-time weighting.
    Temporaries tmp;
    if (useElapsed) {
        tmp.elapsed = new (std::nothrow) ElapseTime(block);
        if (tmp.elapsed == nullptr) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
        if (weights != nullptr) {
            const std::size_t size = sizeOf(wProp);
            // The products go to a buffer of their own because the run-time gain must stay
            // unchanged for the next hit: the elapsed time can differ from hit to hit.
            tmp.weights = utCalloc(static_cast<std::size_t>(nG), std::max(size, uSize));
            if (tmp.weights == nullptr) {
                return vnsvCreateOutOfMemoryDiagnostic();
            }
            for (int j = 0; j < nG; ++j) {
                if (vnsvDiagnosticImpl* d =
                        fxpMultiply(props, static_cast<char*>(tmp.weights) + j * size, wProp,
                                    static_cast<const char*>(weights) + j * size, wProp, tmp.elapsed->value(),
                                    tmp.elapsed->prop(), choices)) {
                    return d;
                }
            }
            weights = tmp.weights;
        } else {
            // With a gain of one, the elapsed time itself is the weight. It is a single value, so
            // its property replaces that of the gain and the stride drops to 0.
            weights = tmp.elapsed->value();
            wProp = tmp.elapsed->prop();
            wStride = 0;
        }
        if (biasData != nullptr) {
            tmp.bias = utCalloc(static_cast<std::size_t>(nB), dSize);
            if (tmp.bias == nullptr) {
                return vnsvCreateOutOfMemoryDiagnostic();
            }
            for (int j = 0; j < nB; ++j) {
                if (vnsvDiagnosticImpl* d = fxpMultiply(props, static_cast<char*>(tmp.bias) + j * dSize, dC,
                                                        static_cast<const char*>(biasData) + j * sizeOf(bProp), bProp,
                                                        tmp.elapsed->value(), tmp.elapsed->prop(), choices)) {
                    return d;
                }
            }
            biasData = tmp.bias;
            // The scaled bias now lies in the destination's container type, no longer in the
            // parameter's, so property and stride have to change along with the pointer.
            bProp = dC;
            bStride = nB > 1 ? dSize : 0;
        }
    }

    // 5. Scratch elements.
    const bool inPlace = dst == acc;
    // In place, dst still holds the accumulator, so the product needs room elsewhere before it can
    // be added. The limited form of method 2 needs the same room for its second product.
    if (trapLimited || (inPlace && weights != nullptr)) {
        tmp.element = utCalloc(1, dSize);
        if (tmp.element == nullptr) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    }
    if (trapElapsed) {
        tmp.input = utCalloc(1, uSize);
        if (tmp.input == nullptr) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    }
    const auto* prevU = static_cast<const char*>(sim->getDWork(block->mPrevUDWorkIdx));

    // 6. Per element.
    const auto addBias = [&](void* di, int i) -> vnsvDiagnosticImpl* {
        if (biasData == nullptr) {
            return nullptr;
        }
        const void* bi = static_cast<const char*>(biasData) + (nB > 1 ? static_cast<std::size_t>(i) * bStride : 0);
        // The bias term is kept with a separate sign, and mBiasIsAdded decides whether it is
        // accumulated or taken away.
        return rec->mBiasIsAdded ? fxpScAccumPos(props, di, dC, bi, bProp, choices)
                                 : fxpScAccumNeg(props, di, dC, bi, bProp, choices);
    };
    for (int i = 0; i < w; ++i) {
        if (untouched(i)) {
            continue;
        }
        void* di = static_cast<char*>(dst) + static_cast<std::size_t>(i) * dSize;
        const void* ai = static_cast<const char*>(acc) + static_cast<std::size_t>(i) * dSize;
        const void* wi = weights == nullptr ? nullptr
                                            : static_cast<const char*>(weights) +
                                                  (nG > 1 ? static_cast<std::size_t>(i) * wStride : 0);
        const void* ui = u.element(i);
        // Without a stored previous input, the present input is used in its place.
        const void* pui = prevU == nullptr ? ui : prevU + (u.count > 1 ? static_cast<std::size_t>(i) * uSize : 0);
        const void* source = ui;
        if (fePrevious || trapLimited) {
            source = pui;
        } else if (trapElapsed) {
            // The sum is formed in a scratch element so that the stored previous input is not
            // changed. It has the input's own container type: stored 8-bit values of 100 and 100
            // add up to 200, beyond 127, and the result then depends on the overflow choice.
            std::memcpy(tmp.input, pui, uSize);
            if (vnsvDiagnosticImpl* d = fxpAccumPos(props, tmp.input, uC, ui, uC, choices)) {
                return d;
            }
            source = tmp.input;
        }
        if (inPlace) {
            if (wi == nullptr) {
                if (vnsvDiagnosticImpl* d = fxpScAccumPos(props, di, dC, source, uC, choices)) {
                    return d;
                }
            } else {
                if (vnsvDiagnosticImpl* d = fxpMultiply(props, tmp.element, dC, wi, wProp, source, uC, choices)) {
                    return d;
                }
                if (vnsvDiagnosticImpl* d = fxpScAccumPos(props, di, dC, tmp.element, dC, choices)) {
                    return d;
                }
            }
        } else if (wi == nullptr) {
            std::memcpy(di, ai, dSize);
            if (vnsvDiagnosticImpl* d = fxpScAccumPos(props, di, dC, source, uC, choices)) {
                return d;
            }
        } else {
            // dst is separate from acc here, so the product can be formed directly in dst and acc
            // added to it, which leaves acc unchanged.
            if (vnsvDiagnosticImpl* d = fxpMultiply(props, di, dC, wi, wProp, source, uC, choices)) {
                return d;
            }
            if (vnsvDiagnosticImpl* d = fxpScAccumPos(props, di, dC, ai, dC, choices)) {
                return d;
            }
            if (trapLimited && upper != nullptr && lower != nullptr && rec->mpUpperSat != nullptr &&
                rec->mpLowerSat != nullptr) {
                if (vnsvDiagnosticImpl* d = addBias(di, i)) {
                    return d;
                }
                // Clamping between the two contributions changes the result. Take a state of 9, an
                // upper limit of 10 and no bias: a previous contribution of 3 gives 12, which is
                // clamped to 10, and a present contribution of -2 then gives 8. Without this step
                // the sum would be 10.
                if (vnsvDiagnosticImpl* d = DintgFixptSaturate(
                        rec, props, di, dstProp, at(upper->data, i, upper->width, sizeOf(*rec->mpUpperSat)),
                        rec->mpUpperSat, at(lower->data, i, lower->width, sizeOf(*rec->mpLowerSat)),
                        rec->mpLowerSat, nullptr)) {
                    return d;
                }
                if (vnsvDiagnosticImpl* d = fxpMultiply(props, tmp.element, dC, wi, wProp, ui, uC, choices)) {
                    return d;
                }
                if (vnsvDiagnosticImpl* d = fxpScAccumPos(props, di, dC, tmp.element, dC, choices)) {
                    return d;
                }
            }
        }
        if (vnsvDiagnosticImpl* d = addBias(di, i)) {
            return d;
        }
    }
    // 7. The temporaries go with `tmp`.
    return nullptr;
}

// Advances the state after the output of the same hit. Where y already is the next state it is
// just copied; otherwise the state is integrated from itself or from y. Clamping and the stored
// history come afterwards, and a diagnostic from an earlier step leaves the history as it was.
vnsvDiagnosticImpl* DintgFixptCompiledUpdateFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    DintgFixptRec* rec = block->mFixptRec;
    if (rec == nullptr) {
        return nullptr;
    }
    void* x = sim->getDWork(block->mStateDWorkIdx);
    void* y = outputData(sim, 0);
    const fxpOperationChoices choices = choicesOf(rec);
    const auto integrate = [&](const void* acc, bool elapsed) {
        return DintgFixptIntegrate(block, sim, rec->mpStatePortProps, x, rec->mpStateY, acc, &rec->mU, choices,
                                   elapsed, true);
    };
    vnsvDiagnosticImpl* d = nullptr;
    switch (block->mIntegratorMethod) {
    case 0:
        if (block->mConsistentOutportInit && block->mHasTrigTs) {
            DintgCopyStateAndOutput(block, sim, true);
        } else {
            // The state is both source and destination here. This is the one case in which an
            // update weights the input by the elapsed time; the other integrating cases pass
            // false.
            d = integrate(x, block->mHasTrigTs);
        }
        break;
    case 2:
        if (block->mHasTrigTs) {
            DintgCopyStateAndOutput(block, sim, true);
        } else {
            // y is the base and the state the destination: the output call has already added this
            // hit's first contribution to y, and this call adds the second.
            d = integrate(y, false);
        }
        break;
    case 5: d = integrate(y, false); break;
    case 3: d = integrate(x, false); break;
    case 1:
    case 4: DintgCopyStateAndOutput(block, sim, true); break;
    default: break;
    }
    if (d != nullptr) {
        return d;
    }
    if (block->mSaturate && block->mLimitStateInUpdate) {
        if (vnsvDiagnosticImpl* limited = DintgFixptLimitState(block, sim)) {
            return limited;
        }
    }
    // Done in the update and not earlier, because the output of this hit still had to read the
    // input of the previous one.
    if (block->mPrevUDWorkIdx >= 0) {
        DoubleDummy::DintgUpdatePrevU(block, sim);
    }
    // Keeps the sign of each reset element for the edge and level tests of the next hit. Storing
    // it before the output's reset check would compare the signal with itself, and no edge would
    // ever be found.
    auto* prev = reinterpret_cast<std::int8_t*>(dworkBytes(sim, block->mPrevResetStateDWorkIdx));
    if (prev != nullptr && block->mResetPortIdx > 0 && rec->mpReset != nullptr) {
        const Input r = inputOf(block, sim, block->mResetPortIdx);
        if (!hasData(r)) {
            return nullptr;
        }
        const fxpDataTypeProp& rType = rec->mpReset->dataType;
        const unsigned char* zero = zeroOf(block, block->getCompInputPortAliasedThruDataType(block->mResetPortIdx));
        const bool floatingKind = rType.kind >= 1 && rType.kind <= 3;
        for (int i = 0; i < r.count; ++i) {
            const void* ri = r.element(i);
            int holds = 0;
            if (vnsvDiagnosticImpl* e =
                    fxpScCompare(rec->mpStatePortProps, FXP_COMPARE_GT, ri, rType, zero, rType, choices, &holds)) {
                return e;
            }
            if (holds != 0) {
                prev[i] = 1;
                continue;
            }
            if (vnsvDiagnosticImpl* e =
                    fxpScCompare(rec->mpStatePortProps, FXP_COMPARE_LT, ri, rType, zero, rType, choices, &holds)) {
                return e;
            }
            if (holds != 0) {
                prev[i] = -1;
                continue;
            }
            prev[i] = 0;
            // A value that is neither above nor below zero may be a NaN, and the equality test
            // tells it from a real zero. A NaN is stored as 2, so a following 5 is not taken for a
            // rising edge, whereas after a stored 0 it would be.
            if (floatingKind) {
                if (vnsvDiagnosticImpl* e = fxpScCompare(rec->mpStatePortProps, FXP_COMPARE_EQ, ri, rType, zero,
                                                         rType, choices, &holds)) {
                    return e;
                }
                if (holds == 0) {
                    prev[i] = 2;
                }
            }
        }
    }
    return nullptr;
}

// Copies the whole signal in the direction given by outputToState. Size and type come from output
// port 0 for both sides, so the state must have the same element type and width: a width of 4 with
// 2-byte elements moves 8 bytes. If either side is missing, nothing happens.
void DintgCopyStateAndOutput(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock, bool outputToState)
{
    const vnSimPortSignal* out = simBlock->getOutputSignal(0);
    void* state = block->mStateDWorkIdx < 0 ? nullptr : simBlock->getDWork(block->mStateDWorkIdx);
    if (out == nullptr || out->address == nullptr || state == nullptr) {
        return;
    }
    const int type = out->dataType >= 0 ? out->dataType : block->getCompOutputPortDataType(0);
    const int width = std::max(block->getCompOutputPortWidth(0), 0);
    // A registered fixed-point type has no built-in size: the signal carries its element size.
    const std::size_t size = out->elementSize != 0 ? out->elementSize : vnuDataTypeElementSize(type);
    const std::size_t bytes = static_cast<std::size_t>(width) * size;
    if (outputToState) {
        std::memmove(state, out->address, bytes);
        return;
    }
    std::memmove(out->address, state, bytes);
    // The range is logged only when the output is written; copying y back to the state brings no
    // new output value.
    if (block->isInFixptMode() && block->mFixptRec != nullptr) {
        fxpLogUpdateMinMaxVec(&block->mFixptRec->mBlockProps, out->address, block->mFixptRec->mY.dataType, width);
    }
}
