#pragma once
// The direction of an architecture port, stored as its 32-bit code: signals leave a component
// through a Provided port (an output port of the design behind it) and enter through a Required
// one (an input port). Other codes may be stored and read back as they are.

#include <cstdint>

namespace vn::sysarchModel::arch {

enum class PortAction : std::int32_t {
    Required = 0,
    Provided = 1,
};

} // namespace vn::sysarchModel::arch
