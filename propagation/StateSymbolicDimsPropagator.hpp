#pragma once
// The symbolic-dimension propagator: an accessor without an id takes the owner's; two different ids
// are related in the accessor's symbolic-dimension table instead of being an error.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateAttribPropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateSymbolicDimsPropagator : public StateAttribPropagator {
public:
    StateSymbolicDimsPropagator(VNRootBD* root, VNBlock* owner, int ownerValue, PropMgr::BlocksQ* queue,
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
