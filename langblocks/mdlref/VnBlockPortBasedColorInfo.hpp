#pragma once
// The per-port sample-time colours of one model block: a model block can run several rates at once,
// so the editor colours each port with the colour of that port's rate. Every colour held is an
// entry of the editor's colour cache (or a standard colour) and is given back to the cache when the
// object replaces or drops it.

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;
struct Color_tag;

class VN_EXPORT VnBlockPortBasedColorInfo {
public:
    explicit VnBlockPortBasedColorInfo(const VNBlock* block) noexcept : mBlock(block) {}
    ~VnBlockPortBasedColorInfo();
    VnBlockPortBasedColorInfo(const VnBlockPortBasedColorInfo&) = delete;
    VnBlockPortBasedColorInfo& operator=(const VnBlockPortBasedColorInfo&) = delete;

    static void releaseColor(const Color_tag* color) noexcept;
    static const Color_tag* copyColor(const Color_tag* color);
    static const Color_tag* getColorFromInt(int index) noexcept;
    void makeSafeToDestroyColorsExternally() noexcept {}

    // Takes the other object's colours anew from the cache, giving back the ones held.
    void resetSampleTimeColors(const VnBlockPortBasedColorInfo& other);
    // Sets the colours from standard colour indices, giving back the ones held.
    void resetSampleTimeColors(const std::vector<int>& inportIndices, const std::vector<int>& outportIndices);
    // Gives back every colour and leaves both lists empty.
    void resetSampleTimeColors();

    // The colour to draw port i in: the port's colour while the block shows sample-time colours and
    // the port has one, else the block's own foreground colour.
    const Color_tag* getInportForegroundColorPtr(int i) const;
    const Color_tag* getOutportForegroundColorPtr(int i) const;
    // What the block's graph answers for the colour.
    const Color_tag* addColorToGraph(const Color_tag* color) const;

    const std::vector<const Color_tag*>& getInportColors() const noexcept { return mInportColors; }
    const std::vector<const Color_tag*>& getOutportColors() const noexcept { return mOutportColors; }

private:
    const Color_tag* portColor(const std::vector<const Color_tag*>& colors, int i) const;

    const VNBlock* mBlock;
    std::vector<const Color_tag*> mInportColors;
    std::vector<const Color_tag*> mOutportColors;
};
