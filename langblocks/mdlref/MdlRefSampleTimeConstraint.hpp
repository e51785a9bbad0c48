#pragma once
// A sample-time constraint that a global data store places on the model block: which port groups
// access the store and the rate they must share (period, offset and the sample-time kind code).

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct VN_EXPORT MdlRefSampleTimeConstraint {
    std::vector<int> portGroups;
    double period = -1.0;
    double offset = 0.0;
    std::uint8_t kind = 12;
};
