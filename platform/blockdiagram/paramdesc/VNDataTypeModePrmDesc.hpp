#pragma once
// The descriptor of an output data-type mode: a choice of a plain-text table (type code 11) kept as
// the block's stored integer.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

class DataTypeCompatMapper;

class VN_EXPORT VNDataTypeModePrmDesc : public VNPrmDesc {
public:
    VNDataTypeModePrmDesc(const DataTypeCompatMapper* mapper, const EnumStrs* table, const vnsvStringOrID& prompt,
                          const char* name, const char* alias);
    VNPrmDesc* clone() const override;
    const EnumStrs* getEnumStrValues(const void* object) const override;
    // The chosen row's text.
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;

    // A new descriptor of the block kind's output data-type mode (the caller owns it).
    static VNDataTypeModePrmDesc* CreateOutputDataTypeMode(const DataTypeCompatMapper* mapper, const EnumStrs* table,
                                                           const vnsvStringOrID& prompt, const char* name,
                                                           const char* alias);

    // The same, for a block kind whose output data type is given as a data-type mode.
    static VNDataTypeModePrmDesc* CreateOutputDataTypeAsDataTypeMode(const DataTypeCompatMapper* mapper,
                                                                     const EnumStrs* table,
                                                                     const vnsvStringOrID& prompt, const char* name,
                                                                     const char* alias)
    {
        return CreateOutputDataTypeMode(mapper, table, prompt, name, alias);
    }

    const DataTypeCompatMapper* getMapper() const noexcept { return mMapper; }

protected:
    VNDataTypeModePrmDesc(const VNDataTypeModePrmDesc& other) = default;

private:
    const DataTypeCompatMapper* mMapper;
    const EnumStrs* mTable;
};
