#pragma once
// The process-wide propagation hook the engine installs before it runs propagation. The library never
// owns or deletes it.

#include "buildinfo/vn_export.hpp"

namespace vn_propagation {

class PropCtx;

// Stores the hook (replaces any earlier one; null uninstalls).
VN_EXPORT void setPropCtx(const PropCtx* context) noexcept;
// The stored hook, or null.
VN_EXPORT const PropCtx* getPropCtx() noexcept;
// The stored hook; without one the diagnostic exception Vantric:General:NoEngineContext is thrown.
VN_EXPORT const PropCtx& requirePropCtx();

} // namespace vn_propagation
