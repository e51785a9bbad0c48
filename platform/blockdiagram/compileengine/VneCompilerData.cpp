#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"

#include <stdexcept>

namespace {

template <class T>
const T& entry(const std::vector<T>& v, int i) noexcept
{
    static const T none{};
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : none;
}

template <class T>
T& writable(std::vector<T>& v, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= v.size()) {
        throw std::out_of_range("no such port in the compiler data");
    }
    return v[static_cast<std::size_t>(i)];
}

const VneCompilerData* dataOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : VNCompBlockPlatformInfo::getCompCompilerData(block);
}

// A destination entry names its source side; one made without it leaves the block's own port.
VneActDst withSource(VneActDst dst, VNBlock* block, int outPort) noexcept
{
    if (dst.getSrcBlock() == nullptr) {
        dst.setSource(block, outPort, dst.getSrcSelector());
    }
    return dst;
}

} // namespace

VneCompilerData::VneCompilerData(VNBlock* block, int numInputs, int numOutputs)
    : mBlock(block),
      mSrcs(static_cast<std::size_t>(numInputs)),
      mDsts(static_cast<std::size_t>(numOutputs)),
      mActSrcs(static_cast<std::size_t>(numInputs)),
      mActDsts(static_cast<std::size_t>(numOutputs)),
      mBoundedSrcs(static_cast<std::size_t>(numInputs)),
      mBoundedDsts(static_cast<std::size_t>(numOutputs))
{
}

VneBlockPort VneCompilerData::getSrc(int inPort) const noexcept
{
    return entry(mSrcs, inPort);
}

const std::vector<VneBlockPort>& VneCompilerData::getDsts(int outPort) const noexcept
{
    return entry(mDsts, outPort);
}

const VneActSrcs& VneCompilerData::getActSrcs(int inPort) const noexcept
{
    return entry(mActSrcs, inPort);
}

const VneActDsts& VneCompilerData::getActDsts(int outPort) const noexcept
{
    return entry(mActDsts, outPort);
}

const VneActSrcs& VneCompilerData::getBoundedSrcs(int inPort) const noexcept
{
    return entry(mBoundedSrcs, inPort);
}

const VneActDsts& VneCompilerData::getBoundedDsts(int outPort) const noexcept
{
    return entry(mBoundedDsts, outPort);
}

void VneCompilerData::setSrc(int inPort, VNBlock* block, int outPort)
{
    writable(mSrcs, inPort) = VneBlockPort{block, outPort};
}

void VneCompilerData::addDst(int outPort, VNBlock* block, int inPort)
{
    writable(mDsts, outPort).push_back(VneBlockPort{block, inPort});
}

void VneCompilerData::addActSrc(int inPort, const VneActSrc& src)
{
    writable(mActSrcs, inPort).push_back(src);
}

void VneCompilerData::addActDst(int outPort, const VneActDst& dst)
{
    writable(mActDsts, outPort).push_back(withSource(dst, mBlock, outPort));
}

void VneCompilerData::addBoundedSrc(int inPort, const VneActSrc& src)
{
    writable(mBoundedSrcs, inPort).push_back(src);
}

void VneCompilerData::addBoundedDst(int outPort, const VneActDst& dst)
{
    writable(mBoundedDsts, outPort).push_back(withSource(dst, mBlock, outPort));
}

const VneActSrcs* vneGetActSrcs(const VNBlock* block, int inPort)
{
    const VneCompilerData* d = dataOf(block);
    return d == nullptr || inPort < 0 || inPort >= d->getNumInputs() ? nullptr : &d->getActSrcs(inPort);
}

const VneActSrcs* vneGetBoundedSrcs(const VNBlock* block, int inPort)
{
    const VneCompilerData* d = dataOf(block);
    return d == nullptr || inPort < 0 || inPort >= d->getNumInputs() ? nullptr : &d->getBoundedSrcs(inPort);
}

const VneActDsts* vneGetActDsts(const VNBlock* block, int outPort)
{
    const VneCompilerData* d = dataOf(block);
    return d == nullptr || outPort < 0 || outPort >= d->getNumOutputs() ? nullptr : &d->getActDsts(outPort);
}

const VneActDsts* vneGetBoundedDsts(const VNBlock* block, int outPort)
{
    const VneCompilerData* d = dataOf(block);
    return d == nullptr || outPort < 0 || outPort >= d->getNumOutputs() ? nullptr : &d->getBoundedDsts(outPort);
}

VneActDstsConstIterator vneGetActDstsIter(const VNBlock* block, int outPort)
{
    return VneActDstsConstIterator(vneGetActDsts(block, outPort));
}

bool doRegionsWithinSameOutputPortHaveOverlap(const VNBlock* block, int port, int, int start, int width,
                                              const VNBlock* block2, int port2, int, int start2, int width2) noexcept
{
    if (block != block2 || port != port2 || width <= 0 || width2 <= 0) {
        return false;
    }
    return start < start2 + width2 && start2 < start + width;
}

int VneActSrcAttributes::getSourceWidth(const VNBlock* block, int port, int, int) noexcept
{
    if (block == nullptr || port < 0 || port >= block->getGrNumOutputPorts()) {
        return 0;
    }
    return block->getCompOutputPortWidth(port);
}
