#include "platform/blockdiagram/paramdesc/VNDataTypeModePrmDesc.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {
constexpr std::uint64_t kOutputAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
}

VNDataTypeModePrmDesc::VNDataTypeModePrmDesc(const DataTypeCompatMapper* mapper, const EnumStrs* table,
                                             const vnsvStringOrID& prompt, const char* name, const char* alias)
    : VNPrmDesc(name, alias, 1, "Vantric:dialog:SignalAttributes", prompt, kOutputAttribs, nullptr, nullptr,
                PARAM_CATEGORY_BLOCK_DIALOG),
      mMapper(mapper),
      mTable(table)
{
    setPrmType(VN_PRM_ENUM_STRS);
}

VNPrmDesc* VNDataTypeModePrmDesc::clone() const
{
    return new VNDataTypeModePrmDesc(*this);
}

const EnumStrs* VNDataTypeModePrmDesc::getEnumStrValues(const void*) const
{
    return mTable;
}

std::u16string VNDataTypeModePrmDesc::getValueInStr(VNSVKRObjectBase* object, int index) const
{
    const char* text = utEnumStrs_EnumValue_to_string(mTable, effectiveBridge()->intGetValue(this, object, index));
    return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
}

VNDataTypeModePrmDesc* VNDataTypeModePrmDesc::CreateOutputDataTypeMode(const DataTypeCompatMapper* mapper,
                                                                       const EnumStrs* table,
                                                                       const vnsvStringOrID& prompt, const char* name,
                                                                       const char* alias)
{
    return new VNDataTypeModePrmDesc(mapper, table, prompt, name, alias);
}
