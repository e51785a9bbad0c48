/*
 * Computes the output and the state update of a discrete integrator for double and float signals,
 * with optional reset, limits and elapsed-time weighting. An output call decides whether to
 * compute y or keep a copied value, applies a reset where one is due, evaluates y from the state x
 * and then limits y. The update call that follows derives the next x from x or y. The two share
 * the block's work vectors: the update saves the input and the sign of the reset signal for the
 * next output. Reset flags written during the output are read by the update, so the output must
 * run first.
 */
#include "langblocks/dintg/DintgBuiltinDtSup.hpp"

#include "langblocks/dintg/DintgFixptRunTime.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorExecBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// Compared with the reset port's type after aliases are resolved; a match selects the boolean
// variants of the reset check and of the stored sign.
constexpr int kBoolean = 8;

// The recorder of a decision: the block's single recorder, else entry `entry` of its list.
VnModelCoverage::Recorder* recorderOf(const DiscreteIntegratorBlock* block, std::size_t entry)
{
    const VnCovMethod method = VNCompBlockPlatformInfo::getCompCovMethod(block);
    VnModelCoverage* coverage = method == nullptr ? nullptr : method(block);
    if (coverage == nullptr) {
        return nullptr;
    }
    const double handle = block->getHandle();
    // A single recorder takes both kinds of decision, whichever entry was asked for. With a list,
    // entry 0 receives resets and entry 1 limits, and a list too short for the entry drops the
    // record.
    if (VnModelCoverage::Recorder* single = coverage->findSingleRecorder(handle)) {
        return single;
    }
    std::vector<VnModelCoverage::Recorder>* list = coverage->findRecorderList(handle);
    return list == nullptr || list->size() <= entry ? nullptr : &(*list)[entry];
}

// The compiled width of an input (input 0's as noted for the run time).
inline int inputWidth(const DiscreteIntegratorBlock* block, int port)
{
    // While mRunInputWidth is negative, input 0 falls back to its compiled width like the other
    // ports.
    return port == 0 && block->mRunInputWidth >= 0 ? block->mRunInputWidth : block->getCompInputPortWidth(port);
}

// The element count of an input signal: 1 when it is scalar-expanded or one wide.
inline int signalCount(const DiscreteIntegratorBlock* block, const vnSimPortSignal* signal, int port)
{
    if (signal != nullptr && signal->scalarExpanded) {
        return 1;
    }
    const int width = inputWidth(block, port);
    // A width of 0 or below also counts as one element.
    return width <= 1 ? 1 : width;
}

inline int inputCount(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim, int port)
{
    return signalCount(block, sim->getInputSignal(port), port);
}

// An input read in place: contiguous, or through the engine's element pointers. One element
// serves every index.
template <typename T>
struct InputView {
    // At most one of data and pointers is set. The view of a missing signal has neither and a
    // count of 0, so it must not be indexed.
    const T* data = nullptr;
    void* const* pointers = nullptr;
    int count = 0;
    T operator[](int i) const noexcept
    {
        const int j = count > 1 ? i : 0;
        return data != nullptr ? data[j] : *static_cast<const T*>(pointers[j]);
    }
};

template <typename T>
inline InputView<T> inputView(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim, int port)
{
    InputView<T> view;
    const vnSimPortSignal* signal = sim->getInputSignal(port);
    if (signal == nullptr) {
        return view;
    }
    view.count = signalCount(block, signal, port);
    // Element pointers win over the address when a signal carries both.
    if (signal->elementPtrs != nullptr) {
        view.pointers = signal->elementPtrs;
    } else {
        view.data = static_cast<const T*>(signal->address);
    }
    return view;
}

// A run-time parameter (or weight): a count of 1 serves every element.
template <typename T>
struct ValueView {
    const T* data = nullptr;
    int count = 0;
    T operator[](int i) const noexcept { return data[count > 1 ? i : 0]; }
};

// The positions used here are 0 for the gain, 2 for the initial condition, 3 for the upper limit
// and 4 for the lower limit.
template <typename T>
ValueView<T> parameter(const vnSimBlock_tag* sim, int position)
{
    const vnRunTimePrmData& prm = sim->getRunTimePrm(position);
    return {static_cast<const T*>(prm.data), prm.width};
}

// The gain "gainval"; a block without one integrates with weight 1.
template <typename T>
ValueView<T> gainOf(const vnSimBlock_tag* sim)
{
    // Static because the returned view still points at it after this function has returned.
    static const T one = T(1);
    ValueView<T> g = parameter<T>(sim, 0);
    if (g.data == nullptr || g.count < 1) {
        return {&one, 1};
    }
    return g;
}

// The run-time weight k: g itself, or in elapsed-time mode a temporary of g times the elapsed time
// (freed with the object).
template <typename T>
struct Weight {
    ValueView<T> view;
    T* buffer = nullptr;
    Weight() = default;
    // A copy would free the same buffer twice, so a weight is filled in place through a reference.
    Weight(const Weight&) = delete;
    Weight& operator=(const Weight&) = delete;
    // Only the elapsed-time form owns a buffer; the others must not pay for a call into the
    // allocator every step.
    ~Weight()
    {
        if (buffer != nullptr) {
            utFree(buffer);
        }
    }
};

