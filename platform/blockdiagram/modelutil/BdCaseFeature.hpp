#pragma once
// The diagram-name case check: when on (1), a library reference that spells the library's name in
// another letter case than the loaded library is reported. On by default.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

VN_DECLARE_FEATURE(BlockDiagramNameCaseCheck);

namespace vnu::feature::bdcase {
// The switch's value (1: the check is on).
VN_EXPORT int featureFlag();
} // namespace vnu::feature::bdcase
