#pragma once
// The active sources of an input port: the regions of source output ports (block, output port,
// first element there, element count) that feed the input, in element order. Each also says where
// in the input the region lands.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/VnePortRegion.hpp"

#include <vector>

class VN_EXPORT VneActSrc : public VnePortRegion {
public:
    VneActSrc() = default;
    VneActSrc(VNBlock* srcBlock, int srcPort, int srcStart, int width, int dstStart, int srcPortWidth,
              bool busSelection = false)
        : VnePortRegion(srcBlock, srcPort, srcStart, width),
          mDstStart(dstStart),
          mSrcPortWidth(srcPortWidth),
          mBusSelection(busSelection)
    {
    }

    int getDstStart() const noexcept { return mDstStart; }
    // True when the region is the whole source port.
    bool doesRegionMapFullyToPort() const noexcept { return getStart() == 0 && getWidth() == mSrcPortWidth; }
    bool hasBusSelection() const noexcept { return mBusSelection; }
    // The third attribute a bounded-source entry reports (the engine's; carried, not interpreted).
    int getThirdAttribute() const noexcept { return mThirdAttribute; }
    void setThirdAttribute(int value) noexcept { mThirdAttribute = value; }

private:
    int mDstStart = 0;
    int mSrcPortWidth = 0;
    bool mBusSelection = false;
    int mThirdAttribute = 0;
};

using VneActSrcs = std::vector<VneActSrc>;
