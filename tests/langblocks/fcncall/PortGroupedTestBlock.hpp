#pragma once
// A small port-grouped block for tests: the default grouping, or groups a test fills through a
// callback when the block rebuilds them.

#include "langblocks/fcncall/PortGroupedBlock.hpp"

#include <functional>
#include <string>

namespace fctest {

class PortGroupedTestBlock final : public PortGroupedBlock {
public:
    using Filler = std::function<void(PortGroupedTestBlock&)>;

    explicit PortGroupedTestBlock(VnBlockContext* context = nullptr) : PortGroupedBlock(MODELREFERENCE_BLOCK, context) {}
    VNBlock* Clone() const override { return new PortGroupedTestBlock(*this); }

    // The default grouping, then the filler's groups.
    void resetFcnCallPortGroupInfo() override
    {
        PortGroupedBlock::resetFcnCallPortGroupInfo();
        ++resets;
        if (filler) {
            filler(*this);
        }
    }

    Filler filler;
    int resets = 0;

private:
    PortGroupedTestBlock(const PortGroupedTestBlock&) = default;
};

// Collects what vnPrintf prints while it lives.
class PrintCapture {
public:
    PrintCapture();
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
    const std::string& text() const;
};

} // namespace fctest
