#pragma once
// The relative tolerance the model utilities compare doubles with.

#include "buildinfo/vn_export.hpp"

namespace vnu {

// 2^-45 (2.842170943040401e-14), constant-initialised.
VN_EXPORT extern const double vnEps;

} // namespace vnu
