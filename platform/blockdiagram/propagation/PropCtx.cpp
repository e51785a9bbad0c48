/*
 * Holds the out-of-line destructor that derived hooks run when destroyed.
 */
#include "platform/blockdiagram/propagation/PropCtx.hpp"

namespace vn_propagation {

PropCtx::~PropCtx() = default;

} // namespace vn_propagation
