#pragma once
// The accessor of the Discrete-Time Integrator's embedded state signal object: the object lives in
// the block (mStateSigObj, mStateSigObjIsNull).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"

class VN_EXPORT VNDiscreteIntegratorSignalObjectPrmHelper : public VNSignalObjectPrmHelper {
public:
    ~VNDiscreteIntegratorSignalObjectPrmHelper() override;
    dxArray_tag* get(VNBlock* block) const override;
    bool isNull(VNBlock* block) const override;
    // Takes the object over; an object held before is destroyed.
    void set(VNBlock* block, dxArray_tag* object) const override;
    bool isAccessible() const override; // true
};
