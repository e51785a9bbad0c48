#pragma once
// The read-only HasInheritedSampleTime parameter of the Inport and Outport: whether the block's
// sample time was inherited, known once the diagram's sample times are propagated.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNBooleanPrmDesc.hpp"

class VN_EXPORT PortHasInheritedSampleTimePrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    using VNBooleanPrmDesc<VNBlock, VNBlock>::VNBooleanPrmDesc;
    ~PortHasInheritedSampleTimePrmDesc() override;

    // Throws Vantric:blocks:SampleTimePropagationNotCompleted before the diagram's sample times are
    // propagated. Then: with a registered rate, bit 0 of the block's sampling flags; without one,
    // whether the rate the block asks for is of the inherited kind.
    bool getBooleanValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    VNPrmDesc* clone() const override;

protected:
    PortHasInheritedSampleTimePrmDesc(const PortHasInheritedSampleTimePrmDesc& other) = default;
};
