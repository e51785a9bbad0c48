#pragma once
// The switches of the system-architecture core, read at every use (never cached).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

// Backs compositePortsFeatIsOn: composite (bus-element) ports, on above 0; off by default.
VN_DECLARE_FEATURE(CompositePorts);
// Backs dataModelFeatIsOn: the port interface data model of graphs, on above 0; off by default.
VN_DECLARE_FEATURE(DataModel);
// Backs loadOrderCheckFeatIsOn: port blocks added from their saved interface data while a model loads
// are checked to arrive in port order, on above 0; off by default.
VN_DECLARE_FEATURE(LoadOrderCheck);

namespace vn::sysarch {

VN_EXPORT bool compositePortsFeatIsOn();
VN_EXPORT bool dataModelFeatIsOn();
VN_EXPORT bool loadOrderCheckFeatIsOn();

} // namespace vn::sysarch
