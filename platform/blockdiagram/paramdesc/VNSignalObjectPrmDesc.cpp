/*
 * Describes a parameter whose value is an array object held by the block, so its text form is
 * empty and the object is reached through the installed accessor. Copying between blocks asks the
 * accessor for the source's object and hands the target a duplicate.
 */
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace {
// Unlike the text and on/off signal families, this set leaves out 0x1 and 0x4.
constexpr std::uint64_t kAttribs = 0x10 | 0x100000000 | 0x200000000;
}

VNSignalObjectPrmHelper::~VNSignalObjectPrmHelper() = default;

VNSignalObjectPrmDescBase::VNSignalObjectPrmDescBase(const char* name, const char* alias, int groupId,
                                                     const char* groupStr, const vnsvStringOrID& prompt,
                                                     VnFeature* feature, ParamCategory category)
    : VNPrmDesc(name, alias, groupId, groupStr, prompt, VNPrmAttribs(kAttribs), nullptr, feature, category)
{
}

VNSignalObjectPrmDescBase::~VNSignalObjectPrmDescBase() = default;

VNPrmDesc* VNSignalObjectPrmDescBase::clone() const
{
    return new VNSignalObjectPrmDescBase(*this);
}

std::u16string VNSignalObjectPrmDescBase::getValueInStr(VNSVKRObjectBase*, int) const
{
    return {};
}

void VNSignalObjectPrmDescBase::copyEmbeddedSigObj(VNBlock* source, VNBlock* target) const
{
    // The accessor is tested for null before isAccessible is called through it.
    if (mHelper == nullptr || source == nullptr || target == nullptr || !mHelper->isAccessible()) {
        return;
    }
    const dxArray_tag* object = mHelper->isNull(source) ? nullptr : mHelper->get(source);
    // The target takes over what it is given, so passing the source's own pointer would leave two
    // blocks holding one array. A source without an object clears the target's.
    mHelper->set(target, object == nullptr ? nullptr : dxDuplicateArray(object));
}
