#pragma once
// The class "Vantric.ModelVersion" of the numeric product: a library or model version (major,
// minor). Its class method "getInstance" takes two double scalars and gives a 1-by-1 object with the
// properties "Major" and "Minor" (doubles). The stand-in registers the method when the library loads.
//
//     dxArray* in[2] = {dxCreateDoubleScalar(1), dxCreateDoubleScalar(5)};
//     dxArray* out = nullptr;
//     omCallMethod("Vantric.ModelVersion", "getInstance", 1, &out, 2, in);

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <utility>

namespace dxo::modelversion {
inline constexpr const char* CLASS_NAME = "Vantric.ModelVersion";
// The (major, minor) of such an object; (-1, -1) for anything else.
VN_EXPORT std::pair<double, double> read(const dxArray* object);
} // namespace dxo::modelversion
