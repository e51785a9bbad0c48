// The run's dispatch of propagated lists to the blocks, and the operations blocks use on their ports.

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/CoverWholePort.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/ResetBlockTypesPropStates.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

// An S-Function the engine synthesized for reason 35 takes any data type.
bool isOpenSynthesizedSFunction(const VNBlock* block)
{
    return block->getBlockType() == SFUNCTION_BLOCK && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           block->getGrSynthesizedBlockReason() == 35;
}

void throwIfAny(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

void checkBeforeStore(VNBlock* block, int port, vnTypeInfo* list, TypesProp::vnPropSignal mode, PropMgr& run,
                      bool isInput)
{
    if (block == nullptr || (mode != TypesProp::UNIT && mode != TypesProp::COMPLEXITY)) {
        return;
    }
    const int value = vnTypeInfo::GetValue(list, run);
    throwIfAny(activeHandler(run).TypesHaveInvalidAttributesError(block, port, value, run, isInput));
}

} // namespace

// ---- dispatch ----------------------------------------------------------------------------------

namespace {

// A list handed to a port of the block: the block's own override decides, or the default store.
void handList(VNBlock* block, int port, vnTypeInfo* list, TypesProp::vnPropSignal mode, PropMgr::BlocksQ* queue,
              PropMgr& run, bool isOutput)
{
    PropMgr::ResetBlockTypesPropStates reopen(block, queue, run);
    run.countListHandedToBlock();
    checkBeforeStore(block, port, list, mode, run, !isOutput);
    if (PropMgr::EngInterface* own = run.getEngInterface(block)) {
        if (isOutput) {
            own->SetCompOutputPortTypePropInfo(block, port, list, mode, queue, run);
        } else {
            own->SetCompInputPortTypePropInfo(block, port, list, mode, queue, run);
        }
    } else if (isOutput) {
        TypesProp::SetCompDefaultOutputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue, run);
    } else {
        TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue, run);
    }
    if (block != nullptr) {
        activeHandler(run).propagateStateTypeValueToAllBlocks(block, queue, run);
    }
}

// The default store of a list on a port: its one value becomes the port's compiled value.
void storeDefault(VNBlock* block, int port, vnTypeInfo* list, TypesProp::vnPropSignal mode, PropMgr::BlocksQ* queue,
                  PropMgr& run, bool isOutput)
{
    if (block == nullptr || list == nullptr) {
        return;
    }
    TypesProp::AttributeHandler& handler = activeHandler(run);
    const int value = vnTypeInfo::GetValue(list, run);
    if (value == -1) {
        return;
    }
    if (value == -2) {
        throwIfAny(handler.HandleMixedTypeValueOnPort(block, port, isOutput, list, queue, run));
        return;
    }
    if (mode == TypesProp::UNIT && vnTypeInfo::GetRate(list) != vnTypeInfo::RATE_KNOWN) {
        return;
    }
    // A one-record list here is its value, neither unknown nor mixed: nothing to fill (and the
    // default, a setting the handler reads, is not needed).
    if (list->next != nullptr) {
        vnTypeInfo::SetUnknownValues(list, value, handler.GetDefaultTypeValue(run), run);
    }
    if (isOutput) {
        handler.SetCompOutputPortTypeValueHelper(block, port, value, run, queue, false);
    } else {
        handler.SetCompInputPortTypeValueHelper(block, port, value, run, queue, false);
    }
    TypesProp::UpdatePortTypeInfoUsingPortTypeValue(block, mode, run);
}

} // namespace

void PropMgr::TypesProp::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, vnPropSignal mode,
                                                      BlocksQ* queue, PropMgr& run)
{
    handList(block, port, list, mode, queue, run, false);
}

void PropMgr::TypesProp::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, vnPropSignal mode,
                                                       BlocksQ* queue, PropMgr& run)
{
    handList(block, port, list, mode, queue, run, true);
}

void PropMgr::TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, vnTypeInfo* list,
                                                                      vnPropSignal mode, BlocksQ* queue, PropMgr& run)
{
    storeDefault(block, port, list, mode, queue, run, false);
}

void PropMgr::TypesProp::SetCompDefaultOutputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, vnTypeInfo* list,
                                                                       vnPropSignal mode, BlocksQ* queue, PropMgr& run)
{
    storeDefault(block, port, list, mode, queue, run, true);
}

// ---- operations for blocks ---------------------------------------------------------------------

void PropMgr::TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, void* list, BlocksQ* queue)
{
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

void PropMgr::TypesProp::SetUnknownPortTypeValues(VNBlock*, vnTypeInfo* list, int value, PropMgr& run)
{
    vnTypeInfo::SetUnknownValues(list, value, activeHandler(run).GetDefaultTypeValue(run), run);
}

void PropMgr::TypesProp::UpdateInputPortTypeInfoUsingPortTypeValue(VNBlock* block, int port, PropMgr& run)
{
    const int value = activeHandler(run).GetCompInputPortTypeValue(block, port);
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
    if (isOpenSynthesizedSFunction(block)) {
        return true;
    }
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        const VNBlock* inner = VnGrClasses::GetVNContext().getSubsystemInportBlock(block, port);
        if (inner == nullptr || inner->getBlockType() == TRIGGERPORT_BLOCK || inner->getGrNumInputPorts() != 1) {
            return true;
        }
        return inner->getPreCompOutputPortDataType(0) == -1;
    }
    const vnPort* own = block->getGrInputPort(port);
    return (own != nullptr ? own->preComp().dataType : block->getPreCompInputPortDataType(port)) == -1;
}

bool PropMgr::TypesProp::OkToSetOutputPortDataType(VNBlock* block, int port)
{
    if (isOpenSynthesizedSFunction(block)) {
        return true;
    }
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        const VNBlock* inner = VnGrClasses::GetVNContext().getSubsystemOutportBlock(block, port);
        if (inner == nullptr || inner->getGrNumInputPorts() < 1) {
            return true;
        }
        return inner->getPreCompInputPortDataType(0) == -1;
    }
    const vnPort* own = block->getGrOutputPort(port);
    return (own != nullptr ? own->preComp().dataType : block->getPreCompOutputPortDataType(port)) == -1;
}

void PropMgr::TypesProp::CheckInputForInvalidAttributes(VNBlock* block, int port, int value, PropMgr& run)
{
    throwIfAny(activeHandler(run).TypesHaveInvalidAttributesError(block, port, value, run, true));
}

void PropMgr::TypesProp::CheckOutputForInvalidAttributes(VNBlock* block, int port, int value, PropMgr& run)
{
    throwIfAny(activeHandler(run).TypesHaveInvalidAttributesError(block, port, value, run, false));
}

} // namespace vn_propagation

VN_FILE_STATICS();
