#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"

namespace {
constexpr std::uint64_t kOutputAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
} // namespace

VNUnifiedDataTypePrmDesc::VNUnifiedDataTypePrmDesc(const DataTypeCompatMapper* mapper,
                                                   const VNDataTypePrmCapabilities& capabilities,
                                                   const vnsvStringOrID& prompt, const char* name, const char* alias,
                                                   VnFeature* feature, int groupId, const char* groupKey)
    : VNStringPrmDesc(name, alias, groupId, groupKey, prompt, kOutputAttribs, nullptr, feature,
                      PARAM_CATEGORY_BLOCK_DIALOG),
      mMapper(mapper),
      mCapabilities(capabilities)
{
}

VNPrmDesc* VNUnifiedDataTypePrmDesc::clone() const
{
    return new VNUnifiedDataTypePrmDesc(*this);
}

VNUnifiedDataTypePrmDesc* VNUnifiedDataTypePrmDesc::CreateOutputUnifiedDataType(
    const DataTypeCompatMapper* mapper, const VNDataTypePrmCapabilities& capabilities, const vnsvStringOrID& prompt,
    const char* name, const char* alias, VnFeature* feature, int groupId, const char* groupKey)
{
    return new VNUnifiedDataTypePrmDesc(mapper, capabilities, prompt, name, alias, feature, groupId, groupKey);
}
