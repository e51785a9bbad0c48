#pragma once
// The allocation list of temporary arrays, as the scope guard sees it.

#include "buildinfo/vn_export.hpp"

namespace dxdetail {

// The sequence number the next temporary array will get.
VN_EXPORT unsigned long long allocationMark();
// Destroys every array that is still temporary and became so at or after the mark.
VN_EXPORT void destroyTemporariesSince(unsigned long long mark);

} // namespace dxdetail
