#pragma once
// Conversions between array values and single real numbers, as the plotting layer of the numeric
// product offers them to parameter descriptors.

#include "buildinfo/vn_export.hpp"

struct dxArray_tag;

namespace vizutil {

// The first element of a numeric, logical or character array as a double; 0 for an empty or null
// array and for arrays of any other class.
VN_EXPORT double Matrix_to_Real(const dxArray_tag* a);
// A new 1-by-1 real double array of the value (temporary scope); null when memory runs out.
VN_EXPORT dxArray_tag* Real_to_Matrix(double value);

} // namespace vizutil
