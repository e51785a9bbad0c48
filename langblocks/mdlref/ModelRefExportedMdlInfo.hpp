#pragma once
// Whether the information that referenced models export (identifiers, data stores, global
// parameters and variables) is taken from the build information of the parent's compilation.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

// True for a root whose compiled diagram builds with the two build bits reading 1, that is not
// compiled as a simulation target of a referenced model, and whose "RapidAcceleratorSimStatus" is 0.
// A root without a compiled diagram has no build information (false). The status is read only when
// the first two hold; a status of another type, or none, throws boost::bad_any_cast.
VN_EXPORT bool RegMdlInfoForSubModelsUsingBinfo(const VNRootBD* root);
