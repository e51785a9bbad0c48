// Set-up of a block's fixed-point records, casts of real-world values into stored elements and the
// precision rules that pick a type for a set of values.

#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stored-integer range of a built-in container (double and single: their finite range).
void containerRange(int container, double* lo, double* hi) noexcept
{
    // The limits are doubles, which hold every 32-bit integer exactly, so clamping to them
    // introduces no rounding. Ids without a case get the finite range of double.
    switch (container) {
    case VN_DTYPE_SINGLE: *lo = -FLT_MAX; *hi = FLT_MAX; return;
    case VN_DTYPE_INT8: *lo = -128.0; *hi = 127.0; return;
    case VN_DTYPE_UINT8: *lo = 0.0; *hi = 255.0; return;
    case VN_DTYPE_INT16: *lo = -32768.0; *hi = 32767.0; return;
    case VN_DTYPE_UINT16: *lo = 0.0; *hi = 65535.0; return;
    case VN_DTYPE_INT32: *lo = -2147483648.0; *hi = 2147483647.0; return;
    case VN_DTYPE_UINT32: *lo = 0.0; *hi = 4294967295.0; return;
    case VN_DTYPE_BOOLEAN: *lo = 0.0; *hi = 1.0; return;
    default: *lo = -DBL_MAX; *hi = DBL_MAX; return;
    }
}

// Bytes per stored element. The sizes must agree with what storeElement writes and loadElement
// reads, because fxpArrayProp_Set_Param_wPortDT uses them as the stride of its buffer.
int containerSize(int container) noexcept
{
    switch (container) {
    case VN_DTYPE_SINGLE: return 4;
    case VN_DTYPE_INT8:
    case VN_DTYPE_UINT8:
    case VN_DTYPE_BOOLEAN: return 1;
    case VN_DTYPE_INT16:
    case VN_DTYPE_UINT16: return 2;
    case VN_DTYPE_INT32:
    case VN_DTYPE_UINT32: return 4;
    default: return 8;
    }
}

// True when values are stored as they are, without slope and bias. A negative container id counts
// as floating, in line with the callers that replace it by VN_DTYPE_DOUBLE.
bool isFloating(const fxpDataTypeProp& type) noexcept
{
    return type.kind == FXP_KIND_DOUBLE || type.kind == FXP_KIND_SINGLE || type.containerId == VN_DTYPE_DOUBLE ||
           type.containerId == VN_DTYPE_SINGLE || type.containerId < 0;
}

// Real-world size of one stored step: a fractional slope of 1.25 with exponent -3 gives 0.15625.
double slopeOf(const fxpDataTypeProp& type) noexcept
{
    return type.fracSlope * std::ldexp(1.0, type.exponent);
}

// Writes the value in the container's own representation. An integer container needs a value
// already rounded and clamped to its range, since converting an out-of-range double to an integer
// is undefined. The memcpy means the target needs no particular alignment.
void storeElement(void* stored, int container, double value) noexcept
{
    switch (container) {
    case VN_DTYPE_SINGLE: { const float v = static_cast<float>(value); std::memcpy(stored, &v, sizeof v); return; }
    case VN_DTYPE_INT8: { const auto v = static_cast<std::int8_t>(value); std::memcpy(stored, &v, sizeof v); return; }
    case VN_DTYPE_UINT8:
    case VN_DTYPE_BOOLEAN: { const auto v = static_cast<std::uint8_t>(value); std::memcpy(stored, &v, sizeof v); return; }
    case VN_DTYPE_INT16: { const auto v = static_cast<std::int16_t>(value); std::memcpy(stored, &v, sizeof v); return; }
    case VN_DTYPE_UINT16: { const auto v = static_cast<std::uint16_t>(value); std::memcpy(stored, &v, sizeof v); return; }
    case VN_DTYPE_INT32: { const auto v = static_cast<std::int32_t>(value); std::memcpy(stored, &v, sizeof v); return; }
    case VN_DTYPE_UINT32: { const auto v = static_cast<std::uint32_t>(value); std::memcpy(stored, &v, sizeof v); return; }
    default: std::memcpy(stored, &value, sizeof value); return;
    }
}

