/*
 * Turns stored elements into real-world values, compares, multiplies or adds them, and stores the
 * outcome back in the destination's own type. Operands are read through realOf, and results go
 * through storeLogged, which rounds, fits the container and then updates the caller's log. Sums
 * first try accumulateStored, a pure integer path, and fall back to the real-world route when the
 * scalings don't allow it. The functions keep no state between calls except two process-wide call
 * counters; the log lives in the caller's fxpBlockProperties.
 */
#include "platform/blockdiagram/fixpt/FixptArith.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Counted on entry, so refused calls are included. Relaxed ordering is enough because the totals
// guard no other data.
std::atomic<std::uint64_t> gMultiplyCalls{0};
std::atomic<std::uint64_t> gAccumCalls{0};

using Wide = long double;

// An explicit containerId wins over dataTypeId. Booleans are handled as uint8, and a property with
// neither id set is treated as double.
int containerOf(const fxpDataTypeProp& type) noexcept
{
    const int c = type.containerId >= 0 ? type.containerId : type.dataTypeId;
    return c == VN_DTYPE_BOOLEAN ? VN_DTYPE_UINT8 : (c < 0 ? VN_DTYPE_DOUBLE : c);
}

bool floating(int container) noexcept
{
    return container == VN_DTYPE_DOUBLE || container == VN_DTYPE_SINGLE;
}

// F x 2^E is exact in a double (scaling by a power of two), so the extended multiply is not needed.
Wide slopeOf(const fxpDataTypeProp& type) noexcept
{
    // Most types in a step are plain integers (exponent 0); the library call costs more than the
    // arithmetic around it.
    return static_cast<Wide>(type.exponent == 0 ? type.fracSlope : std::ldexp(type.fracSlope, type.exponent));
}

// The default covers both 32-bit integers, so callers must rule out floating containers before
// asking for a width.
int bitsOf(int container) noexcept
{
    switch (container) {
    case VN_DTYPE_INT8:
    case VN_DTYPE_UINT8: return 8;
    case VN_DTYPE_INT16:
    case VN_DTYPE_UINT16: return 16;
    default: return 32;
    }
}

bool signedContainer(int container) noexcept
{
    return container == VN_DTYPE_INT8 || container == VN_DTYPE_INT16 || container == VN_DTYPE_INT32;
}

// Copies the bytes instead of casting the pointer, so the element needs neither a particular
// alignment nor a declared type of T.
template <typename T>
Wide loadAs(const void* p) noexcept
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<Wide>(v);
}

Wide loadStored(const void* p, int container) noexcept
{
    switch (container) {
    case VN_DTYPE_SINGLE: return loadAs<float>(p);
    case VN_DTYPE_INT8: return loadAs<std::int8_t>(p);
    case VN_DTYPE_UINT8: return loadAs<std::uint8_t>(p);
    case VN_DTYPE_INT16: return loadAs<std::int16_t>(p);
    case VN_DTYPE_UINT16: return loadAs<std::uint16_t>(p);
    case VN_DTYPE_INT32: return loadAs<std::int32_t>(p);
    case VN_DTYPE_UINT32: return loadAs<std::uint32_t>(p);
    default: return loadAs<double>(p);
    }
}

// Floating elements already hold their real-world value, so slope and bias are not applied to
// them. For an int8 holding -3 with F 1.5, E -1 and bias 10, the result is -3 x 0.75 + 10 = 7.75.
Wide realOf(const void* p, const fxpDataTypeProp& type) noexcept
{
    const int c = containerOf(type);
    const Wide stored = loadStored(p, c);
    return floating(c) ? stored : stored * slopeOf(type) + static_cast<Wide>(type.bias);
}

