#pragma once
// The graphics utilities' value of any type (style entries hold it).

#include <any>

namespace GFXU {

using any = std::any;

} // namespace GFXU