// Reads through memcpy, so the source needs neither alignment nor a matching declared type.
template <typename T>
double loadAs(const void* stored) noexcept
{
    T v;
    std::memcpy(&v, stored, sizeof v);
    return static_cast<double>(v);
}

// Inverse of storeElement; the container must be the one the element was stored with, or the bytes
// are read as another type.
double loadElement(const void* stored, int container) noexcept
{
    switch (container) {
    case VN_DTYPE_SINGLE: return loadAs<float>(stored);
    case VN_DTYPE_INT8: return loadAs<std::int8_t>(stored);
    case VN_DTYPE_UINT8:
    case VN_DTYPE_BOOLEAN: return loadAs<std::uint8_t>(stored);
    case VN_DTYPE_INT16: return loadAs<std::int16_t>(stored);
    case VN_DTYPE_UINT16: return loadAs<std::uint16_t>(stored);
    case VN_DTYPE_INT32: return loadAs<std::int32_t>(stored);
    case VN_DTYPE_UINT32: return loadAs<std::uint32_t>(stored);
    default: return loadAs<double>(stored);
    }
}

// The compiled type of a port (category 0 input, 1 output), aliased through.
int portType(const VNBlock* block, int category, int port)
{
    // Any category other than 0 is taken as an output.
    return category == 0 ? block->getCompInputPortAliasedThruDataType(port)
                         : block->getCompOutputPortAliasedThruDataType(port);
}

// Largest absolute value: {-3, 2} gives 3. An empty list gives 0, and fmax skips NaN entries, so
// these do not show in the result.
double maxMagnitude(const double* values, int n) noexcept
{
    double m = 0.0;
    for (int i = 0; i < n; ++i) {
        m = std::fmax(m, std::fabs(values[i]));
    }
    return m;
}

} // namespace

void Block_fxpBlockProp_SetBuiltin(fxpBlockProperties* props, const VNBlock* block)
{
    *props = fxpBlockProperties{};
    // These assignments must follow the reset above, which puts every other field back to its
    // default.
    props->rndMeth = 3;
    props->satOnOvflw = 0;
    props->loggingDesired = fxpBlockFixptLoggingDesired(block);
}

void fxpLogStruct_SetLogDataType(fxpBlockProperties* props, int dataTypeId) noexcept
{
    props->loggingDataTypeId = dataTypeId;
}

void fxpLogStruct_Init(fxpBlockProperties* props) noexcept
{
    props->loggingInitialised = true;
}

// Same result as fxpGetDataTypeProperties; nothing is treated differently for built-in types.
fxpDataTypeProp fxpGetDataTypeProperties_Builtin(const VNBlock* block, int dataType)
{
    return fxpGetDataTypeProperties(block, dataType);
}

// Works on a copy, so the caller's record keeps its bias. The array set-ups store both forms side
// by side.
fxpDataTypeProp fxpGetDataTypePropNoBias(const fxpDataTypeProp& prop) noexcept
{
    fxpDataTypeProp out = prop;
    out.bias = 0.0;
    return out;
}

// Properties of the bare container, looked up by its built-in id, so the scaling in prop plays no
// part.
fxpDataTypeProp fxpGetContainerDtp(const VNBlock* block, const fxpDataTypeProp& prop)
{
    return fxpGetDataTypeProperties(block, prop.containerId < 0 ? VN_DTYPE_DOUBLE : prop.containerId);
}

int fxpDataTypeProp_GetSize(const fxpDataTypeProp& prop) noexcept
{
    return containerSize(prop.containerId < 0 ? VN_DTYPE_DOUBLE : prop.containerId);
}

