#pragma once
// The dimension propagator: merges the owner's state dimensions with each accessor's.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateAttribPropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateDimsPropagator : public StateAttribPropagator {
public:
    StateDimsPropagator(VNRootBD* root, VNBlock* owner, const VnDims* ownerDims) noexcept
        : StateAttribPropagator(root, owner), mOwnerDims(ownerDims)
    {
    }

    void checkAndPropagateStateAttribToBlock(VNBlock* accessor) override;

private:
    const VnDims* mOwnerDims;
};

} // namespace vn_propagation::BlockAccess