// The fraction is measured up from the floor, so it lies in [0, 1) for negative input too. For q =
// -2.5 the floor is -3 and the fraction 0.5: nearest gives -2, round gives -3 and convergent gives
// -2. For q = 2.5 they give 3, 3 and 2.
Wide roundBy(Wide q, int rndMeth) noexcept
{
    const Wide f = std::floor(q);
    const Wide frac = q - f;
    switch (rndMeth) {
    case 0: return std::trunc(q);                              // zero
    case 1: return frac < 0.5L ? f : f + 1.0L;                 // nearest: ties toward +infinity
    case 2: return std::ceil(q);                               // ceiling
    case 4:                                                    // simplest: the cheaper of floor and
        return std::trunc(q);                                  // zero, which toward zero always is here
    case 5: return std::round(q);                              // round: ties away from zero
    case 6:                                                    // convergent: ties to even
        if (frac != 0.5L) {
            return frac < 0.5L ? f : f + 1.0L;
        }
        // The sign of fmod's result doesn't matter here: an odd negative floor such as -3 leaves
        // -1, which still differs from zero and moves up to the even -2.
        return std::fmod(f, 2.0L) == 0.0L ? f : f + 1.0L;
    default: return f;                                         // floor (3)
    }
}

template <typename T>
void storeAs(void* p, Wide v) noexcept
{
    const T t = static_cast<T>(v);
    std::memcpy(p, &t, sizeof t);
}

// Stores the real-world value into one element of the type: rounded, then saturated or wrapped
// into the container. Answers whether it overflowed.
bool storeReal(void* p, const fxpDataTypeProp& type, Wide real, const fxpOperationChoices& choices) noexcept
{
    const int c = containerOf(type);
    // Floating destinations take the value as it is: neither the rounding choice nor the
    // saturate-or-wrap choice applies, and no overflow is reported.
    if (floating(c)) {
        if (c == VN_DTYPE_SINGLE) {
            storeAs<float>(p, real);
        } else {
            storeAs<double>(p, real);
        }
        return false;
    }
    // Inverts realOf, then rounds before the range test, so a value that rounds past the end
    // counts as an overflow. With slope 0.5, bias 1 and floor rounding, 3.3 becomes 4.6, is stored
    // as 4 and reads back as 3.
    Wide q = roundBy((real - static_cast<Wide>(type.bias)) / slopeOf(type), choices.rndMeth);
    const int bits = bitsOf(c);
    // The shift is done in 64 bits because a 32-bit container needs 2^32. An int8 gets span 256
    // and the range -128 to 127, a uint8 the range 0 to 255.
    const Wide span = static_cast<Wide>(std::uint64_t{1} << bits);
    const Wide lo = signedContainer(c) ? -span / 2.0L : 0.0L;
    const Wide hi = lo + span - 1.0L;
    bool overflow = false;
    if (q < lo || q > hi) {
        overflow = true;
        if (choices.satOnOvflw == 1) {
            q = q < lo ? lo : hi;
        } else {
            // Wrapping is done on the distance from the low end, and fmod keeps the sign of that
            // distance, hence the correction below. In an int8, 200 gives 328, then 72, then -56;
            // -130 gives -2, then 254, then 126.
            q = std::fmod(q - lo, span);
            if (q < 0.0L) {
                q += span;
            }
            q += lo;
        }
    }
    // The value has been brought into range by now, which the casts rely on: converting an
    // out-of-range floating value to an integer is undefined.
    switch (c) {
    case VN_DTYPE_INT8: storeAs<std::int8_t>(p, q); break;
    case VN_DTYPE_UINT8: storeAs<std::uint8_t>(p, q); break;
    case VN_DTYPE_INT16: storeAs<std::int16_t>(p, q); break;
    case VN_DTYPE_UINT16: storeAs<std::uint16_t>(p, q); break;
    case VN_DTYPE_UINT32: storeAs<std::uint32_t>(p, q); break;
    default: storeAs<std::int32_t>(p, q); break;
    }
    return overflow;
}