vnsvDiagnosticImpl* fxpDataTypeAdjustForDTOverIfNecessary(const VNBlock*, fxpDataTypeProp* prop, int overrideMode,
                                                          int appliesTo)
{
    // Only modes 1 (double) and 2 (single) replace the type; any other value leaves it alone.
    if (overrideMode != 1 && overrideMode != 2) {
        return nullptr;
    }
    // Must be read before the record is reset below, since it describes the type being replaced.
    const bool floating = isFloating(*prop);
    // appliesTo 1 limits the override to floating types and 2 to the others; any other value
    // covers both. With mode 2 and appliesTo 2, a scaled int16 becomes single while a double stays
    // double.
    if ((appliesTo == 1 && !floating) || (appliesTo == 2 && floating)) {
        return nullptr;
    }
    *prop = fxpDataTypeProp{};
    // The reset has dropped the old slope and bias, so the record now describes a plain floating
    // type.
    prop->containerId = prop->dataTypeId = overrideMode == 1 ? VN_DTYPE_DOUBLE : VN_DTYPE_SINGLE;
    prop->kind = overrideMode == 1 ? FXP_KIND_DOUBLE : FXP_KIND_SINGLE;
    return nullptr;
}

void fxpArrayProp_Set_Port_Builtin(const VNBlock* block, fxpArrayProp_tag* prop, const fxpBlockProperties*,
                                   int category, int port, int)
{
    // Values from an earlier set-up are released first; this function sets type and width but
    // stores no values of its own.
    fxpArrayProp_FreeValues(prop);
    prop->dataType = fxpGetDataTypeProperties(block, portType(block, category, port));
    prop->dataTypeNoBias = fxpGetDataTypePropNoBias(prop->dataType);
    prop->width = category == 0 ? block->getCompInputPortWidth(port) : block->getCompOutputPortWidth(port);
}

// Converts the elements of value to the port's type and hands the resulting buffer to prop. The
// buffer reaches prop only after every element has been cast, so a failed cast leaves no
// half-filled array behind; type and width have already changed by then.
vnsvDiagnosticImpl* fxpArrayProp_Set_Param_wPortDT(const VNBlock* block, fxpArrayProp_tag* prop,
                                                   const fxpBlockProperties* props, const dxArray_tag* value,
                                                   int category, int port)
{
    fxpArrayProp_FreeValues(prop);
    prop->dataType = fxpGetDataTypeProperties(block, portType(block, category, port));
    prop->dataTypeNoBias = fxpGetDataTypePropNoBias(prop->dataType);
    const std::size_t n = value == nullptr ? 0 : dxGetNumberOfElements(value);
    prop->width = static_cast<int>(n);
    const std::size_t size = static_cast<std::size_t>(fxpDataTypeProp_GetSize(prop->dataType));
    // At least one element is requested, because a zero-sized allocation may answer null, which
    // would be taken for lack of memory below.
    void* buffer = utCalloc(n == 0 ? 1 : n, size);
    if (buffer == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    const double* reals = dxIsDouble(value) ? dxGetPr(value) : nullptr;
    const bool* logicals = dxIsLogical(value) ? dxGetLogicals(value) : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        // Logical elements enter the cast as 1.0 or 0.0, doubles as they are.
        const double v = reals != nullptr ? reals[i] : (logicals != nullptr && logicals[i] ? 1.0 : 0.0);
        // Elements lie packed at the container's size: with int16, element 3 starts at byte 6. The
        // first refusal ends the loop.
        if (vnsvDiagnosticImpl* d =
                fxpScParameterCast(block, static_cast<char*>(buffer) + i * size, prop->dataType, v, props)) {
            // The buffer still belongs to this function here, so it has to release it.
            utFree(buffer);
            return d;
        }
    }
    prop->pValues = buffer;
    return nullptr;
}

// The cast for a parameter without a name; the diagnostic then carries an empty one.
vnsvDiagnosticImpl* fxpScParameterCast(const VNBlock* block, void* stored, const fxpDataTypeProp& type, double value,
                                       const fxpBlockProperties* props)
{
    return fxpScNamedParameterCast(block, stored, type, value, props, "");
}