// Forms k from g; false when the buffer cannot be allocated.
template <typename T>
inline bool formWeight(DiscreteIntegratorBlock* block, const ValueView<T>& g, Weight<T>& k)
{
    if (!block->mHasTrigTs) {
        // Here k borrows the parameter's own data and the buffer stays null, so the destructor has
        // nothing to free.
        k.view = g;
        return true;
    }
    // The memory has to come zeroed: for an unrecognized counter width the buffer is used as
    // allocated, and a weight of 0 adds nothing to the integral.
    k.buffer = static_cast<T*>(utCalloc(static_cast<std::size_t>(g.count), sizeof(T)));
    if (k.buffer == nullptr) {
        return false;
    }
    k.view = {k.buffer, g.count};
    elapseTimeScalar e;
    DintgGetElapseTimeOrCounter(block, &e);
    bool known = true;
    double elapsed = 0.0;
    // With a counter, elapsed is the raw count and nothing here scales it to seconds: a gain of
    // 0.5 and a count of 3 give a weight of 1.5.
    if (e.counterBits == 0) {
        elapsed = e.time;
    } else if (e.counterBits == 8) {
        elapsed = static_cast<std::uint8_t>(e.counter);
    } else if (e.counterBits == 16) {
        elapsed = static_cast<std::uint16_t>(e.counter);
    } else if (e.counterBits == 32) {
        elapsed = static_cast<std::uint32_t>(e.counter);
    } else {
        known = false; // any other form leaves k at 0
    }
    if (known) {
        for (int j = 0; j < g.count; ++j) {
            if constexpr (std::is_same_v<T, float>) {
                k.buffer[j] = static_cast<float>(elapsed) * g.data[j];
            } else {
                k.buffer[j] = g.data[j] * elapsed;
            }
        }
    }
    return true;
}

// x = y and y = x of w elements: a short vector element by element, which a one-element state
// would otherwise pay a library call for in every step; a long one as a block move.
template <typename T>
void copyElements(T* to, const T* from, int w) noexcept
{
    if (w <= 4) {
        for (int i = 0; i < w; ++i) {
            to[i] = from[i];
        }
        return;
    }
    // Unlike memcpy, memmove allows the two ranges to overlap. Since w is above 4 here, its
    // conversion to an unsigned size cannot wrap.
    std::memmove(to, from, static_cast<std::size_t>(w) * sizeof(T));
}

// out[i] = base[i] + k[i]·u[i] over w elements, u read in place and contiguous; a one-element k or
// u serves every element. The four shapes get a loop each so that none of them decides per element
// which operand to read. out may be base.
template <typename T>
[[gnu::noinline]] void addWeighted(T* out, const T* base, const ValueView<T>& k, const T* u, int uCount, int w) noexcept
{
    const bool kWide = k.count > 1;
    const bool uWide = uCount > 1;
    // A wide operand must hold at least w elements, because no bound is checked. With base {1, 2},
    // k {0.5, 2} and u {4, 3} the result is {3, 8}.
    if (kWide && uWide) {
        for (int i = 0; i < w; ++i) {
            out[i] = base[i] + k.data[i] * u[i];
        }
    } else if (uWide) {
        // Read once before the loop, so that writes through out cannot change it midway.
        const T k0 = k.data[0];
        for (int i = 0; i < w; ++i) {
            out[i] = base[i] + k0 * u[i];
        }
    } else if (kWide) {
        const T u0 = u[0];
        for (int i = 0; i < w; ++i) {
            out[i] = base[i] + k.data[i] * u0;
        }
    } else {
        const T product = k.data[0] * u[0];
        for (int i = 0; i < w; ++i) {
            out[i] = base[i] + product;
        }
    }
}

template <typename T>
T* outputData(const vnSimBlock_tag* sim, int port)
{
    const vnSimPortSignal* signal = sim->getOutputSignal(port);
    return signal == nullptr ? nullptr : static_cast<T*>(signal->address);
}

template <typename T>
T* dworkData(const vnSimBlock_tag* sim, int index)
{
    // A negative index marks a work vector the block does not have; callers take the null result
    // as absent.
    return index < 0 ? nullptr : static_cast<T*>(sim->getDWork(index));
}

std::uint8_t flagOf(const vnSimBlock_tag* sim, int index)
{
    const auto* flag = dworkData<std::uint8_t>(sim, index);
    // A missing flag reads as not set.
    return flag == nullptr ? 0 : *flag;
}

inline int outputWidth(const DiscreteIntegratorBlock* block)
{
    return block->mRunOutputWidth >= 0 ? block->mRunOutputWidth : block->getCompOutputPortWidth(0);
}

// The reset flags of element i, or null when the block has none.
struct ResetFlags {
    // Codes per element: 0 for no reset, 1 for a reset, 2 for the step in which a level reset has
    // just been released.
    const std::uint8_t* flags = nullptr;
    int count = 0;
    std::uint8_t operator[](int i) const noexcept { return flags[count > 1 ? i : 0]; }
};

