#pragma once
// The enumeration descriptor of "XCGSystemCode": a variant subsystem keeps the auto packaging unless
// it is a callable function, and every change is told to the subsystem context.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT SubSystemXCGSystemCodePrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    SubSystemXCGSystemCodePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                  const vnsvStringOrID& prompt, VNPrmAttribs attribs, const EnumMsgIds* table,
                                  const char* defaultValue, VnFeature* feature, ParamCategory category);
    ~SubSystemXCGSystemCodePrmDesc() override;

    VNPrmDesc* clone() const override;
    // Refuses a value other than 0 on a variant subsystem whose trigger port (if any) is no
    // callable-function trigger (Vantric:Variants:CannotChangeXCGSystemCodeParam, nothing stored).
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;

protected:
    SubSystemXCGSystemCodePrmDesc(const SubSystemXCGSystemCodePrmDesc& other);
};