// Stores a real-world value as an element of the type, saturating at the container's limits
// whatever the block properties say. NaN is the one input refused, and then stored is left
// untouched.
vnsvDiagnosticImpl* fxpScNamedParameterCast(const VNBlock* block, void* stored, const fxpDataTypeProp& type,
                                            double value, const fxpBlockProperties*, const char* name)
{
    const int container = type.containerId < 0 ? VN_DTYPE_DOUBLE : type.containerId;
    double lo = 0.0;
    double hi = 0.0;
    containerRange(container, &lo, &hi);
    // The block is optional: with one, it creates the diagnostic and its path goes into the
    // message; without one, the path is empty.
    const auto refuse = [&] {
        Vantric::DataType::FixptParameterCastNotANumber message(name == nullptr ? "" : name,
                                                              block == nullptr ? std::u16string() : block->getFullPath());
        return block == nullptr ? vnsvCreateDiagnostic(message, "") : block->CreateDiagnostic(message, "");
    };
    // Tested before the clamping, since fmax ignores a NaN operand and a fixed-point element would
    // silently become the container's lowest value.
    if (std::isnan(value)) {
        return refuse();
    }
    if (isFloating(type)) {
        // Infinities are kept, while finite values are clamped: 1e300 stored as single becomes
        // FLT_MAX.
        storeElement(stored, container, std::isfinite(value) ? std::fmin(std::fmax(value, lo), hi) : value);
        return nullptr;
    }
    // Inverts value = integer * slope + bias, with halves rounded away from zero. With slope
    // 0.0625 and bias 0, 1.5 becomes 24.
    const double integer = std::round((value - type.bias) / slopeOf(type));
    // Clamping has to come before the integer conversion in storeElement. In int8 at slope 0.0625,
    // the value 10 gives 160 and is stored as 127.
    storeElement(stored, container, std::fmin(std::fmax(integer, lo), hi));
    return nullptr;
}

// Undoes the parameter cast up to rounding and saturation: stored 24 at slope 0.0625 and bias 0
// gives 1.5.
double fxpScGetRealWorldValue(const void* stored, const fxpDataTypeProp& type) noexcept
{
    const int container = type.containerId < 0 ? VN_DTYPE_DOUBLE : type.containerId;
    const double v = loadElement(stored, container);
    return isFloating(type) ? v : v * slopeOf(type) + type.bias;
}

// Maps the container's limits through the scaling. An int8 with slope 0.5 and bias 10 spans -54 to
// 73.5. The smallest value comes from the lowest integer, which relies on a positive slope.
void fxpDataTypeRWVLimit(const fxpDataTypeProp& type, double* smallest, double* largest) noexcept
{
    const int container = type.containerId < 0 ? VN_DTYPE_DOUBLE : type.containerId;
    containerRange(container, smallest, largest);
    if (!isFloating(type)) {
        const double slope = slopeOf(type);
        *smallest = *smallest * slope + type.bias;
        *largest = *largest * slope + type.bias;
    }
}

