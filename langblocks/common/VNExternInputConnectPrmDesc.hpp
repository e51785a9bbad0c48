#pragma once
// The descriptor of the Inport block's "InputConnect" parameter: a text parameter whose dialog
// widget the interpreter builds (type code 59; it also counts as a text descriptor, type 2).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

class VN_EXPORT VNExternInputConnectPrmDesc : public VNStringPrmDesc {
public:
    static constexpr int PRM_TYPE = 59;

    // The text descriptor's common arguments and bridge.
    VNExternInputConnectPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                                VnFeature* feature, ParamCategory category, PrmDescBridge* bridge = nullptr);
    ~VNExternInputConnectPrmDesc() override;

    VNPrmDesc* clone() const override;
    int getPrmType() const override;
    // Type 2, 59, or whatever the text descriptor is.
    bool isa(int prmType) const override;
    // The text descriptor's widget handed to "Vantric.externInput.getExternInputConnectWidget"; its
    // answer, or null when the call failed.
    dxArray_tag* getWidgetStruct(VNSVKRObjectBase* object, int index, void* dialogData, const char* tag,
                                 const vnDialogInfo* dialogInfo, int currentValue, const std::u16string& text,
                                 void* items) const override;

protected:
    VNExternInputConnectPrmDesc(const VNExternInputConnectPrmDesc& other);
};
