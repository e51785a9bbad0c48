#pragma once
// The stores of a compiled value on a port that the run makes for every list it hands to a block
// without an override, written once for the handlers' static setters, the block-facing operations
// and the walk: whether a data type may be set on a port, the store itself (queue, direct store or
// the block's own setter through the engine's gateway), and the refresh of the block's list heads
// from its compiled values afterwards.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/CoverWholePort.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation::portstore {

using TypesProp = PropMgr::TypesProp;

// An S-Function the engine synthesized for reason 35 takes any data type.
inline bool isOpenSynthesizedSFunction(const VNBlock* block)
{
    return block->getBlockType() == SFUNCTION_BLOCK && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           block->getGrSynthesizedBlockReason() == 35;
}

// Whether the port's data type is still open (OkToSetInputPortDataType, OkToSetOutputPortDataType).
inline bool dataTypeIsOpen(VNBlock* block, int port, bool isOutput)
{
    if (isOpenSynthesizedSFunction(block)) {
        return true;
    }
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
        if (isOutput) {
            const VNBlock* inner = context.getSubsystemOutportBlock(block, port);
            return inner == nullptr || inner->getGrNumInputPorts() < 1 || inner->getPreCompInputPortDataType(0) == -1;
        }
        const VNBlock* inner = context.getSubsystemInportBlock(block, port);
        if (inner == nullptr || inner->getBlockType() == TRIGGERPORT_BLOCK || inner->getGrNumInputPorts() != 1) {
            return true;
        }
        return inner->getPreCompOutputPortDataType(0) == -1;
    }
    const vnPort* own = isOutput ? block->getGrOutputPort(port) : block->getGrInputPort(port);
    if (own != nullptr) {
        return own->preComp().dataType == -1;
    }
    return (isOutput ? block->getPreCompOutputPortDataType(port) : block->getPreCompInputPortDataType(port)) == -1;
}

// AttributeHandler::SetCompInputPortTypeValue and its output twin.
inline void storeValue(VNBlock* block, int port, bool isOutput, int value, TypesProp::vnPropSignal mode,
                       PropMgr::BlocksQ* queue, const VNTypeSys::DataTypeTable* table, bool direct)
{
    if (queue != nullptr) {
        queue->push_back(block);
    }
    if (direct) {
        // An unset symbolic-dimensions id stores nothing: the port is not even looked at.
        if (mode >= TypesProp::UNIT && mode <= TypesProp::SYMBOLIC_DIMS &&
            !(mode == TypesProp::SYMBOLIC_DIMS && value == -1)) {
            storeDirect(block, isOutput ? block->getCompOutputPortRecord(port) : block->getCompInputPortRecord(port),
                        value, mode, table);
        }
        return;
    }
    switch (mode) {
    case TypesProp::UNIT:
        isOutput ? VNBlock::SetCompOutputPortUnitGateway(block, port, value)
                 : VNBlock::SetCompInputPortUnitGateway(block, port, value);
        break;
    case TypesProp::DATA_TYPE:
        if (dataTypeIsOpen(block, port, isOutput)) {
            isOutput ? VNBlock::SetCompOutputPortDataTypeGateway(block, port, baseTypeOf(block, value, table))
                     : VNBlock::SetCompInputPortDataTypeGateway(block, port, baseTypeOf(block, value, table));
        }
        break;
    case TypesProp::COMPLEXITY:
        isOutput ? VNBlock::SetCompOutputPortComplexityGateway(block, port, value)
                 : VNBlock::SetCompInputPortComplexityGateway(block, port, value);
        break;
    case TypesProp::SYMBOLIC_DIMS:
        if (value != -1) {
            isOutput ? VNBlock::SetCompOutputPortSymbolicDimsGateway(block, port, value)
                     : VNBlock::SetCompInputPortSymbolicDimsGateway(block, port, value);
        }
        break;
    }
}

// UpdatePortTypeInfoUsingPortTypeValue: every port with a known compiled value gets its list reduced
// and its head over the whole port with that value; compiled for each attribute.
template <TypesProp::vnPropSignal A>
void refreshListHeadsOf(VNBlock* block, TypesProp::vnPropSignal mode, PropMgr& run)
{
    auto refresh = [&](VNCompPortRecord& record) {
        const int value = compValueOf(record, A);
        if (value != -1) {
            refreshList(record.typeInfo, value, record.getCompositeWidth(), mode, run);
        }
    };
    for (int i = 0, n = block->getGrNumOutputPorts(); i < n; ++i) {
        refresh(block->getCompOutputPortRecordUnchecked(i));
    }
    for (int i = 0, n = block->getGrNumInputPorts(); i < n; ++i) {
        refresh(block->getCompInputPortRecordUnchecked(i));
    }
}

inline void refreshListHeads(VNBlock* block, TypesProp::vnPropSignal attribute, TypesProp::vnPropSignal mode,
                             PropMgr& run)
{
    switch (attribute) {
    case TypesProp::UNIT:
        return refreshListHeadsOf<TypesProp::UNIT>(block, mode, run);
    case TypesProp::DATA_TYPE:
        return refreshListHeadsOf<TypesProp::DATA_TYPE>(block, mode, run);
    case TypesProp::COMPLEXITY:
        return refreshListHeadsOf<TypesProp::COMPLEXITY>(block, mode, run);
    case TypesProp::SYMBOLIC_DIMS:
        return refreshListHeadsOf<TypesProp::SYMBOLIC_DIMS>(block, mode, run);
    }
}

} // namespace vn_propagation::portstore
