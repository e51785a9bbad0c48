#include "platform/blockdiagram/paramdesc/VNDataTypePrmDesc.hpp"

namespace {
constexpr std::uint64_t kOutputAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
}

VNDataTypePrmDesc::VNDataTypePrmDesc(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt, const char* name,
                                     int groupId, const char* groupKey)
    : VNStringPrmDesc(name, nullptr, groupId, groupKey, prompt, kOutputAttribs, nullptr, nullptr,
                      PARAM_CATEGORY_BLOCK_DIALOG),
      mMapper(mapper)
{
}

VNPrmDesc* VNDataTypePrmDesc::clone() const
{
    return new VNDataTypePrmDesc(*this);
}

VNDataTypePrmDesc* VNDataTypePrmDesc::CreateOutputDataType(const DataTypeCompatMapper* mapper,
                                                           const vnsvStringOrID& prompt, const char* name, int groupId,
                                                           const char* groupKey)
{
    return new VNDataTypePrmDesc(mapper, prompt, name, groupId, groupKey);
}
