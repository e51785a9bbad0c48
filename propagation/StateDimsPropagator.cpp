/*
 * Merges the owner's state dimensions with those of one accessor and stores the result on the
 * accessor when it brings something new. Merge failures are thrown on the accessor, while
 * incompatible dimensions are reported against the owner.
 */
#include "propagation/StateDimsPropagator.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/FullyKnownDims.hpp"

namespace vn_propagation::BlockAccess {

void StateDimsPropagator::checkAndPropagateStateAttribToBlock(VNBlock* accessor)
{
    // The owner is checked even when this accessor turns out to have no state interface.
    checkForEmptyState(mOwner);
    ::BlockAccess::AccessStateInterface* access = getAccessorInterface(accessor);
    if (access == nullptr) {
        return;
    }
    const VnDims current = access->getAccessorDims();
    VnDims merged;
    bool compatible = true;
    bool currentIsBest = false;
    bool ownerIsBest = false;
    int how = 0;
    // A returned diagnostic means the merge itself failed; a mere clash comes back through the
    // compatible flag instead. The owner's dimensions are dereferenced here, so the pointer must
    // not be null.
    if (vnsvDiagnosticImpl* d = VnDims::MergeAndGetBestDims(current, *mOwnerDims, 3, 0, 0, merged, compatible,
                                                            currentIsBest, ownerIsBest, how)) {
        accessor->ThrowException(d);
    }
    if (!compatible) {
        reportStateDimsMismatch(*mOwnerDims, mOwner, current, accessor);
    }
    // The accessor keeps what it has when that is already the best: the merge gave its own dims.
    if (VnDims::dimscmp(merged, current) == 0) {
        return;
    }
    const VnBlockCapabilities* caps = accessor->getCapabilities();
    // A block with this capability gets merged dimensions only once they are fully known; until
    // then it keeps its current ones.
    if (caps != nullptr && caps->supportsFullyKnownDims && !isFullyKnownDims(merged)) {
        return;
    }
    access->setAccessorDims(merged);
}

} // namespace vn_propagation::BlockAccess

VN_FILE_STATICS();
