/*
 * Keeps root input and output storage per block, each in a pair of maps: the buffer and its exact
 * byte size. Both maps are written together.
 */
#include "platform/blockdiagram/blockcore/vnModel.hpp"

void vnModel::allocRootInputBuffer(const VNBlock* inport, std::size_t bytes)
{
    // Rounds up to whole doubles: 12 bytes give (12 + 7) / 8 = 2 elements. Laying a buffer out
    // again may move it, so pointers fetched earlier must be fetched anew.
    mRootInputs[inport].assign((bytes + sizeof(double) - 1) / sizeof(double), 0.0);
    mRootInputSizes[inport] = bytes;
}

void* vnModel::getRootInputBuffer(const VNBlock* inport) noexcept
{
    const auto it = mRootInputs.find(inport);
    return it == mRootInputs.end() ? nullptr : it->second.data();
}

std::size_t vnModel::getRootInputBufferSize(const VNBlock* inport) const noexcept
{
    const auto it = mRootInputSizes.find(inport);
    return it == mRootInputSizes.end() ? 0 : it->second;
}

void vnModel::allocRootOutputBuffer(const VNBlock* outport, std::size_t bytes)
{
    mRootOutputs[outport].assign((bytes + sizeof(double) - 1) / sizeof(double), 0.0);
    mRootOutputSizes[outport] = bytes;
}

void* vnModel::getRootOutputBuffer(const VNBlock* outport) noexcept
{
    const auto it = mRootOutputs.find(outport);
    return it == mRootOutputs.end() ? nullptr : it->second.data();
}

std::size_t vnModel::getRootOutputBufferSize(const VNBlock* outport) const noexcept
{
    const auto it = mRootOutputSizes.find(outport);
    return it == mRootOutputSizes.end() ? 0 : it->second;
}
