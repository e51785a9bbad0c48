#pragma once
// The descriptor of a model block's CodeInterface: an enumeration read and written through the
// block's code-interface accessors (the model-reference interface while the block has variants,
// the protected-model rules on setting).

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT ModelRefCodeInterfacePrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    ModelRefCodeInterfacePrmDesc(const char* name, const char* alias, const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                 const EnumMsgIds* table, VnFeature* feature, ParamCategory category);
    ~ModelRefCodeInterfacePrmDesc() override;

    VNPrmDesc* clone() const override;
    int getEnumValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;

protected:
    ModelRefCodeInterfacePrmDesc(const ModelRefCodeInterfacePrmDesc& other);
};
