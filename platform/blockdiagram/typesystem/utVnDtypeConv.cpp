/*
 * Converts arrays between built-in numeric types by reading each value as a double and writing it
 * in the target type. The general routine resolves aliases, handles complex pairs, scalar
 * expansion, and the overflow and rounding modes. The checked routine takes built-in ids only and
 * tests all values before writing the first. Both share the same size, read and write helpers, and
 * double is wide enough to hold every integer type handled here exactly.
 */
#include "platform/blockdiagram/typesystem/utVnDtypeConv.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Size 0 marks a type that cannot be converted, which the general routine uses to refuse it.
std::size_t sizeOf(int type)
{
    switch (type) {
    case VN_DTYPE_DOUBLE: return 8;
    case VN_DTYPE_SINGLE: return 4;
    case VN_DTYPE_INT8:
    case VN_DTYPE_UINT8:
    case VN_DTYPE_BOOLEAN: return 1;
    case VN_DTYPE_INT16:
    case VN_DTYPE_UINT16: return 2;
    case VN_DTYPE_INT32:
    case VN_DTYPE_UINT32: return 4;
    default: return 0;
    }
}

template <class T>
double readAs(const unsigned char* p)
{
    T v;
    // Copying the bytes avoids any alignment demand on the caller's buffer.
    std::memcpy(&v, p, sizeof(T));
    return static_cast<double>(v);
}

double read(int type, const unsigned char* p)
{
    switch (type) {
    case VN_DTYPE_DOUBLE: return readAs<double>(p);
    case VN_DTYPE_SINGLE: return readAs<float>(p);
    case VN_DTYPE_INT8: return readAs<std::int8_t>(p);
    case VN_DTYPE_UINT8: return readAs<std::uint8_t>(p);
    case VN_DTYPE_INT16: return readAs<std::int16_t>(p);
    case VN_DTYPE_UINT16: return readAs<std::uint16_t>(p);
    case VN_DTYPE_INT32: return readAs<std::int32_t>(p);
    case VN_DTYPE_UINT32: return readAs<std::uint32_t>(p);
    case VN_DTYPE_BOOLEAN: return p[0] != 0 ? 1.0 : 0.0;
    default: return 0.0;
    }
}

template <class T>
void writeInt(unsigned char* p, double v, bool saturate, bool nearest)
{
    // NaN becomes 0. Nearest rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3;
    // otherwise the fraction is cut off.
    double r = std::isnan(v) ? 0.0 : (nearest ? std::round(v) : std::trunc(v));
    T out;
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double hi = static_cast<double>(std::numeric_limits<T>::max());
    // Infinity is clamped even in wrap mode, because fmod of an infinite value is NaN and could
    // not be cast.
    if (saturate || std::isinf(r)) {
        out = static_cast<T>(std::clamp(r, lo, hi));
    } else {
        // Wrap modulo 2^bits.
        const double span = hi - lo + 1.0;
        // For int8 the span is 256: 200 gives 328 mod 256 = 72, then 72 - 128 = -56.
        double m = std::fmod(r - lo, span);
        // fmod keeps the sign of its dividend, so negative remainders are shifted up: -1 as uint8
        // gives -1 + 256 = 255.
        if (m < 0) {
            m += span;
        }
        out = static_cast<T>(m + lo);
    }
    std::memcpy(p, &out, sizeof(T));
}

// The overflow and rounding flags matter only for the integer types. For boolean, any value other
// than zero is stored as 1, NaN included.
void write(int type, unsigned char* p, double v, bool saturate, bool nearest)
{
    switch (type) {
    case VN_DTYPE_DOUBLE: std::memcpy(p, &v, sizeof(double)); break;
    case VN_DTYPE_SINGLE: {
        const float f = static_cast<float>(v);
        std::memcpy(p, &f, sizeof(float));
        break;
    }
    case VN_DTYPE_INT8: writeInt<std::int8_t>(p, v, saturate, nearest); break;
    case VN_DTYPE_UINT8: writeInt<std::uint8_t>(p, v, saturate, nearest); break;
    case VN_DTYPE_INT16: writeInt<std::int16_t>(p, v, saturate, nearest); break;
    case VN_DTYPE_UINT16: writeInt<std::uint16_t>(p, v, saturate, nearest); break;
    case VN_DTYPE_INT32: writeInt<std::int32_t>(p, v, saturate, nearest); break;
    case VN_DTYPE_UINT32: writeInt<std::uint32_t>(p, v, saturate, nearest); break;
    case VN_DTYPE_BOOLEAN: p[0] = v != 0.0 ? 1 : 0; break;
    default: break;
    }
}

// Without a table there are no aliases to follow, so the id is taken as it is.
int resolve(const VNTypeSys::DataTypeTable* table, int type)
{
    return table == nullptr ? type : table->getDataTypeAliasedThruTo(type);
}

} // namespace

