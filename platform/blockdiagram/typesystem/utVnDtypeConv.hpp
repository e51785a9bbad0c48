#pragma once
// The engine's data-type converter for the built-in numeric types (double, single, the integers
// and boolean), through the table's aliases.

#include "buildinfo/vn_export.hpp"

namespace VNTypeSys {
class DataTypeTable;
}

// Converts srcWidth elements of srcDataType at src into dstWidth elements of dstDataType at dst;
// a one-element source is written to every destination element, otherwise min(srcWidth, dstWidth)
// elements are written. Complex values are (real, imaginary) pairs: a real source gives imaginary
// parts 0, a complex source into a real destination gives its real parts. Overflow mode 0
// saturates, any other wraps; rounding mode 4 rounds to the nearest value (halves away from zero),
// any other rounds toward zero. Answers false, writing nothing, for a type that is not a built-in
// numeric type (also after its aliases) or a null buffer.
VN_EXPORT bool utVnDtypeConvFcn(const VNTypeSys::DataTypeTable* table, const void* src, void* dst, int srcWidth,
                                int dstWidth, bool srcComplex, bool dstComplex, int srcDataType, int dstDataType,
                                int overflowMode, int roundingMode);

// Converts `count` elements of the built-in numeric type srcDataType at src into dstDataType at dst,
// each value rounded toward zero for an integer destination. Answers false when a value does not fit
// the destination type (beyond its range, or NaN into an integer type) or a type is not a built-in
// numeric type; dst is then left as it was.
VN_EXPORT bool vnConvertBuiltInDTypeVectWithCheck(const void* src, int srcDataType, void* dst, int dstDataType,
                                                  int count);
