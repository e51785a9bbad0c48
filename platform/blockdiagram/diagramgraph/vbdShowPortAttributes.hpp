#pragma once
// The editor's display of port attributes after a failed propagation: turns the display of the
// diagram's port data types (or units) on or off. The diagram remembers the last request and how
// many it got (getPortDataTypesShown, ...).

#include "buildinfo/vn_export.hpp"

class VNRootBD;

VN_EXPORT void vbd_ShowPortDataTypesForUserOnError(VNRootBD* diagram, bool show);
VN_EXPORT void vbd_ShowPortUnitsForUserOnError(VNRootBD* diagram, bool show);
