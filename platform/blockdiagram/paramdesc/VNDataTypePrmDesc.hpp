#pragma once
// The descriptor of an output data-type parameter (its value is the data type's text).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

class DataTypeCompatMapper;

class VN_EXPORT VNDataTypePrmDesc : public VNStringPrmDesc {
public:
    VNDataTypePrmDesc(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt, const char* name, int groupId,
                      const char* groupKey);
    VNPrmDesc* clone() const override;

    // A new descriptor of the block kind's output data type (the caller owns it).
    static VNDataTypePrmDesc* CreateOutputDataType(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt,
                                                   const char* name, int groupId, const char* groupKey);

    const DataTypeCompatMapper* getMapper() const noexcept { return mMapper; }

protected:
    VNDataTypePrmDesc(const VNDataTypePrmDesc& other) = default;

private:
    const DataTypeCompatMapper* mMapper;
};
