#pragma once
// A small port-grouped block for tests: the default grouping, or groups a test fills through a
// callback when the block rebuilds them.

#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "platform/testing/CapturedOutput.hpp"

#include <functional>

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

using PrintCapture = vntest::CapturedOutput;

} // namespace fctest
