#pragma once
// The symbolic-dimension propagator: an accessor without an id takes the owner's; two different ids
// are related in the accessor's symbolic-dimension table instead of being an error.

#include "buildinfo/vn_export.hpp"
#include "propagation/StateValuePropagator.hpp"

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateSymbolicDimsPropagator : public StateValuePropagator {
public:
    using StateValuePropagator::StateValuePropagator;

    void checkAndPropagateStateAttribToBlock(VNBlock* accessor) override;
};

} // namespace vn_propagation::BlockAccess
