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

namespace {
std::string trimmedText(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}
} // namespace

bool VNUnifiedDataTypePrmDesc::isExplicitBusType(const std::u16string& text)
{
    const auto begin = text.find_first_not_of(u" \t");
    return begin != std::u16string::npos && text.compare(begin, 4, u"Bus:") == 0;
}

int VNUnifiedDataTypePrmDesc::getBuiltinTypeAsDataTypeId(const std::string& text)
{
    static const char* const names[] = {"double", "single", "int8", "uint8", "int16", "uint16", "int32", "uint32",
                                        "boolean"};
    const std::string name = trimmedText(text);
    for (int id = 0; id < 9; ++id) {
        if (name == names[id]) {
            return id;
        }
    }
    return -1;
}