namespace FXP {

// Keeps the container of start and picks the finest power-of-two scaling, without bias, that still
// holds the largest magnitude. Floating types come back unchanged.
fxpDataTypeProp DataTypeRule::bestPrecision(const DataType& start, const double* values, int n) const
{
    fxpDataTypeProp out = start.getProp();
    if (isFloating(out)) {
        return out;
    }
    out.fracSlope = 1.0;
    out.bias = 0.0;
    out.exponent = 0;
    // The old id belonged to the old scaling, so the record falls back to the id of its container.
    out.dataTypeId = out.containerId;
    const double m = maxMagnitude(values, n);
    // With no values, only zeros or an infinite value there is no magnitude to scale by, and the
    // slope stays 1.
    if (!(m > 0.0) || !std::isfinite(m)) {
        return out;
    }
    double lo = 0.0;
    double hi = 0.0;
    containerRange(out.containerId, &lo, &hi);
    // The finest power-of-two slope with m <= hi x 2^E (a negative value also fits hi for the
    // containers with sign, whose smallest value is -(hi + 1)).
    int e = static_cast<int>(std::ceil(std::log2(m / hi)));
    // The logarithm may be off by a rounding step, so both loops settle the exponent by direct
    // comparison. For int8 and m = 0.5 the result is -7: 127/128 holds 0.5, while 127/256 does
    // not.
    while (hi * std::ldexp(1.0, e - 1) >= m) {
        --e;
    }
    while (hi * std::ldexp(1.0, e) < m) {
        ++e;
    }
    out.exponent = e;
    return out;
}

// Prefers a slope at which all values are exact over the finest one, as long as the range still
// suffices; otherwise it answers the bestPrecision result. The two flags have no effect.
fxpDataTypeProp DataTypeRule::fullFxpPrecision(const DataType& start, const double* values, int n, bool,
                                               bool) const
{
    const fxpDataTypeProp best = bestPrecision(start, values, n);
    if (isFloating(best)) {
        return best;
    }
    // The coarsest slope 2^E at which every value is a whole number of steps: the smallest of the
    // values' lowest set bits. Not available for values that are no finite sum of powers of two
    // within the double's range, or when the range at that slope is too small.
    int coarsest = 1024;
    // Zeros are skipped, being whole at every slope.
    for (int i = 0; i < n; ++i) {
        const double v = std::fabs(values[i]);
        if (v == 0.0) {
            continue;
        }
        if (!std::isfinite(v)) {
            return best;
        }
        int exp = 0;
        std::frexp(v, &exp);
        // A double has 53 significant bits, so v is a multiple of 2^(exp - 53). The search climbs
        // from there while v stays divisible by the next power: 0.75 ends at -2, being three
        // quarters.
        int low = exp - 53;
        while (low < exp && std::fmod(v, std::ldexp(1.0, low + 1)) == 0.0) {
            ++low;
        }
        coarsest = std::min(coarsest, low);
    }
    // Still the starting value, which no finite double can produce, so there was no nonzero value.
    if (coarsest == 1024) {
        return best;
    }
    // A slope coarser than the best one only widens the range, so everything still fits. For int8
    // and {5, 0.75}, best is -4 and coarsest -2, which stores 20 and 3.
    if (coarsest > best.exponent) {
        fxpDataTypeProp out = best;
        out.exponent = coarsest;
        return out;
    }
    return best;
}

} // namespace FXP

// Tests whether a stored element stands for real-world zero; a null element does not count as
// zero.
bool fxpScValueIsZero(const fxpBlockProperties*, const void* stored, const fxpDataTypeProp& type) noexcept
{
    if (stored == nullptr) {
        return false;
    }
    const int container = type.containerId < 0 ? VN_DTYPE_DOUBLE : type.containerId;
    const double v = loadElement(stored, container);
    if (isFloating(type)) {
        return v == 0.0;
    }
    // Zero is the stored integer -bias / slope, when that is a whole number; comparing stored
    // integers keeps the rounding of slope times value out of the test.
    const double slope = slopeOf(type);
    if (slope == 0.0) {
        return type.bias == 0.0;
    }
    const double zeroAt = -type.bias / slope;
    const double whole = std::nearbyint(zeroAt);
    // The relative tolerance absorbs the rounding of the division: 0.3 / 0.1 comes out just below
    // 3. At slope 0.1 and bias 0.25, zero would lie at -2.5, so no stored integer represents it.
    if (std::fabs(zeroAt - whole) > 1e-9 * std::max(1.0, std::fabs(zeroAt))) {
        return false;
    }
    // With slope 0.5 and bias 10, this is true for the stored integer -20 alone.
    return v == whole;
}

// Values are released before the record is replaced, since the reset would otherwise lose the
// pointer to them.
void Init_fxpArrayProp(fxpBlockProperties* props) noexcept
{
    if (props == nullptr) {
        return;
    }
    fxpArrayProp_FreeValues(&props->arrayProp);
    props->arrayProp = fxpArrayProp_tag{};
}

// Releases the values only; the type and width in the record are not reset here.
void Free_fxpArrayProp_Set_Port_Builtin_Mem(fxpBlockProperties* props) noexcept
{
    if (props != nullptr) {
        fxpArrayProp_FreeValues(&props->arrayProp);
    }
}
