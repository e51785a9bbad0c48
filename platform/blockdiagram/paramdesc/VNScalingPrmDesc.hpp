#pragma once
// The descriptor of an output scaling parameter (its value is the scaling's text).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

class DataTypeCompatMapper;

class VN_EXPORT VNScalingPrmDesc : public VNStringPrmDesc {
public:
    VNScalingPrmDesc(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt, const char* name);
    VNPrmDesc* clone() const override;

    // A new descriptor of the block kind's output scaling (the caller owns it).
    static VNScalingPrmDesc* CreateOutputScaling(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt,
                                                 const char* name);

    const DataTypeCompatMapper* getMapper() const noexcept { return mMapper; }

protected:
    VNScalingPrmDesc(const VNScalingPrmDesc& other) = default;

private:
    const DataTypeCompatMapper* mMapper;
};
