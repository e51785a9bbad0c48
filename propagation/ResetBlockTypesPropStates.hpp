#pragma once
// Reopens the ports of a block whose compiled values a store changed, when a propagated list has been
// handed to the block: every port with the attribute-changed mark gets its direction's state reset
// (and the block is queued); the mark is cleared. Does nothing without a queue.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation {

class VN_EXPORT PropMgr::ResetBlockTypesPropStates {
public:
    ResetBlockTypesPropStates(VNBlock* block, BlocksQ* queue, PropMgr& run) noexcept
        : mBlock(block), mQueue(queue), mRun(run)
    {
    }
    ~ResetBlockTypesPropStates()
    {
        if (mQueue == nullptr || mBlock == nullptr) {
            return;
        }
        // Most stores change no port but the one they store on: look before reopening.
        for (int i = 0, n = mBlock->getGrNumInputPorts(); i < n; ++i) {
            if (mBlock->getCompInputPortRecordUnchecked(i).getAttribChanged()) {
                reopenChangedPorts();
                return;
            }
        }
        for (int i = 0, n = mBlock->getGrNumOutputPorts(); i < n; ++i) {
            if (mBlock->getCompOutputPortRecordUnchecked(i).getAttribChanged()) {
                reopenChangedPorts();
                return;
            }
        }
    }
    ResetBlockTypesPropStates(const ResetBlockTypesPropStates&) = delete;
    ResetBlockTypesPropStates& operator=(const ResetBlockTypesPropStates&) = delete;

private:
    void reopenChangedPorts();

    VNBlock* mBlock;
    BlocksQ* mQueue;
    PropMgr& mRun;
};

} // namespace vn_propagation
