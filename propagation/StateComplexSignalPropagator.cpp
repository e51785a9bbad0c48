/*
 * Brings one accessor block's complexity in line with its owner's. An accessor that already agrees
 * is left untouched; otherwise the value is stored, port type info is refreshed and the accessor
 * is queued.
 */
#include "propagation/StateComplexSignalPropagator.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation::BlockAccess {

void StateComplexSignalPropagator::checkAndPropagateStateAttribToBlock(VNBlock* accessor)
{
    ::BlockAccess::AccessStateInterface* access = getAccessorInterface(accessor);
    if (access == nullptr) {
        return;
    }
    const int current = access->getAccessorComplexSignal();
    if (current == mOwnerValue) {
        return;
    }
    // Here -1 stands for not set, so it is filled without a report. Owner 1 against accessor 0 is
    // reported before the value is overwritten.
    if (current != -1) {
        reportStateComplexSignalMismatch(mOwnerValue, mOwner, accessor);
    }
    access->setAccessorComplexSignal(mOwnerValue);
    PropMgr::TypesProp::UpdatePortTypeInfoUsingPortTypeValue(accessor, PropMgr::TypesProp::COMPLEXITY, *mRun);
    if (mQueue != nullptr) {
        mQueue->push_back(accessor);
    }
}

} // namespace vn_propagation::BlockAccess

VN_FILE_STATICS();
