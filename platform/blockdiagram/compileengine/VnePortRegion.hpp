#pragma once
// A region of a port: the block, the port index, the first element and the element count.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT VnePortRegion {
public:
    VnePortRegion() = default;
    VnePortRegion(VNBlock* block, int port, int start, int width) : mBlock(block), mPort(port), mStart(start), mWidth(width) {}

    VNBlock* getBlock() const noexcept { return mBlock; }
    int getPort() const noexcept { return mPort; }
    int getStart() const noexcept { return mStart; }
    int getWidth() const noexcept { return mWidth; }

private:
    VNBlock* mBlock = nullptr;
    int mPort = -1;
    int mStart = 0;
    int mWidth = 0;
};
