#pragma once
// Configuration of the runtime's virtual machine. The launcher hands none over (an empty pointer), so
// the stand-in needs nothing but the type.

#include "buildinfo/vn_export.hpp"

namespace services::config {

class VN_EXPORT JavaVMConfig {};

} // namespace services::config
