#pragma once
// Handing a propagated list to a port of a block: the block's own override decides (EngInterface),
// or the default store makes the list's one value the port's compiled value. Written against the
// handler calls of HandlerCalls.hpp, so that the walk, which hands over a list for every connection
// that changed, calls the handler directly.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/HandlerCalls.hpp"
#include "propagation/PortValueStore.hpp"
#include "propagation/ResetBlockTypesPropStates.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation::handover {

using TypesProp = PropMgr::TypesProp;

inline void throwIfAny(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

// The default store of a list on a port: its one value becomes the port's compiled value.
template <class Calls>
VN_PROPAGATION_HOT_STEP void storeDefault(const Calls& calls, VNBlock* block, int port, vnTypeInfo* list,
                                          TypesProp::vnPropSignal mode, PropMgr::BlocksQ* queue, PropMgr& run,
                                          bool isOutput)
{
    if (block == nullptr || list == nullptr) {
        return;
    }
    const int value = vnTypeInfo::GetValue(list, run);
    if (value == -1) {
        return;
    }
    if (value == -2) {
        throwIfAny(calls.handler().HandleMixedTypeValueOnPort(block, port, isOutput, list, queue, run));
        return;
    }
    if (mode == TypesProp::UNIT && vnTypeInfo::GetRate(list) != vnTypeInfo::RATE_KNOWN) {
        return;
    }
    // A one-record list here is its value, neither unknown nor mixed: nothing to fill (and the
    // default, a setting the handler reads, is not needed).
    if (list->next != nullptr) {
        vnTypeInfo::SetUnknownValues(list, value, calls.defaultValue(run), run);
    }
    calls.setValue(isOutput, block, port, value, run, queue, false);
    portstore::refreshListHeads(block, calls.attribute(), mode, run);
}

// A list handed to a port of the block, with the reopening of the ports whose compiled values the
// block's store changed.
template <class Calls>
VN_PROPAGATION_HOT_STEP void handList(const Calls& calls, VNBlock* block, int port, vnTypeInfo* list,
                                      TypesProp::vnPropSignal mode, PropMgr::BlocksQ* queue, PropMgr& run,
                                      bool isOutput)
{
    PropMgr::ResetBlockTypesPropStates reopen(block, queue, run);
    run.countListHandedToBlock();
    if (block != nullptr && (mode == TypesProp::UNIT || mode == TypesProp::COMPLEXITY)) {
        throwIfAny(calls.invalid(block, port, vnTypeInfo::GetValue(list, run), run, !isOutput));
    }
    if (PropMgr::EngInterface* own = run.getEngInterface(block)) {
        if (isOutput) {
            own->SetCompOutputPortTypePropInfo(block, port, list, mode, queue, run);
        } else {
            own->SetCompInputPortTypePropInfo(block, port, list, mode, queue, run);
        }
    } else {
        storeDefault(calls, block, port, list, mode, queue, run, isOutput);
    }
    if (block != nullptr) {
        calls.stateFlows(block, queue, run);
    }
}

} // namespace vn_propagation::handover
