#pragma once
// The code generator's system functions: the functions it generates for a system, by code, and
// their names as they appear in the build information of generated code.

#include "buildinfo/vn_export.hpp"

#include <cstdint>

namespace VNCG {

enum SystemFcnEnum : std::int32_t {
    SYSFCN_UNKNOWN = -1,
    SYSFCN_START = 0,
    SYSFCN_INITIALIZE = 1,
    SYSFCN_SYSTEM_INITIALIZE = 2,
    SYSFCN_SYSTEM_RESET = 3,
    SYSFCN_ENABLE = 4,
    SYSFCN_DISABLE = 5,
    SYSFCN_UPDATE = 6,
    SYSFCN_OUTPUT = 7,
    SYSFCN_DERIVATIVES = 8,
    SYSFCN_PROJECTION = 9,
    SYSFCN_ZERO_CROSSINGS = 10,
    SYSFCN_TERMINATE = 11,
    SYSFCN_SYSTEM_TERMINATE = 12,
    SYSFCN_FORCING_FUNCTION = 13,
    SYSFCN_MASS_MATRIX = 14,
    SYSFCN_SETUP_RUNTIME_RESOURCES = 15,
    SYSFCN_CLEANUP_RUNTIME_RESOURCES = 16,
    SYSFCN_MODEL_START = 17,
    SYSFCN_MODEL_INITIALIZE = 18,
    SYSFCN_MODEL_TERMINATE = 19,
    SYSFCN_REGISTRATION = 20,
    SYSFCN_RESET = 21,
    SYSFCN_CONSTANT = 22,
    SYSFCN_SIM_STATUS_CHANGE = 23,
    SYSFCN_INSTANCE_DATA = 24,
    SYSFCN_JACOBIAN_PATTERN = 25,
    SYSFCN_JACOBIAN = 26,
};

// The number of system functions (codes 0 to this minus 1).
inline constexpr std::int32_t kNumSystemFcns = 27;

} // namespace VNCG

namespace XCGCG {

// The name of a system function; "" for a code outside 0 to 26.
VN_EXPORT const char* getSystemFcnName(VNCG::SystemFcnEnum fcn) noexcept;

} // namespace XCGCG
