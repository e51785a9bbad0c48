#pragma once
// The recording propagation hook: every operation is logged in `rec` and answered by its script, or
// by the default noted here.
//   reconsiderBlock                    leaves requeue as it is (false); script it with answerWith
//                                      and set *c.arg<bool*>(3) to ask for another visit
//   beginRun                           nothing
//   underSpecifiedDataTypesDiagnostic  null
//
// The propagation library installs it (vn_propagation::setPropCtx); the test host does not link
// that library.

#include "platform/blockdiagram/propagation/PropCtx.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingPropCtx : public vn_propagation::PropCtx {
public:
    mutable CallRecorder rec;

    void reconsiderBlock(VNBlock* block, int mode, vn_propagation::PropMgr& run, bool& requeue) const override;
    void beginRun(VNBlock* const* blocks, int count) const override;
    vnsvDiagnosticImpl* underSpecifiedDataTypesDiagnostic(VNBlock* const* blocks, int count,
                                                          const VNRootBD& root) const override;
};

} // namespace vntest