ResetFlags resetFlagsOf(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim)
{
    if (block->mResetFlags == nullptr || block->mResetPortIdx <= 0) {
        return {};
    }
    // The count follows the reset port, like the loops that write the flags, so a scalar reset
    // signal has one flag for the whole output.
    return {block->mResetFlags, inputCount(block, sim, block->mResetPortIdx)};
}

bool booleanReset(const DiscreteIntegratorBlock* block)
{
    return block->getCompInputPortAliasedThruDataType(block->mResetPortIdx) == kBoolean;
}

// The plain block: no limits and no saturation port to ground, no reset port, no elapsed-time
// weighting and an output computed in every call. Its steps are the two formulas of its method and
// nothing else, so the installed methods take a short way for it (the same arithmetic as the general
// way) and leave the rest to the general one.
inline bool plainBlock(const DiscreteIntegratorBlock* block) noexcept
{
    // A step added to the general way needs a matching exclusion here, or plain blocks would miss
    // it. The short way does not save the previous input or reset sign, because the code here
    // reads those only with elapsed-time weighting or a reset port.
    return !block->mSaturate && block->mSatPortIdx <= 0 && !block->mResetOutputFlag && block->mResetPortIdx <= 0 &&
           !block->mHasTrigTs;
}

// Input 0 read in place as contiguous data (null for an input read through element pointers, which
// takes the general way).
inline const vnSimPortSignal* contiguousInput(const vnSimBlock_tag* sim) noexcept
{
    const vnSimPortSignal* u = sim->getInputSignal(0);
    return u != nullptr && u->address != nullptr && u->elementPtrs == nullptr ? u : nullptr;
}

// The reset rule of one element, given whether it is positive, zero-or-negative, non-zero, and
// its previous code.
std::uint8_t resetDecision(int mode, bool positive, bool nonPositive, bool nonZero, std::int8_t previous)
{
    // A rise counts from zero as well as from a negative value, while a step from -1 to 0 is no
    // event. A previous code of 2, stored for NaN, matches neither edge.
    const bool rising = positive && (previous == -1 || previous == 0);
    const bool falling = nonPositive && previous == 1;
    switch (mode) {
    case 1:
        return rising ? 1 : 0;
    case 2:
        return falling ? 1 : 0;
    case 3:
        return rising || falling ? 1 : 0;
    case 4:
        // A signal of 0, 3, 0, 0, with its sign stored after each step, gives the codes 0, 1, 2,
        // 0. Code 2 still loads the initial condition in the step of release, but the update holds
        // the state on code 1 alone and so integrates again from that step.
        return nonZero ? 1 : (previous == 1 || previous == -1 ? 2 : 0);
    case 5:
        // The same level test without a release step: 0, 3, 0 gives 0, 1, 0.
        return nonZero ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace

void CoverageDecision::recordReset(const DiscreteIntegratorBlock* block, bool outcome, int element)
{
    if (VnModelCoverage::Recorder* recorder = recorderOf(block, 0)) {
        recorder->records.push_back({outcome, -1, element});
    }
}

// Condition 1 stands for the upper-limit test and 0 for the lower one; a reset has no such index
// and records -1.
void CoverageDecision::recordLimit(const DiscreteIntegratorBlock* block, bool outcome, int condition, int element)
{
    if (VnModelCoverage::Recorder* recorder = recorderOf(block, 1)) {
        recorder->records.push_back({outcome, condition, element});
    }
}

// The initial-condition input is computed on demand, so this has to succeed before the port is
// read. An IException thrown by that computation becomes a diagnostic, and null means success.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgExecuteIcPort(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    try {
        sim->computeInput(block->mICPortIdx);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

// Copies the raw bytes of input 0 at its own element size, one element for a scalar signal. The
// output formulas therefore index the saved vector with the input's count.
template <typename T, typename Cov>
void DintgBuiltinDtSup<T, Cov>::DintgUpdatePrevU(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    auto* pu = dworkData<unsigned char>(sim, block->mPrevUDWorkIdx);
    const vnSimPortSignal* u = sim->getInputSignal(0);
    if (pu == nullptr || u == nullptr) {
        return;
    }
    const std::size_t size = vnuDataTypeElementSize(block->getCompInputPortAliasedThruDataType(0));
    const int n = inputCount(block, sim, 0);
    if (u->elementPtrs == nullptr) {
        std::memcpy(pu, u->address, static_cast<std::size_t>(n) * size);
        return;
    }
    for (int j = 0; j < n; ++j) {
        std::memcpy(pu + static_cast<std::size_t>(j) * size, u->elementPtrs[j], size);
    }
}

// Returns whether the output still has to be computed. With the enable flag set, copying between
// state and output takes the place of the formula. The flag is read here but not cleared.
template <typename T, typename Cov>
bool DintgBuiltinDtSup<T, Cov>::DintgBuiltinSysJustEnabledOutputFcn(DiscreteIntegratorBlock* block,
                                                                     vnSimBlock_tag* sim)
{
    if (block->mSystemEnableDWorkIdx >= 0 && flagOf(sim, block->mSystemEnableDWorkIdx) != 0) {
        DintgCopyStateAndOutput(block, sim, false);
        return false;
    }
    return true;
}

// Called when limiting is off; with limiting on, the limiter writes this port itself.
template <typename T, typename Cov>
void DintgBuiltinDtSup<T, Cov>::DintgInitSaturOutputFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    if (block->mSatPortIdx <= 0) {
        return;
    }
    const vnSimPortSignal* sat = sim->getOutputSignal(block->mSatPortIdx);
    if (sat == nullptr || sat->address == nullptr) {
        return;
    }
    // A negative type on the signal falls back to the compiled type of the port.
    const int type = sat->dataType >= 0 ? sat->dataType : block->getCompOutputPortDataType(block->mSatPortIdx);
    const std::size_t size = vnuDataTypeElementSize(type);
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    const unsigned char* ground = table == nullptr ? nullptr : table->getDataTypeGroundValue(type, size);
    auto* out = static_cast<unsigned char*>(sat->address);
    const int w = outputWidth(block);
    for (int i = 0; i < w; ++i) {
        // Without a ground value from the table the element is filled with zero bytes.
        if (ground != nullptr) {
            std::memcpy(out + static_cast<std::size_t>(i) * size, ground, size);
        } else {
            std::memset(out + static_cast<std::size_t>(i) * size, 0, size);
        }
    }
}

// Clamps in place, which lets one routine serve both output and state. Passes over the state, or
// over a half-finished output, give writeSatPort as false so that the port describes the final
// output.
template <typename T, typename Cov>
void DintgBuiltinDtSup<T, Cov>::DintgBuiltinLimitFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim, T* values,
                                                      bool writeSatPort)
{
    const ValueView<T> upper = parameter<T>(sim, 3);
    const ValueView<T> lower = parameter<T>(sim, 4);
    T* sat = writeSatPort && block->mSatPortIdx > 0 ? outputData<T>(sim, block->mSatPortIdx) : nullptr;
    const int w = outputWidth(block);
    for (int i = 0; i < w; ++i) {
        T s = T(0);
        // Reaching a limit counts as saturated: with limits 5 and -5, the values 7, 5 and -9
        // become 5, 5 and -5, with port values 1, 1 and -1. The upper test goes first and wins if
        // both would hold. NaN fails both tests and passes through unchanged with port value 0.
        if (values[i] >= upper[i]) {
            values[i] = upper[i];
            s = T(1);
            Cov::recordLimit(block, true, 1, i);
        } else if (values[i] <= lower[i]) {
            values[i] = lower[i];
            s = T(-1);
            // Records follow the tests as they ran: a value at the upper limit leaves no record
            // for condition 0, because the lower test was not reached.
            Cov::recordLimit(block, false, 1, i);
            Cov::recordLimit(block, true, 0, i);
        } else {
            Cov::recordLimit(block, false, 1, i);
            Cov::recordLimit(block, false, 0, i);
        }
        if (sat != nullptr) {
            sat[i] = s;
        }
    }
}

