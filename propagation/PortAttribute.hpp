#pragma once
// A mode's attribute on a port's records: the compiled value and the pre-compiled value the mode's
// handler reads, and the direct store of a compiled value. The handlers' own getters and direct
// stores are these; the run's whole-diagram passes call them for the ports a block has, without a
// call through the handler per port.

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNPreCompPortRecord.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation {

// The compiled value of the attribute (-1 unset).
inline int compValueOf(const VNCompPortRecord& record, PropMgr::TypesProp::vnPropSignal attribute) noexcept
{
    switch (attribute) {
    case PropMgr::TypesProp::UNIT:
        return record.unit;
    case PropMgr::TypesProp::DATA_TYPE:
        return record.dataType;
    case PropMgr::TypesProp::COMPLEXITY:
        return record.getComplexity();
    case PropMgr::TypesProp::SYMBOLIC_DIMS:
        return record.symbolicDims;
    }
    return -1;
}

// The pre-compiled value of the attribute (-1 where the block leaves it to propagation).
inline int preCompValueOf(const VNPreCompPortRecord& record, PropMgr::TypesProp::vnPropSignal attribute) noexcept
{
    switch (attribute) {
    case PropMgr::TypesProp::UNIT:
        return record.unit;
    case PropMgr::TypesProp::DATA_TYPE:
        return record.dataType;
    case PropMgr::TypesProp::COMPLEXITY:
        return record.complexity;
    case PropMgr::TypesProp::SYMBOLIC_DIMS:
        return record.symbolicDims;
    }
    return -1;
}

// The base id the block's base-types-only rule stores instead of a propagated data type.
inline int baseTypeOf(const VNBlock* block, int value, const VNTypeSys::DataTypeTable* table)
{
    if (!block->getCompBaseTypesOnly() || value == VN_DTYPE_NONE || table == nullptr || !table->isValidId(value)) {
        return value;
    }
    return table->getDataTypeBaseId(value);
}

// The direct store of a compiled value on a port record of the block: the store rule of the
// attribute (the attribute-changed mark for a unit, data type or symbolic-dimensions id that
// replaces another), a data type by the block's base-types-only rule, nothing for an unset
// symbolic-dimensions id.
inline void storeDirect(const VNBlock* block, VNCompPortRecord& record, int value,
                        PropMgr::TypesProp::vnPropSignal attribute, const VNTypeSys::DataTypeTable* table)
{
    switch (attribute) {
    case PropMgr::TypesProp::UNIT:
        record.storeUnit(value);
        break;
    case PropMgr::TypesProp::DATA_TYPE:
        record.storeDataType(baseTypeOf(block, value, table));
        break;
    case PropMgr::TypesProp::COMPLEXITY:
        record.setComplexity(value);
        break;
    case PropMgr::TypesProp::SYMBOLIC_DIMS:
        if (value != -1) {
            record.storeSymbolicDims(value);
        }
        break;
    }
}

// An output that carries only function calls has the function-call data type from the start.
inline void startAsFunctionCallPort(VNCompPortRecord& record) noexcept
{
    if (!record.testFlag(VNCompPortRecord::ALL_ELS_FCN_CALLS)) {
        return;
    }
    if (record.dataType != -1 && record.dataType != VN_DTYPE_FCN_CALL) {
        record.setAttribChanged(true);
    }
    record.dataType = VN_DTYPE_FCN_CALL;
}

} // namespace vn_propagation
