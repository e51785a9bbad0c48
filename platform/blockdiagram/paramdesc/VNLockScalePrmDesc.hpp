#pragma once
// The descriptor of the "LockScale" on/off parameter (type code 1, default "off"), kept as the
// block's stored value.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

class VN_EXPORT VNLockScalePrmDesc : public VNPrmDesc {
public:
    VNLockScalePrmDesc(const vnsvStringOrID& prompt, VnFeature* feature, int groupId, const char* groupKey);
    VNPrmDesc* clone() const override;
    // "on" or "off".
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;

    // A new descriptor (the caller owns it).
    static VNLockScalePrmDesc* CreateOutputLockScale(const vnsvStringOrID& prompt, VnFeature* feature, int groupId,
                                                     const char* groupKey);

protected:
    VNLockScalePrmDesc(const VNLockScalePrmDesc& other) = default;
};