// Turns each element of the reset signal into a code in mResetFlags. The stored sign is left
// alone, so repeated output calls before the update compare against the same previous value.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinCheckReset(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    if (block->mResetFlags == nullptr || block->mResetPortIdx <= 0) {
        return nullptr;
    }
    const InputView<T> r = inputView<T>(block, sim, block->mResetPortIdx);
    const auto* previous = dworkData<std::int8_t>(sim, block->mPrevResetStateDWorkIdx);
    for (int i = 0; i < r.count; ++i) {
        const T v = r[i];
        const std::int8_t p = previous == nullptr ? 0 : previous[i];
        // NaN is neither positive nor non-positive, yet it differs from zero. It therefore resets
        // in the level modes 4 and 5 and causes no edge in modes 1 to 3.
        const std::uint8_t f = resetDecision(block->mExternalReset, v > T(0), v <= T(0), v != T(0), p);
        block->mResetFlags[i] = f;
        // A release code of 2 is recorded as a false outcome.
        Cov::recordReset(block, f == 1, i);
    }
    return nullptr;
}

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinCheckBooleanReset(DiscreteIntegratorBlock* block,
                                                                              vnSimBlock_tag* sim)
{
    if (block->mResetFlags == nullptr || block->mResetPortIdx <= 0) {
        return nullptr;
    }
    const InputView<std::uint8_t> r = inputView<std::uint8_t>(block, sim, block->mResetPortIdx);
    const auto* previous = dworkData<std::int8_t>(sim, block->mPrevResetStateDWorkIdx);
    for (int i = 0; i < r.count; ++i) {
        const bool v = r[i] != 0;
        const std::int8_t p = previous == nullptr ? 0 : previous[i];
        // True stands for both positive and non-zero, and false for non-positive, so false after a
        // stored 1 is a falling edge.
        const std::uint8_t f = resetDecision(block->mExternalReset, v, !v, v, p);
        block->mResetFlags[i] = f;
        Cov::recordReset(block, f == 1, i);
    }
    return nullptr;
}

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinStorePrevResetVal(DiscreteIntegratorBlock* block,
                                                                              vnSimBlock_tag* sim)
{
    auto* previous = dworkData<std::int8_t>(sim, block->mPrevResetStateDWorkIdx);
    if (previous == nullptr || block->mResetPortIdx <= 0) {
        return nullptr;
    }
    const InputView<T> r = inputView<T>(block, sim, block->mResetPortIdx);
    for (int i = 0; i < r.count; ++i) {
        const T v = r[i];
        // The last branch is reached by NaN, which fails all three comparisons. Its code 2 counts
        // as neither an edge nor a release in the next check.
        previous[i] = v > T(0) ? 1 : (v < T(0) ? -1 : (v == T(0) ? 0 : 2));
    }
    return nullptr;
}

