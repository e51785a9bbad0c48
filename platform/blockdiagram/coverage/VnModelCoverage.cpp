#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"

VnModelCoverage::~VnModelCoverage() = default;

void VnModelCoverage::declareBlock(double handle)
{
    mDeclared.push_back(handle);
}

VnModelCoverage::DecisionRecord& VnModelCoverage::getDecisionRecord(double handle)
{
    return mDecisions[handle];
}

VnModelCoverage::ConditionRecord& VnModelCoverage::getConditionRecord(double handle)
{
    return mConditions[handle];
}

const VnModelCoverage::DecisionRecord* VnModelCoverage::findDecisionRecord(double handle) const noexcept
{
    auto it = mDecisions.find(handle);
    return it == mDecisions.end() ? nullptr : &it->second;
}

const VnModelCoverage::ConditionRecord* VnModelCoverage::findConditionRecord(double handle) const noexcept
{
    auto it = mConditions.find(handle);
    return it == mConditions.end() ? nullptr : &it->second;
}