// A minimum above the maximum marks an empty log, so the first value must set both ends rather
// than be merged with the initial 1 and 0. After that, fmin and fmax pass over a NaN and keep the
// number they already have.
void logValue(fxpBlockProperties* props, Wide real, bool overflow) noexcept
{
    if (props == nullptr) {
        return;
    }
    const double v = static_cast<double>(real);
    if (props->minLogged > props->maxLogged) {
        props->minLogged = v;
        props->maxLogged = v;
    } else {
        props->minLogged = std::fmin(props->minLogged, v);
        props->maxLogged = std::fmax(props->maxLogged, v);
    }
    if (overflow) {
        ++props->overflowCount;
    }
}

vnsvDiagnosticImpl* refuse(const char* what)
{
    return vnsvCreateDiagnostic(Vantric::General::InternalError(what), "");
}

// Logs the element as read back from dst, so the log shows the rounded and saturated or wrapped
// value, not the ideal one. Overflow is only counted and is not an error, so the answer is null.
vnsvDiagnosticImpl* storeLogged(fxpBlockProperties* props, void* dst, const fxpDataTypeProp& type, Wide real,
                                const fxpOperationChoices& choices)
{
    const bool overflow = storeReal(dst, type, real, choices);
    logValue(props, realOf(dst, type), overflow);
    return nullptr;
}

template <typename T>
std::int64_t rawInteger(const void* p) noexcept
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<std::int64_t>(v);
}

// Meant for integer containers only: accumulateStored turns floating ones away first, and the
// default reads an int32.
std::int64_t storedInteger(const void* p, int container) noexcept
{
    switch (container) {
    case VN_DTYPE_INT8: return rawInteger<std::int8_t>(p);
    case VN_DTYPE_UINT8: return rawInteger<std::uint8_t>(p);
    case VN_DTYPE_INT16: return rawInteger<std::int16_t>(p);
    case VN_DTYPE_UINT16: return rawInteger<std::uint16_t>(p);
    case VN_DTYPE_UINT32: return rawInteger<std::uint32_t>(p);
    default: return rawInteger<std::int32_t>(p);
    }
}

// The sum of two binary-point integers whose source slope is the destination's times 2^k, k >= 0:
// the source shifted into the destination's units is exact, so no rounding is involved and the sum
// is worked out on the stored integers. Answers false when the operands are not of that form.
bool accumulateStored(fxpBlockProperties* props, void* dst, const fxpDataTypeProp& dt, const void* src,
                      const fxpDataTypeProp& st, const fxpOperationChoices& choices, bool negate) noexcept
{
    const int dc = containerOf(dt);
    const int sc = containerOf(st);
    // Biases must be zero because adding stored integers would count the bias twice. The
    // fractional slopes are compared exactly, so equal slopes split differently, such as 1 x 2^-3
    // and 2 x 2^-4, merely take the general path. Nothing has been written when false is returned,
    // so the caller can start over.
    if (floating(dc) || floating(sc) || dt.bias != 0.0 || st.bias != 0.0 || dt.fracSlope != st.fracSlope) {
        return false;
    }
    const int shift = st.exponent - dt.exponent;
    // A negative shift would drop source bits and need rounding. The upper limit keeps the 64-bit
    // sum from overflowing: a 32-bit source shifted by 30 stays below 2^62, which leaves room for
    // the destination's value.
    if (shift < 0 || shift > 30) {
        return false;
    }
    // With source exponent -2 and destination exponent -4 the shift is 2: a stored 3 (0.75)
    // becomes 12, which is 0.75 in sixteenths. Multiplying instead of shifting keeps negative
    // values well defined.
    const std::int64_t s = storedInteger(src, sc) * (std::int64_t{1} << shift);
    std::int64_t q = storedInteger(dst, dc) + (negate ? -s : s);
    const int bits = bitsOf(dc);
    const std::int64_t span = std::int64_t{1} << bits;
    const std::int64_t lo = signedContainer(dc) ? -span / 2 : 0;
    const std::int64_t hi = lo + span - 1;
    const bool overflow = q < lo || q > hi;
    if (overflow) {
        if (choices.satOnOvflw == 1) {
            q = q < lo ? lo : hi;
        } else {
            // Same wrapping as in storeReal; % also takes the sign of the dividend, so a negative
            // remainder is lifted by one span.
            q = (q - lo) % span;
            q = (q < 0 ? q + span : q) + lo;
        }
    }
    switch (dc) {
    case VN_DTYPE_INT8: storeAs<std::int8_t>(dst, static_cast<Wide>(q)); break;
    case VN_DTYPE_UINT8: storeAs<std::uint8_t>(dst, static_cast<Wide>(q)); break;
    case VN_DTYPE_INT16: storeAs<std::int16_t>(dst, static_cast<Wide>(q)); break;
    case VN_DTYPE_UINT16: storeAs<std::uint16_t>(dst, static_cast<Wide>(q)); break;
    case VN_DTYPE_UINT32: storeAs<std::uint32_t>(dst, static_cast<Wide>(q)); break;
    default: storeAs<std::int32_t>(dst, static_cast<Wide>(q)); break;
    }
    // Both biases are zero here, so this product equals what realOf would read back.
    logValue(props, static_cast<Wide>(q) * slopeOf(dt), overflow);
    return true;
}

