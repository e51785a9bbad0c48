#pragma once
// The complexity propagator: an accessor without a complexity takes the owner's; a different one is
// an error of the owner.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateAttribPropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateComplexSignalPropagator : public StateAttribPropagator {
public:
    StateComplexSignalPropagator(VNRootBD* root, VNBlock* owner, int ownerValue, PropMgr::BlocksQ* queue,
                                 PropMgr* run) noexcept
        : StateAttribPropagator(root, owner), mOwnerValue(ownerValue), mQueue(queue), mRun(run)
    {
    }

    void checkAndPropagateStateAttribToBlock(VNBlock* accessor) override;

private:
    int mOwnerValue;
    PropMgr::BlocksQ* mQueue;
    PropMgr* mRun;
};

} // namespace vn_propagation::BlockAccess
