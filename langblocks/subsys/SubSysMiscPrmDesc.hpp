#pragma once
// The on/off descriptor of the subsystem parameters whose value access depends on the parameter:
// "MinAlgLoopOccurrences" (8) and "PropExecContextOutsideSubsystem" (9) tell the subsystem context
// about a change, "FunctionWithSeparateData" (22) is a plain value, "Opaque" (33) goes through the
// block's own accessors and "MaskHideContents" (42) asks the block's context to apply the change.
// The value of any other index reads as on and cannot be set.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNBooleanPrmDesc.hpp"

class VN_EXPORT SubSysMiscPrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    // The common arguments; the value lives in the block's parameter store (the block bridge).
    SubSysMiscPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                      const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                      VnFeature* feature, ParamCategory category);
    ~SubSysMiscPrmDesc() override;

    bool getBooleanValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override;
};
