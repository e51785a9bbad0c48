#pragma once
// The descriptor of a unified data-type parameter: the data type's text, with the choices its
// capabilities offer (inherit rules, built-in types, scalings, signedness) and an optional
// compatibility mapper.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <vector>

class DataTypeCompatMapper;
class VNBlock;

class VN_EXPORT VNUnifiedDataTypePrmDesc : public VNStringPrmDesc {
public:
    VNUnifiedDataTypePrmDesc(const DataTypeCompatMapper* mapper, const VNDataTypePrmCapabilities& capabilities,
                             const vnsvStringOrID& prompt, const char* name, const char* alias, VnFeature* feature,
                             int groupId, const char* groupKey);
    VNPrmDesc* clone() const override;

    // A new descriptor of an output's data type (the caller owns it); the capabilities are copied.
    static VNUnifiedDataTypePrmDesc* CreateOutputUnifiedDataType(const DataTypeCompatMapper* mapper,
                                                                 const VNDataTypePrmCapabilities& capabilities,
                                                                 const vnsvStringOrID& prompt, const char* name,
                                                                 const char* alias, VnFeature* feature, int groupId,
                                                                 const char* groupKey);

    // Whether a data-type text names a bus type explicitly ("Bus: <name>").
    static bool isExplicitBusType(const std::u16string& text);
    // The built-in data-type id (0 double to 8 boolean) that a data-type text names, -1 for any
    // other text.
    static int getBuiltinTypeAsDataTypeId(const std::string& text);

    // The inherit rule the parameter's text names for the block: kInheritInternalRule (-997) for
    // "Inherit: Inherit via internal rule", kInheritBackPropagation (-998) for back propagation, -1
    // for any other inherit rule, 0 for a text that names a type.
    static constexpr int kInheritInternalRule = -997;
    static constexpr int kInheritBackPropagation = -998;
    int getRegisteredInheritRule(const VNBlock* block) const;
    // Resolves the parameter's text for the block into *dataTypeId: -1 for an inherit rule, the
    // built-in id of a built-in name, else the id registered under the name in the block's data
    // type table. The property, the two flags, the integer and the array are the engine's and not
    // consulted here. An unknown name throws the block's diagnostic exception.
    void process(VNBlock* block, int* dataTypeId, const void* dataTypeProp, bool flag1, bool flag2, int value,
                 const void* array) const;
    const DataTypeCompatMapper* getMapper() const noexcept { return mMapper; }
    const VNDataTypePrmCapabilities& getCapabilities() const noexcept { return mCapabilities; }

    // The values whose data type and scaling follow this parameter's type (the output's range,
    // initial condition, limits ...), with the library's two flags and integer; registering again
    // replaces what was registered.
    struct ScalingAndDataTypeRegInfo {
        std::vector<const VNPrmDesc*> descs;
        bool flag1 = false;
        bool flag2 = false;
        int value = 0;
    };
    void SetScalingAndDataTypeRegInfo(std::vector<const VNPrmDesc*> descs, bool flag1, bool flag2, int value)
    {
        mRegInfo = ScalingAndDataTypeRegInfo{std::move(descs), flag1, flag2, value};
    }
    const ScalingAndDataTypeRegInfo& getScalingAndDataTypeRegInfo() const noexcept { return mRegInfo; }

protected:
    VNUnifiedDataTypePrmDesc(const VNUnifiedDataTypePrmDesc& other) = default;

private:
    const DataTypeCompatMapper* mMapper;
    VNDataTypePrmCapabilities mCapabilities;
    ScalingAndDataTypeRegInfo mRegInfo;
};
