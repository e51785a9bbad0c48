/*
 * Describes one on/off parameter whose name, prompt, attributes and default are fixed, leaving
 * only the dialog group to the caller. The value is not held here: each read goes through the
 * effective bridge to the object.
 */
#include "platform/blockdiagram/paramdesc/VNSaturatePrmDesc.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"

namespace {
constexpr std::uint64_t kOutputAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
}

VNSaturatePrmDesc::VNSaturatePrmDesc(int groupId, const char* groupKey)
    : VNPrmDesc("SaturateOnIntegerOverflow", nullptr, groupId, groupKey,
                vnsvStringOrID("Saturate on integer overflow"), kOutputAttribs, "off", nullptr,
                PARAM_CATEGORY_BLOCK_DIALOG)
{
    setPrmType(VN_PRM_BOOLEAN);
}

VNPrmDesc* VNSaturatePrmDesc::clone() const
{
    return new VNSaturatePrmDesc(*this);
}

std::u16string VNSaturatePrmDesc::getValueInStr(VNSVKRObjectBase* object, int index) const
{
    // The bridge delivers a boolean, which is turned into text only here, so a stored true reads
    // as "on".
    return convertBooleanToUString(effectiveBridge()->boolGetValue(this, object, index), false);
}

VNSaturatePrmDesc* VNSaturatePrmDesc::CreateSaturateInvOvflow(int groupId, const char* groupKey)
{
    return new VNSaturatePrmDesc(groupId, groupKey);
}
