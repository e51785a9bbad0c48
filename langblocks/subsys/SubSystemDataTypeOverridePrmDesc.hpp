#pragma once
// The enumeration descriptor of the subsystem's data-type override settings ("DataTypeOverride",
// "DataTypeOverrideAppliesTo"): they may change only while the model is edited, which the block's
// setSettingsAtEditTimeOnly decides.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT SubSystemDataTypeOverridePrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    // The common arguments and the choice table (not owned); the value lives in the block's
    // parameter store.
    SubSystemDataTypeOverridePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, const EnumMsgIds* table,
                                     const char* defaultValue, VnFeature* feature, ParamCategory category);
    ~SubSystemDataTypeOverridePrmDesc() override;

    VNPrmDesc* clone() const override;
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;

protected:
    SubSystemDataTypeOverridePrmDesc(const SubSystemDataTypeOverridePrmDesc& other);
};