vnsvDiagnosticImpl* accumulate(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp, const void* src,
                               const fxpArrayProp_tag& srcProp, const fxpOperationChoices& choices, Wide sign)
{
    gAccumCalls.fetch_add(1, std::memory_order_relaxed);
    if (dst == nullptr || src == nullptr) {
        return refuse("fxpScAccum: null operand");
    }
    // Both paths finish the store and the log update themselves, so exactly one of them may
    // complete for an element.
    if (accumulateStored(props, dst, dstProp.dataType, src, srcProp.dataType, choices, sign < 0.0L)) {
        return nullptr;
    }
    // The old destination value is read before storeReal overwrites it. The sum is rounded once,
    // in the destination's units.
    return storeLogged(props, dst, dstProp.dataType,
                       realOf(dst, dstProp.dataType) + sign * realOf(src, srcProp.dataType), choices);
}

} // namespace

// Comparing real-world values lets the two types differ: a stored 3 with slope 0.5 equals a double
// 1.5. With a NaN operand only the not-equal test holds. Nothing is stored or logged, and *result
// stays unchanged when the call is refused.
vnsvDiagnosticImpl* fxpScCompare(fxpBlockProperties*, int kind, const void* a, const fxpDataTypeProp& aType,
                                 const void* b, const fxpDataTypeProp& bType, const fxpOperationChoices&, int* result)
{
    if (result == nullptr || a == nullptr || b == nullptr) {
        return refuse("fxpScCompare: null operand");
    }
    const Wide x = realOf(a, aType);
    const Wide y = realOf(b, bType);
    bool holds = false;
    switch (kind) {
    case FXP_COMPARE_EQ: holds = x == y; break;
    case FXP_COMPARE_NE: holds = x != y; break;
    case FXP_COMPARE_LT: holds = x < y; break;
    case FXP_COMPARE_LE: holds = x <= y; break;
    case FXP_COMPARE_GE: holds = x >= y; break;
    case FXP_COMPARE_GT: holds = x > y; break;
    default: return refuse("fxpScCompare: unknown comparison");
    }
    *result = holds ? 1 : 0;
    return nullptr;
}

// Both operands are read in full before the destination is written, so dst may be the same element
// as a or b.
vnsvDiagnosticImpl* fxpMultiply(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp, const void* a,
                                const fxpArrayProp_tag& aProp, const void* b, const fxpArrayProp_tag& bProp,
                                const fxpOperationChoices& choices)
{
    gMultiplyCalls.fetch_add(1, std::memory_order_relaxed);
    if (dst == nullptr || a == nullptr || b == nullptr) {
        return refuse("fxpMultiply: null operand");
    }
    return storeLogged(props, dst, dstProp.dataType, realOf(a, aProp.dataType) * realOf(b, bProp.dataType), choices);
}

