#include "langblocks/virtual_blks/FromBlk.hpp"

FromBlk::FromBlk(VnBlockContext* context) : VNBlock(FROM_BLOCK, context) {}

// A copy reads from no Goto block until the engine resolves its tag again.
FromBlk::FromBlk(const FromBlk* other) : VNBlock(*other) {}

FromBlk::~FromBlk() = default;

VNBlock* FromBlk::Clone() const
{
    return new FromBlk(this);
}
