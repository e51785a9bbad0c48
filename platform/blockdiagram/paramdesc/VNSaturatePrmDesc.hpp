#pragma once
// The descriptor of the "SaturateOnIntegerOverflow" on/off parameter (type code 1, default "off"),
// kept as the block's stored value, with the descriptor library's own prompt.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

class VN_EXPORT VNSaturatePrmDesc : public VNPrmDesc {
public:
    VNSaturatePrmDesc(int groupId, const char* groupKey);
    VNPrmDesc* clone() const override;
    // "on" or "off".
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;

    // A new descriptor (the caller owns it) in the given dialog group.
    static VNSaturatePrmDesc* CreateSaturateInvOvflow(int groupId, const char* groupKey);

protected:
    VNSaturatePrmDesc(const VNSaturatePrmDesc& other) = default;
};
