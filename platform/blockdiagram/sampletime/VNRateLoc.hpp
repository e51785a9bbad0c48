#pragma once
// Where a block's rate lives: an input port, an output port or a port group, with its index. The
// engine asks blocks about rates by location when it resolves rates that have no connection.

#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <utility>
#include <vector>

namespace vnexec::execspec::sampletime {
class SampleTime;
}

struct VNRateLoc {
    enum RateLocType : int {
        INPUT_PORT = 1,
        OUTPUT_PORT = 2,
        PORT_GROUP = 4,
    };
    RateLocType type = INPUT_PORT;
    int index = 0;

    bool operator==(const VNRateLoc& other) const noexcept { return type == other.type && index == other.index; }
};

// Rates to set, each with its location.
using VNRateLocAndSampleTimeList =
    std::vector<std::pair<VNRateLoc, vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>>>;
