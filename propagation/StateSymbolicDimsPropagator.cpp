/*
 * Brings one accessor's symbolic-dimension id in line with its owner's. An unset accessor takes
 * the owner's id, is refreshed and queued; two differing ids are recorded as equal in a table. An
 * id of 0 is first replaced by one built from numeric dimensions, and for the owner that
 * replacement lasts as long as this propagator.
 */
#include "propagation/StateSymbolicDimsPropagator.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation::BlockAccess {

namespace {

// The symbolic id of numeric dimensions; false for a scalar or dynamic dimensions, which relate to
// nothing.
bool symbolsOf(VNTypeSys::SymbolicDimsTable& table, const VnDims& dims, int& id)
{
    // On this path the id is left as it was, so callers must check the result before using it.
    if (dims.getWidth() == 1 || VnDims::dimscmp(dims, VnDims::DYN_DIMS) == 0) {
        return false;
    }
    const VnDims copy = dims;
    id = PropagationServices::SymDims::ConstructSymDimsUsingNumericDims(table, copy);
    return true;
}

} // namespace

void StateSymbolicDimsPropagator::checkAndPropagateStateAttribToBlock(VNBlock* accessor)
{
    ::BlockAccess::AccessStateInterface* access = getAccessorInterface(accessor);
    if (access == nullptr) {
        return;
    }
    int current = access->getAccessorSymbolicDims();
    if (current == mOwnerValue) {
        return;
    }
    // Zero counts as known here; a negative id means the accessor has none yet.
    if (current >= 0) {
        // Both known and different: not an error, the table relates them.
        VNTypeSys::SymbolicDimsTable* table = accessor->getGrSymbolicDimsTable();
        if (table == nullptr) {
            return;
        }
        // The ids differ at this point, so at most one of them is 0 and a single conversion is
        // enough. With owner 0 and accessor 5, the owner's dimensions yield an id that is then
        // related to 5.
        if (mOwnerValue == 0) {
            int id = 0;
            if (!symbolsOf(*table, ::BlockAccess::AccessStateUtil::getOwnerStateDims(mOwner), id)) {
                return;
            }
            mOwnerValue = id; // for this and every later accessor
        } else if (current == 0) {
            if (!symbolsOf(*table, access->getAccessorDims(), current)) {
                return;
            }
        }
        table->addEqualRelation(mOwnerValue, current, accessor);
        return;
    }
    // If an earlier accessor caused the owner's 0 to be replaced, this one receives the
    // replacement.
    access->setAccessorSymbolicDims(mOwnerValue);
    PropMgr::TypesProp::UpdatePortTypeInfoUsingPortTypeValue(accessor, PropMgr::TypesProp::SYMBOLIC_DIMS, *mRun);
    if (mQueue != nullptr) {
        mQueue->push_back(accessor);
    }
}

} // namespace vn_propagation::BlockAccess

VN_FILE_STATICS();
