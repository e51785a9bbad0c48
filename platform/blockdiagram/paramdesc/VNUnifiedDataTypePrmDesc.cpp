/*
 * Turns the text of a data-type parameter into a data type id or an inherit rule for a given
 * block. Both getRegisteredInheritRule and process read the text afresh from the block under the
 * descriptor's own id, so no result is cached here. process tries inherit texts first, then the
 * built-in names, then the block's type table, and throws when none of them matches.
 */
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"

#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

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

// The copy shares the mapper pointer but has its own capabilities and registration info; the
// descriptors listed in that info are still the same objects.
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
    // Without this return, substr would get npos as its start and throw for a blank text.
    if (begin == std::string::npos) {
        return {};
    }
    // For "  int8 " the first kept index is 2 and the last 5, so the length is 5 - 2 + 1 = 4.
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}
} // namespace

bool VNUnifiedDataTypePrmDesc::isExplicitBusType(const std::u16string& text)
{
    // Only leading blanks are skipped and case counts: "  Bus: A" is a bus type, "bus: A" is not.
    // A text shorter than four characters simply compares unequal.
    const auto begin = text.find_first_not_of(u" \t");
    return begin != std::u16string::npos && text.compare(begin, 4, u"Bus:") == 0;
}

int VNUnifiedDataTypePrmDesc::getBuiltinTypeAsDataTypeId(const std::string& text)
{
    // The position in this array is the returned id, so the order must stay: " int16 " gives 4.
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

namespace {
std::string parameterText(const VNBlock* block, int id)
{
    // A null block and a null value both end as an empty string, so callers test for one case
    // only.
    const char* text = block == nullptr ? nullptr : block->getGrParamValue(id, false);
    return text == nullptr ? std::string() : trimmedText(text);
}
} // namespace

int VNUnifiedDataTypePrmDesc::getRegisteredInheritRule(const VNBlock* block) const
{
    const std::string text = parameterText(block, getID());
    // An empty text also returns 0 here, while process resolves it to -1.
    if (text.rfind("Inherit", 0) != 0) {
        return 0;
    }
    if (text.find("internal rule") != std::string::npos) {
        return kInheritInternalRule;
    }
    if (text.find("back propagation") != std::string::npos) {
        return kInheritBackPropagation;
    }
    return -1;
}

void VNUnifiedDataTypePrmDesc::process(VNBlock* block, int* dataTypeId, const void*, bool, bool, int,
                                       const void*) const
{
    if (block == nullptr || dataTypeId == nullptr) {
        return;
    }
    const std::string text = parameterText(block, getID());
    if (text.empty() || text.rfind("Inherit", 0) == 0) {
        *dataTypeId = -1;
        return;
    }
    const int builtin = getBuiltinTypeAsDataTypeId(text);
    if (builtin >= 0) {
        *dataTypeId = builtin;
        return;
    }
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    const int id = table == nullptr ? -1 : table->getDataTypeId(text);
    // A missing table is handled like an unknown name; *dataTypeId has not been written when the
    // exception leaves.
    if (id < 0) {
        block->CreateDiagnosticAndThrow(Vantric::DataType::UnknownDataTypeName(block->getFullPath(), text), "");
    }
    *dataTypeId = id;
}
