#pragma once
// The port description a model block gives out: its port counts, its trigger port's kind and name,
// its enable port's name and its connection ports.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>

namespace mdlref {

struct VN_EXPORT ModelBlockPortInfo {
    std::int64_t numDataInputPorts = 0; // model event ports included
    std::int64_t numOutputPorts = 0;
    std::int32_t triggerType = 4; // 4: no trigger port
    vnsvString triggerTypeText;
    vnsvString triggerPortName;
    vnsvString enablePortName;
    std::int64_t numLeftConnectionPorts = 0;
    std::int64_t numRightConnectionPorts = 0;
};

} // namespace mdlref
