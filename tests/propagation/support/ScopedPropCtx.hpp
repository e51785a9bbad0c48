#pragma once
// Installs a recording propagation hook for the scope and puts back what was installed before.

#include "platform/testing/RecordingPropCtx.hpp"
#include "propagation/PropCtxHook.hpp"

namespace proptest {

class ScopedPropCtx {
public:
    ScopedPropCtx() : mPrevious(vn_propagation::getPropCtx()) { vn_propagation::setPropCtx(&hook); }
    ~ScopedPropCtx() { vn_propagation::setPropCtx(mPrevious); }
    ScopedPropCtx(const ScopedPropCtx&) = delete;
    ScopedPropCtx& operator=(const ScopedPropCtx&) = delete;

    vntest::RecordingPropCtx hook;

private:
    const vn_propagation::PropCtx* mPrevious;
};

} // namespace proptest
