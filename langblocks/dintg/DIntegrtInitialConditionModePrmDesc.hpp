#pragma once
// The Discrete-Time Integrator's "InitialConditionSetting": State 0, Output 1, Compatibility 2.
// Compatibility is kept as such only where the model allows it; a block that already holds it,
// or one the model moves to a concrete setting, takes the equivalent concrete setting instead; any
// other attempt to choose it is refused and the old value stays.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT DIntegrtInitialConditionModePrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    using VNEnumPrmDesc<VNBlock, int, VNBlock>::VNEnumPrmDesc;
    ~DIntegrtInitialConditionModePrmDesc() override;

    VNPrmDesc* clone() const override { return new DIntegrtInitialConditionModePrmDesc(*this); }
    // Null when stored; the refusal Vantric:Parameters:InvParamSettingForDiscreteIntegrator (block
    // path, parameter name) otherwise.
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;

protected:
    DIntegrtInitialConditionModePrmDesc(const DIntegrtInitialConditionModePrmDesc& other) = default;
};
