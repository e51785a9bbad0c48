#pragma once
// A block that overrides nothing it need not (only Clone): it answers every base default. For tests
// of the block base and of code that must see the defaults.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace vntest {

class BareBlock : public VNBlock {
public:
    explicit BareBlock(InternalBlockTypeEnum type = GROUND_BLOCK, VnBlockContext* context = nullptr)
        : VNBlock(type, context)
    {
    }
    VNBlock* Clone() const override { return new BareBlock(*this); }

protected:
    BareBlock(const BareBlock&) = default;
};

} // namespace vntest
