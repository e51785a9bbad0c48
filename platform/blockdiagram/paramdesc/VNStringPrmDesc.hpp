#pragma once
// The descriptor of a parameter whose value is text (type code 2). The value lives in the block's
// parameter store (the shared block bridge, or the bridge given), or is reached through the block's
// own setter and getter (an owned bridge; an unset callable makes the parameter unreadable or
// read-only).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

#include <string>

class VN_EXPORT VNStringPrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<VNBlock, const std::u16string&>;
    using Getter = prmdesc::MGetter<VNBlock, std::u16string>;

    // The common arguments, then the bridge (not owned; null: the block's parameter store).
    VNStringPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                    const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                    ParamCategory category, PrmDescBridge* bridge = nullptr);
    // The common arguments, then the block's setter and getter.
    VNStringPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                    const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                    ParamCategory category, const Setter& setter, const Getter& getter);
    ~VNStringPrmDesc() override;

    VNPrmDesc* clone() const override;
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override;
    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override;
    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override;

    // The text (empty when it cannot be read), and its setter (the flag is the library's).
    virtual std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const;
    virtual vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                                bool flag) const;

protected:
    VNStringPrmDesc(const VNStringPrmDesc& other);
};
