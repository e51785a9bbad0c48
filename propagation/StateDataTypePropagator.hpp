#pragma once
// The data-type propagator: an accessor without a data type takes the owner's; a different one is an
// error of the owner.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateAttribPropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateDataTypePropagator : public StateAttribPropagator {
public:
    StateDataTypePropagator(VNRootBD* root, VNBlock* owner, int ownerValue, PropMgr::BlocksQ* queue,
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