vnsvDiagnosticImpl* fxpScAccumPos(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp,
                                  const void* src, const fxpArrayProp_tag& srcProp, const fxpOperationChoices& choices)
{
    return accumulate(props, dst, dstProp, src, srcProp, choices, 1.0L);
}

vnsvDiagnosticImpl* fxpScAccumNeg(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp,
                                  const void* src, const fxpArrayProp_tag& srcProp, const fxpOperationChoices& choices)
{
    return accumulate(props, dst, dstProp, src, srcProp, choices, -1.0L);
}

// Each element goes through accumulate and so counts as one call. The first refusal ends the loop,
// and elements already summed keep their new values.
vnsvDiagnosticImpl* fxpAccumPos(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp, const void* src,
                                const fxpArrayProp_tag& srcProp, const fxpOperationChoices& choices)
{
    const int n = dstProp.width > 1 ? dstProp.width : 1;
    const std::size_t dSize = static_cast<std::size_t>(fxpDataTypeProp_GetSize(dstProp.dataType));
    // A step of zero makes every pass read the same source element, which is how a scalar is
    // spread over a wider destination.
    const std::size_t sSize =
        srcProp.width > 1 ? static_cast<std::size_t>(fxpDataTypeProp_GetSize(srcProp.dataType)) : 0;
    for (int i = 0; i < n; ++i) {
        if (vnsvDiagnosticImpl* d = accumulate(props, static_cast<char*>(dst) + i * dSize, dstProp,
                                               static_cast<const char*>(src) + i * sSize, srcProp, choices, 1.0L)) {
            return d;
        }
    }
    return nullptr;
}

// The whole record is reset first. A buffer in pValues is therefore dropped without being freed
// and must be released beforehand, and type must not refer to a member of *out.
void fxpArrayProp_Set_Scalar(fxpArrayProp_tag* out, const fxpDataTypeProp& type) noexcept
{
    *out = fxpArrayProp_tag();
    out->dataType = type;
    out->dataTypeNoBias = fxpGetDataTypePropNoBias(type);
    out->width = 1;
    out->numDims = 2;
    out->dims[0] = 1;
    out->dims[1] = 1;
    out->scalarShape = 1;
}

// Elements are read one storage size apart. They only widen the range: the overflow count stays as
// it is, and a count of zero or less does nothing.
void fxpLogUpdateMinMaxVec(fxpBlockProperties* props, const void* values, const fxpDataTypeProp& type,
                           int count) noexcept
{
    if (props == nullptr || values == nullptr) {
        return;
    }
    const std::size_t size = static_cast<std::size_t>(fxpDataTypeProp_GetSize(type));
    for (int i = 0; i < count; ++i) {
        logValue(props, realOf(static_cast<const char*>(values) + i * size, type), false);
    }
}

// Only the save counter moves; the logged range and overflow count are kept and go on accumulating
// afterwards.
vnsvDiagnosticImpl* fxpInstrumentLogSaveNamed(fxpBlockProperties* props, const char*)
{
    if (props != nullptr) {
        ++props->logSaves;
    }
    return nullptr;
}

void BlockLogOneInputContiguousness(const VNBlock*, int, fxpArrayProp_tag* prop) noexcept
{
    if (prop != nullptr) {
        prop->pointerMode = false;
    }
}

// Gives a running total for the process across all blocks and threads. Nothing here resets it, so
// a check should compare the values before and after.
std::uint64_t fxpMultiplyCallCount() noexcept
{
    return gMultiplyCalls.load(std::memory_order_relaxed);
}

std::uint64_t fxpAccumCallCount() noexcept
{
    return gAccumCalls.load(std::memory_order_relaxed);
}
