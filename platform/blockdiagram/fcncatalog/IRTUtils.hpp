#pragma once
// What the function records keep about initialize, terminate and reset subsystems: the kind of such
// a subsystem, and why a block keeps a function from being called from one.

#include <functional>
#include <set>
#include <utility>

class VNBlock;

namespace IRTUtils {

enum IRTFunctionType : int {
    IRT_NONE = 0,
    IRT_INITIALIZE = 1,
    IRT_TERMINATE = 2,
    IRT_RESET = 3,
    IRT_RESET_WITH_INITIALIZE = 4,
};

enum IRTErrorReason : int {
    IRT_ERR_STATES = 1,
    IRT_ERR_ABS_OR_ELAPSED_TIME = 2,
    IRT_ERR_UNUSED_3 = 3,
    IRT_ERR_CONDITIONAL_SS = 4,
    IRT_ERR_MERGE = 5,
    IRT_ERR_MODEL_BLOCK = 6,
    IRT_ERR_BLOCK_KIND = 7,
    IRT_ERR_CUSTOM_CODE = 8,
    IRT_ERR_VAR_DIMS = 9,
    IRT_ERR_RESETTABLE_SS = 10,
    IRT_ERR_LOGS_DATA = 11,
    IRT_ERR_FCN_WITH_SIDE_IO = 12,
    IRT_ERR_FCN_WITH_IRT = 13,
    IRT_ERR_VANTRIC_FUNCTION = 14,
    IRT_ERR_CHART_FUNCTION = 15,
    IRT_ERR_VARIANT_WITH_CONSTANT = 16,
    IRT_ERR_REUSABLE_OR_NONREUSABLE_SS = 17,
};

using IRTBlockErrorReason = std::pair<const VNBlock*, IRTErrorReason>;

// Block identity first (a total order on addresses), reason second.
struct IRTBlockErrorReasonLess {
    bool operator()(const IRTBlockErrorReason& a, const IRTBlockErrorReason& b) const noexcept
    {
        if (a.first != b.first) {
            return std::less<const VNBlock*>()(a.first, b.first);
        }
        return a.second < b.second;
    }
};

using IRTBlockErrorReasonSet = std::set<IRTBlockErrorReason, IRTBlockErrorReasonLess>;

} // namespace IRTUtils
