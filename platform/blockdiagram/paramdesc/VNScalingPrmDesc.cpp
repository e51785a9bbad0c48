/*
 * Builds a text descriptor in a fixed dialog group, with no alias, default or feature, and
 * attaches a data-type mapper to it.
 */
#include "platform/blockdiagram/paramdesc/VNScalingPrmDesc.hpp"

namespace {
constexpr std::uint64_t kOutputAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
}

// The mapper is kept as a plain pointer and not deleted here, so it must outlive the descriptor
// and its clones, which share it.
VNScalingPrmDesc::VNScalingPrmDesc(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt, const char* name)
    : VNStringPrmDesc(name, nullptr, 1, "Vantric:dialog:SignalAttributes", prompt, kOutputAttribs, nullptr, nullptr,
                      PARAM_CATEGORY_BLOCK_DIALOG),
      mMapper(mapper)
{
}

VNPrmDesc* VNScalingPrmDesc::clone() const
{
    return new VNScalingPrmDesc(*this);
}

VNScalingPrmDesc* VNScalingPrmDesc::CreateOutputScaling(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt,
                                                        const char* name)
{
    return new VNScalingPrmDesc(mapper, prompt, name);
}
