#pragma once
// Reopens the ports of a block whose compiled values a store changed, when a propagated list has been
// handed to the block: every port with the attribute-changed mark gets its direction's state reset
// (and the block is queued); the mark is cleared. Does nothing without a queue.

#include "buildinfo/vn_export.hpp"
#include "propagation/TypesProp.hpp"

class VNBlock;

namespace vn_propagation {

class VN_EXPORT PropMgr::ResetBlockTypesPropStates {
public:
    ResetBlockTypesPropStates(VNBlock* block, BlocksQ* queue, PropMgr& run) noexcept
        : mBlock(block), mQueue(queue), mRun(run)
    {
    }
    ~ResetBlockTypesPropStates();
    ResetBlockTypesPropStates(const ResetBlockTypesPropStates&) = delete;
    ResetBlockTypesPropStates& operator=(const ResetBlockTypesPropStates&) = delete;

private:
    VNBlock* mBlock;
    BlocksQ* mQueue;
    PropMgr& mRun;
};

} // namespace vn_propagation