// Refreshes the flags, then loads the initial-condition parameter into the state. When
// mResetOutputFlag is set, the output gets the same value, which is what allows the output formula
// to skip those elements.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinInternalICResetFcn(DiscreteIntegratorBlock* block,
                                                                               vnSimBlock_tag* sim)
{
    if (booleanReset(block)) {
        DintgBuiltinCheckBooleanReset(block, sim);
    } else {
        DintgBuiltinCheckReset(block, sim);
    }
    const ResetFlags f = resetFlagsOf(block, sim);
    if (f.flags == nullptr) {
        return nullptr;
    }
    const ValueView<T> ic = parameter<T>(sim, 2);
    T* x = dworkData<T>(sim, block->mStateDWorkIdx);
    T* y = outputData<T>(sim, 0);
    const int w = outputWidth(block);
    const bool toOutput = block->mResetOutputFlag;
    // One flag decides for the whole vector, so either the entire state is loaded or none of it.
    if (f.count == 1) {
        if (f.flags[0] == 0) {
            return nullptr;
        }
        if (ic.count == 1) {
            for (int i = 0; i < w; ++i) {
                x[i] = ic.data[0];
                if (toOutput) {
                    y[i] = ic.data[0];
                }
            }
        } else {
            // The block copy needs w elements in the parameter; a one-element parameter was spread
            // over the state above.
            std::memcpy(x, ic.data, static_cast<std::size_t>(w) * sizeof(T));
            if (toOutput) {
                std::memcpy(y, ic.data, static_cast<std::size_t>(w) * sizeof(T));
            }
        }
        return nullptr;
    }
    for (int i = 0; i < w; ++i) {
        // Codes 1 and 2 both load the initial condition.
        if (f[i] != 0) {
            x[i] = ic[i];
            if (toOutput) {
                y[i] = ic[i];
            }
        }
    }
    return nullptr;
}

// The port is evaluated even when no flag is set. If that fails, the state is still unchanged,
// although the flags already belong to this step.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinExternalICResetFcn(DiscreteIntegratorBlock* block,
                                                                               vnSimBlock_tag* sim)
{
    if (booleanReset(block)) {
        DintgBuiltinCheckBooleanReset(block, sim);
    } else {
        DintgBuiltinCheckReset(block, sim);
    }
    if (vnsvDiagnosticImpl* diagnostic = DintgExecuteIcPort(block, sim)) {
        return diagnostic;
    }
    const ResetFlags f = resetFlagsOf(block, sim);
    T* x = dworkData<T>(sim, block->mStateDWorkIdx);
    T* y = outputData<T>(sim, 0);
    const InputView<T> ic = inputView<T>(block, sim, block->mICPortIdx);
    const int w = outputWidth(block);
    for (int i = 0; f.flags != nullptr && i < w; ++i) {
        if (f[i] != 0) {
            x[i] = ic[i];
            if (block->mResetOutputFlag) {
                y[i] = ic[i];
            }
        }
    }
    // Limits the whole state, not just the elements that were reset, and leaves the saturation
    // port to the limiting of the output.
    if (block->mSaturate) {
        DintgBuiltinLimitFcn(block, sim, x, false);
    }
    return nullptr;
}

// Acts while the loading flag is set. Where states may be overwritten, x is taken from the port
// and limited. If mResetOutputFlag is set, the output is then settled by copying, and
// outputPending tells the caller so; otherwise the caller computes y from the x left here.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinLoadIcFcn(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim,
                                                                      bool* outputPending)
{
    if (block->mICLoadingDWorkIdx < 0 || flagOf(sim, block->mICLoadingDWorkIdx) == 0) {
        return nullptr;
    }
    if (block->getCompOverwriteStatesDuringLinearization()) {
        if (vnsvDiagnosticImpl* diagnostic = DintgExecuteIcPort(block, sim)) {
            return diagnostic;
        }
        T* x = dworkData<T>(sim, block->mStateDWorkIdx);
        const InputView<T> ic = inputView<T>(block, sim, block->mICPortIdx);
        const int w = outputWidth(block);
        for (int i = 0; i < w; ++i) {
            x[i] = ic[i];
        }
        if (block->mSaturate) {
            DintgBuiltinLimitFcn(block, sim, x, false);
        }
    }
    if (block->mResetOutputFlag) {
        DintgCopyStateAndOutput(block, sim, false);
        *outputPending = false;
    }
    return nullptr;
}

