#pragma once
// The code generator's table of system functions for a run; the drivers read only its flags word.

#include <cstdint>

namespace VNCG::Pass {

class VncgSystemFcns {
public:
    std::uint16_t getFlags() const { return flags_; }
    void setFlags(std::uint16_t flags) { flags_ = flags; }

private:
    std::uint16_t flags_ = 0;
};

} // namespace VNCG::Pass
