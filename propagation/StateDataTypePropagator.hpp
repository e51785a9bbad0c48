#pragma once
// The data-type propagator: an accessor without a data type takes the owner's; a different one is an
// error of the owner.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateValuePropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateDataTypePropagator : public StateValuePropagator {
public:
    using StateValuePropagator::StateValuePropagator;

    void checkAndPropagateStateAttribToBlock(VNBlock* accessor) override;
};

} // namespace vn_propagation::BlockAccess
