/*
 * Brings one accessor block's data type in line with its owner's, reporting a clash between two
 * set values. Port type info is refreshed both before the comparison and after a new value is
 * stored.
 */
#include "propagation/StateDataTypePropagator.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation::BlockAccess {

void StateDataTypePropagator::checkAndPropagateStateAttribToBlock(VNBlock* accessor)
{
    ::BlockAccess::AccessStateInterface* access = getAccessorInterface(accessor);
    if (access == nullptr) {
        return;
    }
    auto refresh = [&]() {
        PropMgr::TypesProp::UpdatePortTypeInfoUsingPortTypeValue(accessor, PropMgr::TypesProp::DATA_TYPE, *mRun);
        if (mQueue != nullptr) {
            mQueue->push_back(accessor);
        }
    };
    refresh();
    const int current = access->getAccessorDataType();
    if (current == mOwnerValue) {
        return;
    }
    // An accessor at -1 has no data type yet and takes the owner's without a report.
    if (current != -1) {
        reportStateDataTypeMismatch(mOwnerValue, mOwner, current, accessor);
    }
    access->setAccessorDataType(mOwnerValue);
    // The earlier refresh saw the old data type, so the ports need another one.
    refresh();
}

} // namespace vn_propagation::BlockAccess

VN_FILE_STATICS();
