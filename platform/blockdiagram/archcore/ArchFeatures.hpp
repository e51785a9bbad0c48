#pragma once
// The switches of the system-architecture core, read at every use (never cached).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

// Backs compositePortsFeatIsOn: composite (bus-element) ports, on above 0; off by default.
VN_DECLARE_FEATURE(CompositePorts);

namespace vn::sysarch {

VN_EXPORT bool compositePortsFeatIsOn();

} // namespace vn::sysarch
