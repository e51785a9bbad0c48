#pragma once
// What the propagators of one value per owner (data type, complexity, symbolic dimensions) share:
// the owner's value, and the queue and run in which an accessor that changes is refreshed.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateAttribPropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateValuePropagator : public StateAttribPropagator {
public:
    StateValuePropagator(VNRootBD* root, VNBlock* owner, int ownerValue, PropMgr::BlocksQ* queue, PropMgr* run) noexcept
        : StateAttribPropagator(root, owner), mOwnerValue(ownerValue), mQueue(queue), mRun(run)
    {
    }

protected:
    int mOwnerValue;
    PropMgr::BlocksQ* mQueue;
    PropMgr* mRun;
};

} // namespace vn_propagation::BlockAccess
