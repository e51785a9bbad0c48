/*
 * Derives an enumeration descriptor from a sample-time descriptor, whose group, feature and
 * category are read once during construction; no reference to it is kept. One constant table of
 * choices serves every descriptor and the static accessor.
 */
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"

namespace {

constexpr EnumStrValue kRows[] = {
    {"triggered", VNSampleTimeTypePrmDesc::TRIGGERED},
    {"periodic", VNSampleTimeTypePrmDesc::PERIODIC},
    {"inherited", VNSampleTimeTypePrmDesc::INHERITED},
};
// The count is written by hand and has to match kRows, so a fourth row needs a 4 here.
constexpr EnumStrs kChoices{3, kRows};

} // namespace

// The default text repeats a string from kRows; renaming that row means changing it here too.
VNSampleTimeTypePrmDesc::VNSampleTimeTypePrmDesc(const VNSampleTimePrmDesc& sampleTime, const char* name,
                                                 const char* alias)
    : VNPrmDesc(name, alias, sampleTime.getGroupId(), sampleTime.getGroupStr(), vnsvStringOrID(), VNPrmAttribs(),
                "inherited", sampleTime.getFeature(), sampleTime.getCategory())
{
    setPrmType(VN_PRM_ENUM_STRS);
}

VNPrmDesc* VNSampleTimeTypePrmDesc::clone() const
{
    return new VNSampleTimeTypePrmDesc(*this);
}

const EnumStrs* VNSampleTimeTypePrmDesc::getEnumStrValues(const void*) const
{
    return &kChoices;
}

VNSampleTimeTypePrmDesc* VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(const VNSampleTimePrmDesc* sampleTime,
                                                                          const char* name, const char* alias)
{
    // A null sample-time descriptor gives null back, so check the result before passing it to
    // VNPrmDescList::addPrmDesc, which dereferences its argument.
    return sampleTime == nullptr ? nullptr : new VNSampleTimeTypePrmDesc(*sampleTime, name, alias);
}

const EnumStrs& VNSampleTimeTypePrmDesc::choices() noexcept
{
    return kChoices;
}
