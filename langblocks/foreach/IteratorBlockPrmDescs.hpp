#pragma once
// What the For and While Iterator blocks' parameter lists share: the kinds of descriptor they are
// made of, the states table both use, and the dialog information they give a new block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <cstdint>
#include <memory>

class VNBlock;

namespace iterblock {

inline constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// The attribute words the lists pass (their meaning is the parameter library's).
inline constexpr std::uint64_t kSetting = 0x1 | 0x4 | 0x10 | 0x4000000 | 0x100000000 | 0x200000000;
inline constexpr std::uint64_t kSettingWithCallback = kSetting | 0x1000000000;

template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

VN_EXPORT std::shared_ptr<VNPrmDesc> enumeration(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                                 std::uint64_t attribs, const EnumMsgIds* table);
// An on/off setting served by the block descriptor bridge.
VN_EXPORT std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, std::uint64_t attribs);
// Writes an enumeration's default as the text its choice table stores for the value.
VN_EXPORT void writeChoice(VNBlock* block, int index, const EnumMsgIds& table, int value);

// "held" 0, "reset" 1: what the states do between iterations.
VN_EXPORT const EnumMsgIds& InitStates_EnumStr();
// The built-in data type identifiers the iteration output may take: int32 6, int16 4, int8 2,
// double 0 (the For Each subsystem's table).
VN_EXPORT const EnumMsgIds& OutportDataType_EnumStr();

} // namespace iterblock

class VN_EXPORT IteratorBlockPrmDescs : public VNPrmDescList {
protected:
    // The kind's description and help key, the descriptors and their count; then new dynamic dialog
    // information for the kind's parameters (none: the block warns that memory ran out).
    void registerDialog(VNBlock* block, const vnsvStringOrID& description, const char* helpKey, int numParams);
};
