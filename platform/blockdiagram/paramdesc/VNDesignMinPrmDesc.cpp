#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"

namespace {
// Evaluated, tunable, shown in the dialog, saved and compared: the output descriptors' set.
constexpr std::uint64_t kDesignRangeAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
} // namespace

VNDesignMinPrmDesc::VNDesignMinPrmDesc(const vnsvStringOrID& prompt, const char* name, int groupId,
                                       const char* groupKey, VnFeature* feature)
    : VNNumericExprPrmDesc(name, nullptr, groupId, groupKey, prompt, kDesignRangeAttribs, "[]", feature,
                           PARAM_CATEGORY_BLOCK_DIALOG)
{
}

VNPrmDesc* VNDesignMinPrmDesc::clone() const
{
    return new VNDesignMinPrmDesc(*this);
}

VNDesignMinPrmDesc* VNDesignMinPrmDesc::CreateOutputDesignMin(const vnsvStringOrID& prompt, const char* name,
                                                              int groupId, const char* groupKey, VnFeature* feature)
{
    return new VNDesignMinPrmDesc(prompt, name, groupId, groupKey, feature);
}

VNDesignMaxPrmDesc::VNDesignMaxPrmDesc(const vnsvStringOrID& prompt, const char* name, VnFeature* feature,
                                       int groupId, const char* groupKey)
    : VNNumericExprPrmDesc(name, nullptr, groupId, groupKey, prompt, kDesignRangeAttribs, "[]", feature,
                           PARAM_CATEGORY_BLOCK_DIALOG)
{
}

VNPrmDesc* VNDesignMaxPrmDesc::clone() const
{
    return new VNDesignMaxPrmDesc(*this);
}

VNDesignMaxPrmDesc* VNDesignMaxPrmDesc::CreatOutputDesignMax(const vnsvStringOrID& prompt, const char* name,
                                                             VnFeature* feature, int groupId, const char* groupKey)
{
    return new VNDesignMaxPrmDesc(prompt, name, feature, groupId, groupKey);
}
