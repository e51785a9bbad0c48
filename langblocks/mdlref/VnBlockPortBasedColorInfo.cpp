#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/VNColorCache.hpp"

namespace {

void releaseAll(std::vector<const Color_tag*>& colors) noexcept
{
    for (const Color_tag*& color : colors) {
        VnBlockPortBasedColorInfo::releaseColor(color);
        color = nullptr;
    }
}

} // namespace

VnBlockPortBasedColorInfo::~VnBlockPortBasedColorInfo()
{
    releaseAll(mInportColors);
    releaseAll(mOutportColors);
}

void VnBlockPortBasedColorInfo::releaseColor(const Color_tag* color) noexcept
{
    VNColorCache::getInstance().releaseColor(color);
}

const Color_tag* VnBlockPortBasedColorInfo::copyColor(const Color_tag* color)
{
    return VNColorCache::getInstance().getColor(color);
}

const Color_tag* VnBlockPortBasedColorInfo::getColorFromInt(int index) noexcept
{
    return vnuGetStandardColor(index);
}

void VnBlockPortBasedColorInfo::resetSampleTimeColors(const VnBlockPortBasedColorInfo& other)
{
    if (&other == this) {
        return;
    }
    const auto copyList = [](std::vector<const Color_tag*>& mine, const std::vector<const Color_tag*>& theirs) {
        releaseAll(mine);
        mine.resize(theirs.size());
        for (std::size_t k = 0; k < theirs.size(); ++k) {
            mine[k] = copyColor(theirs[k]);
        }
    };
    copyList(mInportColors, other.mInportColors);
    copyList(mOutportColors, other.mOutportColors);
}

void VnBlockPortBasedColorInfo::resetSampleTimeColors(const std::vector<int>& inportIndices,
                                                      const std::vector<int>& outportIndices)
{
    const auto setList = [](std::vector<const Color_tag*>& mine, const std::vector<int>& indices) {
        releaseAll(mine);
        mine.resize(indices.size());
        for (std::size_t k = 0; k < indices.size(); ++k) {
            mine[k] = getColorFromInt(indices[k]);
        }
    };
    setList(mInportColors, inportIndices);
    setList(mOutportColors, outportIndices);
}

void VnBlockPortBasedColorInfo::resetSampleTimeColors()
{
    resetSampleTimeColors(std::vector<int>(), std::vector<int>());
}

const Color_tag* VnBlockPortBasedColorInfo::portColor(const std::vector<const Color_tag*>& colors, int i) const
{
    if (VNRootBlockPlatformInfo::IsBlockDisplayingSampleTimeColors(mBlock) &&
        static_cast<unsigned>(i) < colors.size()) {
        addColorToGraph(colors[static_cast<std::size_t>(i)]);
        return colors[static_cast<std::size_t>(i)];
    }
    return mBlock->getGrForegroundColorPtr();
}

const Color_tag* VnBlockPortBasedColorInfo::getInportForegroundColorPtr(int i) const
{
    return portColor(mInportColors, i);
}

const Color_tag* VnBlockPortBasedColorInfo::getOutportForegroundColorPtr(int i) const
{
    return portColor(mOutportColors, i);
}

const Color_tag* VnBlockPortBasedColorInfo::addColorToGraph(const Color_tag* color) const
{
    vnGraph* graph = mBlock == nullptr ? nullptr : mBlock->getGraph();
    return graph == nullptr ? color : graph->getColorFromGraph(color);
}