bool utVnDtypeConvFcn(const VNTypeSys::DataTypeTable* table, const void* src, void* dst, int srcWidth, int dstWidth,
                      bool srcComplex, bool dstComplex, int srcDataType, int dstDataType, int overflowMode,
                      int roundingMode)
{
    const int from = resolve(table, srcDataType);
    const int to = resolve(table, dstDataType);
    const std::size_t es = sizeOf(from);
    const std::size_t ed = sizeOf(to);
    // Refusal comes before the first write, so a false result leaves the destination untouched.
    if (src == nullptr || dst == nullptr || es == 0 || ed == 0 || srcWidth <= 0 || dstWidth <= 0) {
        return false;
    }
    // Overflow mode 0 saturates and any other value wraps; rounding mode 4 rounds to nearest and
    // any other value truncates.
    const bool saturate = overflowMode == 0;
    const bool nearest = roundingMode == 4;
    const auto* s = static_cast<const unsigned char*>(src);
    auto* d = static_cast<unsigned char*>(dst);
    const std::size_t srcStride = srcWidth == 1 ? 0 : es * (srcComplex ? 2 : 1);
    // A complex element is its real part followed directly by its imaginary part, so it takes two
    // values' room.
    const std::size_t dstStride = ed * (dstComplex ? 2 : 1);
    if (srcWidth == 1) {
        // Convert once, then double the filled prefix of the destination.
        write(to, d, read(from, s), saturate, nearest);
        // A real source gives a zero imaginary part; the imaginary part of a complex source is
        // dropped for a real destination.
        if (dstComplex) {
            write(to, d + ed, srcComplex ? read(from, s + es) : 0.0, saturate, nearest);
        }
        const std::size_t count = static_cast<std::size_t>(dstWidth);
        std::size_t filled = 1;
        while (filled < count) {
            // The chunk never exceeds the filled prefix, so the copied regions do not overlap. For
            // width 5 the prefix grows 1, 2, 4, 5.
            const std::size_t chunk = std::min(filled, count - filled);
            std::memcpy(d + filled * dstStride, d, chunk * dstStride);
            filled += chunk;
        }
        return true;
    }
    // With unequal widths only the shorter count is converted, and further destination elements
    // keep their content.
    const int n = std::min(srcWidth, dstWidth);
    for (int i = 0; i < n; ++i) {
        write(to, d, read(from, s), saturate, nearest);
        if (dstComplex) {
            write(to, d + ed, srcComplex ? read(from, s + es) : 0.0, saturate, nearest);
        }
        s += srcStride;
        d += dstStride;
    }
    return true;
}

namespace {

// Whether the value lies in the range of the built-in numeric type once rounded toward zero.
bool fits(int type, double v)
{
    if (type == VN_DTYPE_DOUBLE) {
        return true;
    }
    if (type == VN_DTYPE_SINGLE) {
        // NaN and infinity exist in single precision, so only finite values are held to its range.
        return std::isnan(v) || std::isinf(v) || std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
    }
    if (std::isnan(v)) {
        return false;
    }
    // Truncation matches the rounding used in the later write: 127.9 fits int8 as 127, and -0.5
    // fits uint8 as 0.
    const double r = std::trunc(v);
    auto in = [r](auto lo, auto hi) { return r >= static_cast<double>(lo) && r <= static_cast<double>(hi); };
    switch (type) {
    case VN_DTYPE_INT8: return in(std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max());
    case VN_DTYPE_UINT8: return in(0, std::numeric_limits<std::uint8_t>::max());
    case VN_DTYPE_INT16: return in(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    case VN_DTYPE_UINT16: return in(0, std::numeric_limits<std::uint16_t>::max());
    case VN_DTYPE_INT32: return in(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case VN_DTYPE_UINT32: return in(0U, std::numeric_limits<std::uint32_t>::max());
    default: return false;
    }
}

bool isBuiltInNumeric(int type)
{
    // The range test relies on the numeric type ids lying in one run from double to uint32.
    return type >= VN_DTYPE_DOUBLE && type <= VN_DTYPE_UINT32;
}

} // namespace

bool vnConvertBuiltInDTypeVectWithCheck(const void* src, int srcDataType, void* dst, int dstDataType, int count)
{
    if (src == nullptr || dst == nullptr || count < 0 || !isBuiltInNumeric(srcDataType) ||
        !isBuiltInNumeric(dstDataType)) {
        return false;
    }
    const auto* s = static_cast<const unsigned char*>(src);
    const std::size_t es = sizeOf(srcDataType);
    // This first pass only checks, so one value out of range fails the call with the destination
    // unchanged. A count of 0 succeeds.
    for (int i = 0; i < count; ++i) {
        if (!fits(dstDataType, read(srcDataType, s + static_cast<std::size_t>(i) * es))) {
            return false;
        }
    }
    auto* d = static_cast<unsigned char*>(dst);
    const std::size_t ed = sizeOf(dstDataType);
    for (int i = 0; i < count; ++i) {
        // Values that reach this point already fit, so saturation does not alter them; the last
        // flag selects truncation.
        write(dstDataType, d + static_cast<std::size_t>(i) * ed, read(srcDataType, s + static_cast<std::size_t>(i) * es),
              true, false);
    }
    return true;
}
