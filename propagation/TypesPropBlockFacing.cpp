// The run's dispatch of propagated lists to the blocks, and the operations blocks use on their ports.

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/CoverWholePort.hpp"
#include "propagation/ListHandOver.hpp"
#include "propagation/PortValueStore.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

using handover::throwIfAny;

} // namespace

// ---- dispatch ----------------------------------------------------------------------------------

void PropMgr::TypesProp::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, vnPropSignal mode,
                                                      BlocksQ* queue, PropMgr& run)
{
    if (block == nullptr) {
        // The default loop compares this count before and after a walk, so a list that ends at no
        // block still counts as movement there and keeps the loop going.
        run.countListHandedToBlock(); // nothing else happens to a list handed to no block
        return;
    }
    // The lambda takes any calls type, because withHandlerCalls picks the one to pass from the
    // active handler. The closing false tells handList that the port is an input; the output twin
    // passes true.
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        handover::handList(calls, block, port, list, mode, queue, run, false);
    });
}

void PropMgr::TypesProp::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, vnPropSignal mode,
                                                       BlocksQ* queue, PropMgr& run)
{
    if (block == nullptr) {
        run.countListHandedToBlock(); // nothing else happens to a list handed to no block
        return;
    }
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        handover::handList(calls, block, port, list, mode, queue, run, true);
    });
}

void PropMgr::TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, vnTypeInfo* list,
                                                                      vnPropSignal mode, BlocksQ* queue, PropMgr& run)
{
    // A default needs both a block and a list. If either is null the call does nothing, and unlike
    // the dispatch above it does not touch the run's count here. AnyHandlerCalls wraps whatever
    // handler is active, so no choice by handler type is made.
    if (block != nullptr && list != nullptr) {
        handover::storeDefault(AnyHandlerCalls(activeHandler(run)), block, port, list, mode, queue, run, false);
    }
}

void PropMgr::TypesProp::SetCompDefaultOutputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, vnTypeInfo* list,
                                                                       vnPropSignal mode, BlocksQ* queue, PropMgr& run)
{
    if (block != nullptr && list != nullptr) {
        handover::storeDefault(AnyHandlerCalls(activeHandler(run)), block, port, list, mode, queue, run, true);
    }
}

// ---- operations for blocks ---------------------------------------------------------------------

void PropMgr::TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, void* list, BlocksQ* queue)
{
    // The cast is unchecked: the caller must pass a vnTypeInfo pointer as the void pointer, and a
    // block that is not null. The list is stored before the block is queued, so a queued block
    // already has its new list. A null queue means store only.
    block->setCompInputPortTypeInfo(port, static_cast<vnTypeInfo*>(list));
    if (queue != nullptr) {
        queue->push_back(block);
    }
}

void PropMgr::TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, void* list, BlocksQ* queue)
{
    block->setCompOutputPortTypeInfo(port, static_cast<vnTypeInfo*>(list));
    if (queue != nullptr) {
        queue->push_back(block);
    }
}

// With no queue and direct true, the handler's setter only stores the value. Note that run and
// queue change places between this signature and the helper's.
void PropMgr::TypesProp::SetCompInputPortTypeValue(VNBlock* block, int port, int value, BlocksQ* queue, PropMgr& run,
                                                   bool direct)
{
    activeHandler(run).SetCompInputPortTypeValueHelper(block, port, value, run, queue, direct);
}

void PropMgr::TypesProp::SetCompOutputPortTypeValue(VNBlock* block, int port, int value, BlocksQ* queue, PropMgr& run,
                                                    bool direct)
{
    activeHandler(run).SetCompOutputPortTypeValueHelper(block, port, value, run, queue, direct);
}

// The caller chooses the value for the unknown parts, while the default type value that goes with
// it comes from the active handler and so follows the current mode.
void PropMgr::TypesProp::SetUnknownPortTypeValues(VNBlock*, vnTypeInfo* list, int value, PropMgr& run)
{
    vnTypeInfo::SetUnknownValues(list, value, activeHandler(run).GetDefaultTypeValue(run), run);
}

void PropMgr::TypesProp::UpdateInputPortTypeInfoUsingPortTypeValue(VNBlock* block, int port, PropMgr& run)
{
    const int value = activeHandler(run).GetCompInputPortTypeValue(block, port);
    // A value of -1 means the port is still unset, and its list then stays as it is. For example,
    // value 3 on a port of width 4 passes 4 and 3 to coverWholePort, while -1 passes nothing.
    if (value != -1) {
        coverWholePort(block->getCompInputPortTypeInfo(port), block->getCompInputPortWidth(port), value, run);
    }
}

void PropMgr::TypesProp::UpdateOutputPortTypeInfoUsingPortTypeValue(VNBlock* block, int port, PropMgr& run)
{
    const int value = activeHandler(run).GetCompOutputPortTypeValue(block, port);
    if (value != -1) {
        coverWholePort(block->getCompOutputPortTypeInfo(port), block->getCompOutputPortWidth(port), value, run);
    }
}

bool PropMgr::TypesProp::OkToSetInputPortDataType(VNBlock* block, int port)
{
    // The last argument is true for an output port and false for an input, as in the handList and
    // storeDefault calls.
    return portstore::dataTypeIsOpen(block, port, false);
}

bool PropMgr::TypesProp::OkToSetOutputPortDataType(VNBlock* block, int port)
{
    return portstore::dataTypeIsOpen(block, port, true);
}

void PropMgr::TypesProp::CheckInputForInvalidAttributes(VNBlock* block, int port, int value, PropMgr& run)
{
    // The handler returns a diagnostic or null, and throwIfAny turns a diagnostic into an
    // exception. The last argument here is true for an input, the reverse of the flag that
    // handList, storeDefault and dataTypeIsOpen take, so it must not be copied from those calls.
    throwIfAny(activeHandler(run).TypesHaveInvalidAttributesError(block, port, value, run, true));
}

void PropMgr::TypesProp::CheckOutputForInvalidAttributes(VNBlock* block, int port, int value, PropMgr& run)
{
    throwIfAny(activeHandler(run).TypesHaveInvalidAttributesError(block, port, value, run, false));
}

} // namespace vn_propagation

VN_FILE_STATICS();
