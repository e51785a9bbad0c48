/*
 * Rescans a block's ports and hands each changed one to the TypesProp reset for its direction:
 * backward for inputs, forward for outputs.
 */
#include "propagation/ResetBlockTypesPropStates.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"

namespace vn_propagation {

// Runs from the destructor, which has already ruled out a null block or queue.
void PropMgr::ResetBlockTypesPropStates::reopenChangedPorts()
{
    for (int i = 0; i < mBlock->getGrNumInputPorts(); ++i) {
        VNCompPortRecord& record = mBlock->getCompInputPortRecordUnchecked(i);
        if (record.getAttribChanged()) {
            TypesProp::ResetBwdPropState(mBlock, mQueue, mRun, i);
            // A mark left set would reopen this port again at the next hand-over.
            record.setAttribChanged(false);
        }
    }
    for (int i = 0; i < mBlock->getGrNumOutputPorts(); ++i) {
        VNCompPortRecord& record = mBlock->getCompOutputPortRecordUnchecked(i);
        if (record.getAttribChanged()) {
            TypesProp::ResetFwdPropState(mBlock, mQueue, mRun, i);
            record.setAttribChanged(false);
        }
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();
