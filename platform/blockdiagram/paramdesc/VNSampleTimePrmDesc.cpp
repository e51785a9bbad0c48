/*
 * Builds a numeric-expression descriptor with a flag and option bits, then widens the caller's
 * attributes once the base is constructed.
 */
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"

VNSampleTimePrmDesc::VNSampleTimePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                         const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                                         VnFeature* feature, ParamCategory category, bool flag, std::uint32_t options)
    : VNNumericExprPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category, nullptr,
                           VNValidityAttribs()),
      mFlag(flag),
      mOptions(options)
{
    // Adds to the caller's bits and does not replace them: attributes of 0x8 end up as
    // 0x30000001D.
    for (const std::uint64_t bit : {std::uint64_t{0x100000000}, std::uint64_t{0x200000000}, std::uint64_t{0x1},
                                    std::uint64_t{0x4}, std::uint64_t{0x10}}) {
        setAttrib(bit);
    }
}

VNSampleTimePrmDesc::VNSampleTimePrmDesc(const VNSampleTimePrmDesc& other) = default;

VNSampleTimePrmDesc::~VNSampleTimePrmDesc() = default;

VNPrmDesc* VNSampleTimePrmDesc::clone() const
{
    // The defaulted copy constructor carries over the word and the text as well as the flag and
    // options.
    return new VNSampleTimePrmDesc(*this);
}
