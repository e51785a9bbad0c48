#include "langblocks/mdlref/vnModelBlockPorts.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"

vnModelBlockPorts::~vnModelBlockPorts() = default;

int vnModelBlockPorts::getNumInputPorts() const
{
    return mBlock == nullptr ? 0 : mBlock->getGrNumInputPorts();
}

int vnModelBlockPorts::getNumOutputPorts() const
{
    return mBlock == nullptr ? 0 : mBlock->getGrNumOutputPorts();
}

void vnModelBlockPorts::setPortSampleTimeColors(const std::vector<int>& inportIndices,
                                                const std::vector<int>& outportIndices)
{
    VnBlockPortBasedColorInfo* colors = mBlock == nullptr ? nullptr : mBlock->getPortBasedColorInfo();
    if (colors != nullptr) {
        colors->resetSampleTimeColors(inportIndices, outportIndices);
    }
}
