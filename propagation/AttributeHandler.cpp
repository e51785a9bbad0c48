#include "propagation/AttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

// The base id the block's base-types-only rule stores instead of a propagated data type.
int baseTypeOf(const VNBlock* block, int value, const VNTypeSys::DataTypeTable* table)
{
    if (!block->getCompBaseTypesOnly() || value == VN_DTYPE_NONE || table == nullptr || !table->isValidId(value)) {
        return value;
    }
    return table->getDataTypeBaseId(value);
}

// The direct store of a compiled value on a port record.
void storeDirect(VNCompPortRecord& record, int value, PropMgr::TypesProp::vnPropSignal mode)
{
    switch (mode) {
    case PropMgr::TypesProp::UNIT:
        record.storeUnit(value);
        break;
    case PropMgr::TypesProp::DATA_TYPE:
        record.storeDataType(value);
        break;
    case PropMgr::TypesProp::COMPLEXITY:
        record.setComplexity(value);
        break;
    case PropMgr::TypesProp::SYMBOLIC_DIMS:
        record.storeSymbolicDims(value);
        break;
    }
}

} // namespace

PropMgr::TypesProp::AttributeHandler::~AttributeHandler() = default;

void PropMgr::TypesProp::AttributeHandler::UpdateTypePropRelatedPortBusFlagsHelper(VNBlock*, int, bool, bool, int) {}

vnsvDiagnosticImpl* PropMgr::TypesProp::AttributeHandler::CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock**,
                                                                                                         int&, BlocksQ*,
                                                                                                         PropMgr&)
{
    return nullptr;
}

void PropMgr::TypesProp::AttributeHandler::SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock**, int, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::InitFcnCallPortCompTypeValues(VNBlock**, int) {}

void PropMgr::TypesProp::AttributeHandler::ResetPropStatesForConstrainedBlocks(VNBlock*, BlocksQ*, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock*, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::PropagateOrSetPrmPortAttribute(VNBlock*) {}

void PropMgr::TypesProp::AttributeHandler::initStateAccessorCompTypeValues(VNRootBD&) {}

void PropMgr::TypesProp::AttributeHandler::attributeSpecificPresetCompValues(VNRootBD&, DstToSrcPortMap&, SpecSrcMgr&)
{
}

void PropMgr::TypesProp::AttributeHandler::propagateStateTypeValueToAllBlocks(VNBlock*, BlocksQ*, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD&) {}

bool PropMgr::TypesProp::AttributeHandler::propagateOnlyDefaultValues(const VNRootBD&) const
{
    return false;
}

int PropMgr::TypesProp::AttributeHandler::compare(const vnTypeInfo*, const vnTypeInfo*, PropMgr&, int, bool) const
{
    return 1;
}

bool PropMgr::TypesProp::AttributeHandler::QueryAndResolveBlockPairInCompatibilityForTypeProp(
    VNBlock*, int, const vnTypeInfo*, VNBlock*, int, vnTypeInfo*&, BlocksQ*, PropMgr&, bool)
{
    return true;
}

void PropMgr::TypesProp::AttributeHandler::UpdateTypePropRelatedBusFlags(VNBlock** blocks, int n, PropMgr& run)
{
    for (int b = 0; b < n; ++b) {
        VNBlock* block = blocks[b];
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            const vnTypeInfo* list = block->getCompOutputPortTypeInfo(i);
            if (list != nullptr && vnTypeInfo::GetValue(list, run) == -2) {
                UpdateTypePropRelatedPortBusFlagsHelper(block, i, true, true,
                                                        vnTypeInfo::GetLengthOfTypeInfoList(list));
            }
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            const vnTypeInfo* list = block->getCompInputPortTypeInfo(i);
            if (list != nullptr && vnTypeInfo::GetValue(list, run) == -2) {
                UpdateTypePropRelatedPortBusFlagsHelper(block, i, false, true,
                                                        vnTypeInfo::GetLengthOfTypeInfoList(list));
            }
        }
    }
}

void PropMgr::TypesProp::AttributeHandler::SetCompInputPortTypeValue(VNBlock* block, int port, int value,
                                                                     vnPropSignal mode, BlocksQ* queue, const VNRootBD*,
                                                                     const VNTypeSys::DataTypeTable* table, bool direct)
{
    if (queue != nullptr) {
        queue->push_back(block);
    }
    switch (mode) {
    case UNIT:
        if (direct) {
            block->getCompInputPortRecord(port).storeUnit(value);
        } else {
            VNBlock::SetCompInputPortUnitGateway(block, port, value);
        }
        break;
    case DATA_TYPE:
        if (!direct && !OkToSetInputPortDataType(block, port)) {
            return;
        }
        value = baseTypeOf(block, value, table);
        if (direct) {
            storeDirect(block->getCompInputPortRecord(port), value, mode);
        } else {
            VNBlock::SetCompInputPortDataTypeGateway(block, port, value);
        }
        break;
    case COMPLEXITY:
        if (direct) {
            storeDirect(block->getCompInputPortRecord(port), value, mode);
        } else {
            VNBlock::SetCompInputPortComplexityGateway(block, port, value);
        }
        break;
    case SYMBOLIC_DIMS:
        if (value == -1) {
            return;
        }
        if (direct) {
            storeDirect(block->getCompInputPortRecord(port), value, mode);
        } else {
            VNBlock::SetCompInputPortSymbolicDimsGateway(block, port, value);
        }
        break;
    }
}

void PropMgr::TypesProp::AttributeHandler::SetCompOutputPortTypeValue(VNBlock* block, int port, int value,
                                                                      vnPropSignal mode, BlocksQ* queue,
                                                                      const VNRootBD*,
                                                                      const VNTypeSys::DataTypeTable* table,
                                                                      bool direct)
{
    if (queue != nullptr) {
        queue->push_back(block);
    }
    switch (mode) {
    case UNIT:
        if (direct) {
            block->getCompOutputPortRecord(port).storeUnit(value);
        } else {
            VNBlock::SetCompOutputPortUnitGateway(block, port, value);
        }
        break;
    case DATA_TYPE:
        if (!direct && !OkToSetOutputPortDataType(block, port)) {
            return;
        }
        value = baseTypeOf(block, value, table);
        if (direct) {
            storeDirect(block->getCompOutputPortRecord(port), value, mode);
        } else {
            VNBlock::SetCompOutputPortDataTypeGateway(block, port, value);
        }
        break;
    case COMPLEXITY:
        if (direct) {
            storeDirect(block->getCompOutputPortRecord(port), value, mode);
        } else {
            VNBlock::SetCompOutputPortComplexityGateway(block, port, value);
        }
        break;
    case SYMBOLIC_DIMS:
        if (value == -1) {
            return;
        }
        if (direct) {
            storeDirect(block->getCompOutputPortRecord(port), value, mode);
        } else {
            VNBlock::SetCompOutputPortSymbolicDimsGateway(block, port, value);
        }
        break;
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();