// Forms y from x and leaves the final limiting to the caller. A failed allocation returns before y
// is touched.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinComputeOutputFcn(DiscreteIntegratorBlock* block,
                                                                             vnSimBlock_tag* sim)
{
    const int method = block->mIntegratorMethod;
    const bool trig = block->mHasTrigTs;
    const bool consistent = block->mConsistentOutportInit;
    const int w = outputWidth(block);
    T* y = outputData<T>(sim, 0);
    const T* x = dworkData<T>(sim, block->mStateDWorkIdx);
    // Whole-vector copies: never skipped.
    if (method == 3 || (method == 0 && !(consistent && trig))) {
        // Skipping is not needed here: a reset also stores the initial condition in x, so the copy
        // gives the same value.
        copyElements(y, x, w);
        return nullptr;
    }
    const ValueView<T> g = gainOf<T>(sim);
    Weight<T> k;
    // Methods 3 to 5 accumulate with the gain alone, so elapsed time does not enter their weight.
    if (method <= 2) {
        if (!formWeight(block, g, k)) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    } else {
        k.view = g;
    }
    const InputView<T> u = inputView<T>(block, sim, 0);
    // Elements with a non-zero flag already hold their initial condition in y, and the formula
    // would overwrite it.
    const ResetFlags f = block->mResetOutputFlag ? resetFlagsOf(block, sim) : ResetFlags{};
    const ValueView<T> kv = k.view;
    const auto skipped = [&f](int i) { return f.flags != nullptr && f[i] != 0; };
    if (method == 0 || (method == 2 && trig)) {
        const ValueView<T> pu{dworkData<T>(sim, block->mPrevUDWorkIdx), u.count};
        // Forward Euler in this mode integrates in the output instead of the update, with the
        // input saved by the last update. With x = 1, gain 0.5, elapsed time 2 and a saved input
        // of 3, y becomes 4, and the update then copies it to x.
        if (method == 0) {
            for (int i = 0; i < w; ++i) {
                if (!skipped(i)) {
                    y[i] = x[i] + kv[i] * pu[i];
                }
            }
        } else if (consistent && block->mSaturate) {
            // The trapezoid is split in two, with the limit applied between the halves. With x =
            // 4, weight 1, saved input 3, current input -2 and an upper limit of 5, y goes to 7,
            // is cut to 5 and ends at 3; the single-step formula below would give 5.
            for (int i = 0; i < w; ++i) {
                if (!skipped(i)) {
                    y[i] = x[i] + kv[i] * pu[i];
                }
            }
            DintgBuiltinLimitFcn(block, sim, y, false);
            for (int i = 0; i < w; ++i) {
                if (!skipped(i)) {
                    y[i] = y[i] + kv[i] * u[i];
                }
            }
        } else {
            for (int i = 0; i < w; ++i) {
                if (!skipped(i)) {
                    y[i] = x[i] + kv[i] * (u[i] + pu[i]);
                }
            }
        }
        return nullptr;
    }
    // Backward Euler, the fixed-period trapezoid and the accumulations 4 and 5: y = x + k*u.
    if (f.flags == nullptr && u.data != nullptr) {
        // For the fixed-period trapezoid this adds half the step, and the update adds the other
        // half to y. With weight 0.5 and x = 0, an input of 2 gives y = 1 and then x = 2; an input
        // of 4 next gives y = 4.
        addWeighted(y, x, kv, u.data, u.count, w);
        return nullptr;
    }
    for (int i = 0; i < w; ++i) {
        if (!skipped(i)) {
            y[i] = x[i] + kv[i] * u[i];
        }
    }
    return nullptr;
}

