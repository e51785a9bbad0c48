#pragma once
// The codes a component interface stores for its ports.

#include <cstdint>

namespace vn::sysarchModel::design {

enum class PortType : std::int32_t {
    Input = 0,
    Output = 1,
    Control = 2,
    LeftConnection = 3,
    RightConnection = 4,
};

enum class ControlPortType : std::int32_t {
    Enable = 0,
    Trigger = 1,
    Action = 2,
    Reset = 3,
};

} // namespace vn::sysarchModel::design
