/*
 * Describes an on/off parameter that is read from the bridge as a boolean and shown as text. Only
 * reading is specialised: setting an array value still takes the base path, which hands text to
 * the bridge.
 */
#include "platform/blockdiagram/paramdesc/VNLockScalePrmDesc.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"

namespace {
// ORs to 0x300000015, which includes 0x1 and 0x4, so the parameter counts as both evaluated and
// tunable.
constexpr std::uint64_t kOutputAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
}

VNLockScalePrmDesc::VNLockScalePrmDesc(const vnsvStringOrID& prompt, VnFeature* feature, int groupId,
                                       const char* groupKey)
    : VNPrmDesc("LockScale", nullptr, groupId, groupKey, prompt, kOutputAttribs, "off", feature,
                PARAM_CATEGORY_BLOCK_DIALOG)
{
    // The base constructor leaves the type code at 0, so without this isa(VN_PRM_BOOLEAN) would be
    // false.
    setPrmType(VN_PRM_BOOLEAN);
}

VNPrmDesc* VNLockScalePrmDesc::clone() const
{
    return new VNLockScalePrmDesc(*this);
}

std::u16string VNLockScalePrmDesc::getValueInStr(VNSVKRObjectBase* object, int index) const
{
    return convertBooleanToUString(effectiveBridge()->boolGetValue(this, object, index), false);
}

VNLockScalePrmDesc* VNLockScalePrmDesc::CreateOutputLockScale(const vnsvStringOrID& prompt, VnFeature* feature,
                                                              int groupId, const char* groupKey)
{
    return new VNLockScalePrmDesc(prompt, feature, groupId, groupKey);
}
