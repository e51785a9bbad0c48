#pragma once
// The complexity propagator: an accessor without a complexity takes the owner's; a different one is
// an error of the owner.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateValuePropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateComplexSignalPropagator : public StateValuePropagator {
public:
    using StateValuePropagator::StateValuePropagator;

    void checkAndPropagateStateAttribToBlock(VNBlock* accessor) override;
};

} // namespace vn_propagation::BlockAccess
