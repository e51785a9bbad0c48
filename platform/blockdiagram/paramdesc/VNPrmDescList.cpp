/*
 * Appending does the real work here: the pointer is stored, its position becomes its ID, and the
 * descriptor's own answers decide which sub-lists also hold it. Because ID and position agree,
 * lookup by ID is a bounds-checked index and not a search.
 */
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"

VNPrmDescList::Extra::~Extra() = default;

VNPrmDescList::VNPrmDescList() = default;

VNPrmDescList::~VNPrmDescList() = default;

int VNPrmDescList::getNumPrmDescs() const
{
    return static_cast<int>(mDescs.size());
}

VNPrmDesc* const* VNPrmDescList::getPrmDescs() const
{
    return mDescs.empty() ? nullptr : mDescs.data();
}

VNPrmDesc* const* VNPrmDescList::getPrmDescArray() const
{
    return getPrmDescs();
}

void VNPrmDescList::unnamed05() {}

void VNPrmDescList::unnamed06() {}

void VNPrmDescList::addPrmDesc(VNPrmDesc* desc)
{
    mDescs.push_back(desc);
    // The push comes first, so size minus one is the new position: the fourth descriptor gets ID
    // 3. The pointer must not be null.
    desc->setID(static_cast<int>(mDescs.size()) - 1);
    if (desc->unnamed17()) {
        mSecond.push_back(desc);
    }
    if (desc->isa(51)) {
        mThird.push_back(desc);
    }
}

void VNPrmDescList::addPrmDesc(VNSampleTimePrmDesc* desc, bool isSampleTime)
{
    addPrmDesc(static_cast<VNPrmDesc*>(desc));
    if (isSampleTime) {
        // Stored as void*, so getSampleTimePrmDesc may cast back only because a
        // VNSampleTimePrmDesc* went in.
        mFurther.push_back(desc);
    }
}

void VNPrmDescList::addCrossValidationRule(const std::shared_ptr<CrossValidationRule>& rule)
{
    if (rule == nullptr) {
        return;
    }
    std::shared_ptr<CrossValidationRule> copy = rule;
    copy->registerRule(copy, mRules);
}

VNPrmDesc* VNPrmDescList::getPrmDesc(int id) const noexcept
{
    // With three descriptors, ID 2 finds the last one, while 3 and -1 give null.
    return id >= 0 && static_cast<std::size_t>(id) < mDescs.size() ? mDescs[static_cast<std::size_t>(id)] : nullptr;
}

VNSampleTimePrmDesc* VNPrmDescList::getSampleTimePrmDesc() const noexcept
{
    // If several descriptors were added with the flag set, the first one wins.
    return mFurther.empty() ? nullptr : static_cast<VNSampleTimePrmDesc*>(mFurther.front());
}
