#pragma once
// The active destinations of an output port: the input-port regions (block, input port, first
// element there, element count) the output feeds, in the engine's order, and the iterator that walks
// them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/VnePortRegion.hpp"

#include <cstddef>
#include <vector>

class VN_EXPORT VneActDst : public VnePortRegion {
public:
    VneActDst() = default;
    VneActDst(VNBlock* dstBlock, int dstPort, int dstStart, int width, int srcStart)
        : VnePortRegion(dstBlock, dstPort, dstStart, width), mSrcStart(srcStart)
    {
    }
    // Where in the output the region starts.
    int getSrcStart() const noexcept { return mSrcStart; }

    // The source side of the entry: the output port it leaves (the block's own unless set) and the
    // selector of the source region it belongs to (-1: none).
    VNBlock* getSrcBlock() const noexcept { return mSrcBlock; }
    int getSrcPort() const noexcept { return mSrcPort; }
    int getSrcSelector() const noexcept { return mSrcSelector; }
    void setSource(VNBlock* block, int port, int selector) noexcept
    {
        mSrcBlock = block;
        mSrcPort = port;
        mSrcSelector = selector;
    }

    // The region's signal goes on to more than one destination (the engine's mark).
    bool getIsMultipleDsts() const noexcept { return mMultipleDsts; }
    void setIsMultipleDsts(bool value) noexcept { mMultipleDsts = value; }

private:
    int mSrcStart = 0;
    VNBlock* mSrcBlock = nullptr;
    int mSrcPort = -1;
    int mSrcSelector = -1;
    bool mMultipleDsts = false;
};

using VneActDsts = std::vector<VneActDst>;

// Walks a destination list: while (it) { use *it or it->...; ++it; }, or a range-for over it.
class VN_EXPORT VneActDstsConstIterator {
public:
    VneActDstsConstIterator() = default;
    explicit VneActDstsConstIterator(const VneActDsts* dsts) : mDsts(dsts) {}

    explicit operator bool() const noexcept { return mDsts != nullptr && mIndex < mDsts->size(); }
    const VneActDst& operator*() const { return (*mDsts)[mIndex]; }
    const VneActDst* operator->() const { return &(*mDsts)[mIndex]; }
    VneActDstsConstIterator& operator++() noexcept
    {
        ++mIndex;
        return *this;
    }
    std::size_t size() const noexcept { return mDsts == nullptr ? 0 : mDsts->size(); }

    const VneActDst* begin() const noexcept { return mDsts == nullptr ? nullptr : mDsts->data() + mIndex; }
    const VneActDst* end() const noexcept { return mDsts == nullptr ? nullptr : mDsts->data() + mDsts->size(); }

private:
    const VneActDsts* mDsts = nullptr;
    std::size_t mIndex = 0;
};
