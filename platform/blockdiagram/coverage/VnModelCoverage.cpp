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

bool VnModelCoverage::isBlockInstrumented(double handle) const noexcept
{
    auto it = mInstrumented.find(handle);
    return it != mInstrumented.end() && it->second;
}

void VnModelCoverage::setBlockInstrumented(double handle, bool on)
{
    mInstrumented[handle] = on;
}

VnModelCoverage::Decision& VnModelCoverage::createDecision(double handle, int numOutcomes)
{
    Decision& d = mDecisionList[handle].emplace_back();
    d.numOutcomes = numOutcomes;
    return d;
}

VnModelCoverage::Saturation& VnModelCoverage::createSaturation(double handle, int kind, int numOutcomes)
{
    Saturation& d = mSaturationList[handle].emplace_back();
    d.kind = kind;
    d.numOutcomes = numOutcomes;
    return d;
}

const std::vector<VnModelCoverage::Decision>* VnModelCoverage::findDecisions(double handle) const noexcept
{
    auto it = mDecisionList.find(handle);
    return it == mDecisionList.end() ? nullptr : &it->second;
}

const std::vector<VnModelCoverage::Saturation>* VnModelCoverage::findSaturations(double handle) const noexcept
{
    auto it = mSaturationList.find(handle);
    return it == mSaturationList.end() ? nullptr : &it->second;
}

VnModelCoverage::Recorder& VnModelCoverage::makeSingleRecorder(double handle)
{
    return mSingleRecorders[handle];
}

std::vector<VnModelCoverage::Recorder>& VnModelCoverage::makeRecorderList(double handle, std::size_t count)
{
    std::vector<Recorder>& list = mRecorderLists[handle];
    list.resize(count);
    return list;
}

VnModelCoverage::Recorder* VnModelCoverage::findSingleRecorder(double handle) noexcept
{
    const auto it = mSingleRecorders.find(handle);
    return it == mSingleRecorders.end() ? nullptr : &it->second;
}

std::vector<VnModelCoverage::Recorder>* VnModelCoverage::findRecorderList(double handle) noexcept
{
    const auto it = mRecorderLists.find(handle);
    return it == mRecorderLists.end() ? nullptr : &it->second;
}
