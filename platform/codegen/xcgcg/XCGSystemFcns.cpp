/*
 * Turns a system function code into its name by direct table lookup.
 */
#include "platform/codegen/xcgcg/XCGSystemFcns.hpp"

#include <array>

namespace XCGCG {

const char* getSystemFcnName(VNCG::SystemFcnEnum fcn) noexcept
{
    // The position in the table is the code, so the order must follow the enum: code 7 gives
    // "Output". A new code needs its name at the same place.
    static constexpr std::array<const char*, VNCG::kNumSystemFcns> kNames = {
        "Start",         "Initialize",       "SystemInitialize",
        "SystemReset",   "Enable",           "Disable",
        "Update",        "Output",           "Derivatives",
        "Projection",    "ZeroCrossings",    "Terminate",
        "SystemTerminate", "ForcingFunction", "MassMatrix",
        "SetupRuntimeResources", "CleanupRuntimeResources", "ModelStart",
        "ModelInitialize", "ModelTerminate", "Registration",
        "Reset",         "Constant",         "SimStatusChange",
        "InstanceData",  "JacobianPattern",  "Jacobian",
    };
    const auto code = static_cast<std::int32_t>(fcn);
    // The range test comes before the cast to an unsigned index, so -1 gives "" instead of a huge
    // index.
    return code >= 0 && code < VNCG::kNumSystemFcns ? kNames[static_cast<std::size_t>(code)] : "";
}

} // namespace XCGCG