namespace {

// Sets the next state, limits it, and then saves the input and the reset sign for the formulas and
// edge checks of the next output.
template <typename T, typename Cov>
[[gnu::noinline]] vnsvDiagnosticImpl* generalCompiledUpdate(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    using Sup = DintgBuiltinDtSup<T, Cov>;
    const int method = block->mIntegratorMethod;
    const bool trig = block->mHasTrigTs;
    const bool consistent = block->mConsistentOutportInit;
    const int w = outputWidth(block);
    T* x = dworkData<T>(sim, block->mStateDWorkIdx);
    const T* y = outputData<T>(sim, 0);
    const ResetFlags f = block->mHoldStateOnLevelReset ? resetFlagsOf(block, sim) : ResetFlags{};
    // Code 1 alone holds the state; in the release step, code 2, it moves on.
    const auto held = [&f](int i) { return f.flags != nullptr && f[i] == 1; };

    // In elapsed-time mode the integrating forward and trapezoid updates form their weight first,
    // also where they end up copying y, so that a failed allocation leaves every target as it was.
    // The other copying updates need no weight at all.
    const bool copy = (method == 0 && consistent && trig) || method == 1 || (method == 2 && trig) || method == 4;
    const bool elapsed = trig && (method == 0 || method == 2);
    Weight<T> k;
    if (elapsed) {
        if (!formWeight(block, gainOf<T>(sim), k)) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    } else if (!copy) {
        k.view = gainOf<T>(sim);
    }
    // In these methods y already contains the full step, so adding the weighted input again would
    // count it twice.
    if (copy) {
        if (f.flags == nullptr) {
            copyElements(x, y, w);
        } else {
            for (int i = 0; i < w; ++i) {
                if (!held(i)) {
                    x[i] = y[i];
                }
            }
        }
    } else {
        const ValueView<T> kv = k.view;
        const InputView<T> u = inputView<T>(block, sim, 0);
        // Forward Euler and accumulation forward add to the state; the trapezoids to the output.
        const T* base = method == 0 || method == 3 ? x : y;
        // addWeighted cannot leave elements out and needs contiguous input, so held elements or
        // element pointers take the loop below.
        if (f.flags == nullptr && u.data != nullptr) {
            addWeighted(x, base, kv, u.data, u.count, w);
        } else {
            for (int i = 0; i < w; ++i) {
                if (!held(i)) {
                    x[i] = base[i] + kv[i] * u[i];
                }
            }
        }
    }
    // Runs with CoverageDecisionDummy instead of Cov, so limiting the state does not go through
    // the recorder used for the output's limits.
    if (block->mSaturate && block->mLimitStateInUpdate) {
        DintgBuiltinDtSup<T, CoverageDecisionDummy>::DintgBuiltinLimitFcn(block, sim, x, false);
    }
    if (block->mPrevUDWorkIdx >= 0) {
        Sup::DintgUpdatePrevU(block, sim);
    }
    // Stored after the step's reset decision. Storing it earlier would hide the edge from an
    // output call still to come in the same step.
    if (block->mPrevResetStateDWorkIdx >= 0) {
        if (booleanReset(block)) {
            DintgBuiltinStorePrevBooleanResetVal(block, sim);
        } else {
            Sup::DintgBuiltinStorePrevResetVal(block, sim);
        }
    }
    return nullptr;
}

} // namespace

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinCompiledUpdateFcn(DiscreteIntegratorBlock* block,
                                                                              vnSimBlock_tag* sim)
{
    if (plainBlock(block)) {
        const int method = block->mIntegratorMethod;
        const int w = outputWidth(block);
        T* x = dworkData<T>(sim, block->mStateDWorkIdx);
        const T* y = outputData<T>(sim, 0);
        // Methods 1 and 4 finished their step in the output, so the state takes y as it is.
        if (method == 1 || method == 4) {
            copyElements(x, y, w);
            return nullptr;
        }
        // Input read through element pointers, or a method number outside 0 to 5, falls through to
        // the general way.
        if (const vnSimPortSignal* u = contiguousInput(sim); u != nullptr && method >= 0 && method <= 5) {
            // Forward Euler adds to the state, the trapezoids to the output.
            const T* base = method == 0 || method == 3 ? x : y;
            const auto* ud = static_cast<const T*>(u->address);
            const ValueView<T> g = gainOf<T>(sim);
            // A single element is computed in place, which spares the call to addWeighted, a
            // function kept out of line.
            if (w == 1) {
                x[0] = base[0] + g.data[0] * ud[0];
            } else {
                addWeighted(x, base, g, ud, signalCount(block, u, 0), w);
            }
            return nullptr;
        }
    }
    return generalCompiledUpdate<T, Cov>(block, sim);
}

namespace {

// A reset comes before the formula so that its values are used, and limiting comes last so that
// the saturation port describes the final y.
template <typename T, typename Cov>
[[gnu::noinline]] vnsvDiagnosticImpl* generalInternalICOutput(DiscreteIntegratorBlock* block, vnSimBlock_tag* sim)
{
    using Sup = DintgBuiltinDtSup<T, Cov>;
    if (!block->mSaturate && block->mSatPortIdx > 0) {
        Sup::DintgInitSaturOutputFcn(block, sim);
    }
    // With mResetOutputFlag clear, the formula runs in each call. Otherwise an initial-condition
    // flag of 1 also forces it, and that is tested before the enable check because the enable
    // check may itself copy.
    bool compute = !block->mResetOutputFlag ||
                   (block->mNumInitCondDWorkIdx >= 0 && flagOf(sim, block->mNumInitCondDWorkIdx) == 1);
    if (!compute) {
        compute = Sup::DintgBuiltinSysJustEnabledOutputFcn(block, sim);
    }
    if (compute) {
        if (block->mResetPortIdx > 0 && block->getCompOverwriteStatesDuringLinearization()) {
            // The result can be dropped because this reset returns null on each of its paths.
            Sup::DintgBuiltinInternalICResetFcn(block, sim);
        }
        if (vnsvDiagnosticImpl* diagnostic = Sup::DintgBuiltinComputeOutputFcn(block, sim)) {
            return diagnostic;
        }
    } else if (block->mResetPortIdx > 0) {
        // The formula is skipped, but the flags still have to be refreshed: the update reads them
        // to decide which states to hold.
        if (booleanReset(block)) {
            Sup::DintgBuiltinCheckBooleanReset(block, sim);
        } else {
            Sup::DintgBuiltinCheckReset(block, sim);
        }
    }
    if (block->mSaturate) {
        Sup::DintgBuiltinLimitFcn(block, sim, outputData<T>(sim, 0), true);
        const int method = block->mIntegratorMethod;
        // In these methods y is a plain copy of x, and their update adds to x rather than y.
        // Limiting y alone would leave the next step starting from the unlimited state, hence the
        // second copy.
        if (method == 3 || (method == 0 && !(block->mConsistentOutportInit && block->mHasTrigTs))) {
            DintgCopyStateAndOutput(block, sim, true);
        }
    }
    return nullptr;
}

} // namespace

template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinInternalICOutputFcn(DiscreteIntegratorBlock* block,
                                                                                vnSimBlock_tag* sim)
{
    if (plainBlock(block)) {
        const int method = block->mIntegratorMethod;
        const int w = outputWidth(block);
        T* y = outputData<T>(sim, 0);
        const T* x = dworkData<T>(sim, block->mStateDWorkIdx);
        // A plain block has mResetOutputFlag clear, so its formula is due in each call and the
        // enable flag need not be looked at.
        if (method == 0 || method == 3) {
            copyElements(y, x, w);
            return nullptr;
        }
        if (const vnSimPortSignal* u = contiguousInput(sim); u != nullptr && method > 0 && method <= 5) {
            const auto* ud = static_cast<const T*>(u->address);
            const ValueView<T> g = gainOf<T>(sim);
            if (w == 1) {
                y[0] = x[0] + g.data[0] * ud[0];
            } else {
                addWeighted(y, x, g, ud, signalCount(block, u, 0), w);
            }
            return nullptr;
        }
    }
    return generalInternalICOutput<T, Cov>(block, sim);
}

// Here the initial condition comes from a port whose evaluation can fail, and a diagnostic then
// ends the call before the formula and the limiting. There is no short way for plain blocks.
template <typename T, typename Cov>
vnsvDiagnosticImpl* DintgBuiltinDtSup<T, Cov>::DintgBuiltinExternalICOutputFcn(DiscreteIntegratorBlock* block,
                                                                                vnSimBlock_tag* sim)
{
    if (!block->mSaturate && block->mSatPortIdx > 0) {
        DintgInitSaturOutputFcn(block, sim);
    }
    bool pending = true;
    bool compute = true;
    // An initial-condition flag of 1 bypasses both the enable check and the loading, and goes
    // straight to the formula.
    if (!(block->mNumInitCondDWorkIdx >= 0 && flagOf(sim, block->mNumInitCondDWorkIdx) == 1)) {
        pending = DintgBuiltinSysJustEnabledOutputFcn(block, sim);
        // Runs after the enable check, so a load can replace what that check copied. It may clear
        // pending but does not set it.
        if (vnsvDiagnosticImpl* diagnostic = DintgBuiltinLoadIcFcn(block, sim, &pending)) {
            return diagnostic;
        }
        // With mResetOutputFlag clear, the formula runs even after an enable copy and replaces the
        // copied output.
        compute = !block->mResetOutputFlag || pending;
    }
    if (compute) {
        if (block->mResetPortIdx > 0 && block->getCompOverwriteStatesDuringLinearization()) {
            // Unlike the internal reset, this one can fail, so its diagnostic is passed on.
            if (vnsvDiagnosticImpl* diagnostic = DintgBuiltinExternalICResetFcn(block, sim)) {
                return diagnostic;
            }
        }
        if (vnsvDiagnosticImpl* diagnostic = DintgBuiltinComputeOutputFcn(block, sim)) {
            return diagnostic;
        }
    } else if (block->mResetPortIdx > 0) {
        if (booleanReset(block)) {
            DintgBuiltinCheckBooleanReset(block, sim);
        } else {
            DintgBuiltinCheckReset(block, sim);
        }
    }
    if (block->mSaturate) {
        DintgBuiltinLimitFcn(block, sim, outputData<T>(sim, 0), true);
        const int method = block->mIntegratorMethod;
        // The same condition as in the internal form: the output equals the state in these
        // methods, so the two are copied once more after limiting.
        if (method == 3 || (method == 0 && !(block->mConsistentOutportInit && block->mHasTrigTs))) {
            DintgCopyStateAndOutput(block, sim, true);
        }
    }
    return nullptr;
}

// The member bodies are defined in this source file, so another pairing of value type and coverage
// class needs its own line here to link.
template class DintgBuiltinDtSup<double, CoverageDecision>;
template class DintgBuiltinDtSup<double, CoverageDecisionDummy>;
template class DintgBuiltinDtSup<float, CoverageDecision>;
template class DintgBuiltinDtSup<float, CoverageDecisionDummy>;
