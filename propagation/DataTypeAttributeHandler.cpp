/*
 * Supplies what the propagation needs to treat the data type as a port attribute: reading, storing
 * and comparing port types, their defaults and the diagnostics. Values are type ids, and where two
 * ids may name the same type they are resolved through the aliases of the run's table first.
 * Storing goes through shared setters that are told the data type mode, and state attributes are
 * handed to StateAttribPropagator. The logic of its own lies mainly in the check of constant ports
 * and in compare.
 */
#include "propagation/DataTypeAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/propagation/PropCtx.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/HandlerCalls.hpp"
#include "propagation/HandlerDiagnostics.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

// The id a data type is an alias of; -10 and ids without an entry stay as they are.
int aliasedThru(const VNTypeSys::DataTypeTable* table, int id)
{
    // Returning the id itself lets callers compare two ids even without a table; they then match
    // only when they are equal as they stand.
    if (id == VN_DTYPE_NONE || table == nullptr || !table->isValidId(id)) {
        return id;
    }
    return table->getDataTypeAliasedThruTo(id);
}

} // namespace

vnsvDiagnosticImpl* DataTypeAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::DataType::InitDataTypeError(), "");
}

vnsvDiagnosticImpl* DataTypeAttributeHandler::TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst, int dstPort,
                                                                const std::u16string& srcText,
                                                                const std::u16string& dstText, PropMgr&, bool forward)
{
    return handlerdiag::mismatch<Vantric::DataType::InputPortDataTypeMismatch,
                                 Vantric::DataType::OutputPortDataTypeMismatch>(src, srcPort, dst, dstPort, srcText,
                                                                                dstText, forward);
}

vnsvDiagnosticImpl* DataTypeAttributeHandler::TypePropError(VNBlock* block, int port, const std::u16string& valueText,
                                                            bool forward)
{
    return handlerdiag::propError<Vantric::DataType::PropForwardDataTypeError,
                                  Vantric::DataType::PropBackwardDataTypeError>(block, port, valueText, forward);
}

vnsvDiagnosticImpl* DataTypeAttributeHandler::HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput,
                                                                         vnTypeInfo*, PropMgr::BlocksQ*, PropMgr&)
{
    return handlerdiag::mixed<Vantric::DataType::OutputPortCannotAcceptMixedDataType,
                              Vantric::DataType::InputPortCannotAcceptMixedDataType>(block, port, isOutput);
}

// Reports a port with a constant rate whose type is neither built in, nor based on a built-in
// type, nor a bus, nor fixed-point. Each early return of null is one reason why there is nothing
// to report.
vnsvDiagnosticImpl* DataTypeAttributeHandler::TypesHaveInvalidAttributesError(VNBlock* block, int port, int value,
                                                                              PropMgr& run, bool isInput)
{
    if (!dataTypeCheckApplies(isInput, run.getRootBD())) {
        return nullptr;
    }
    // The rate is read as that of an output port; isInput counts only in the test above.
    const auto rate = VnGrClasses::GetVNContext().getOutputPortRate(block, port);
    // A port without a rate, with any rate but a constant one, or with type -1 is passed over.
    if (rate == nullptr || rate->getKind() != vnexec::execspec::sampletime::SampleTime::CONSTANT || value == -1) {
        return nullptr;
    }
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    if (table == nullptr || table->checkForBuiltInDataType(value)) {
        return nullptr;
    }
    // An id the table does not hold serves as its own base, so the table is not asked for the base
    // of an unknown id.
    const int base = table->isValidId(value) ? table->getDataTypeBaseId(value) : value;
    // The bus test gets the id as it stands, but the fixed-point test gets the alias target. An
    // alias of a fixed-point type is therefore accepted just like the type itself.
    if (table->checkForBuiltInDataType(base) || DtGetDataTypeIsBus(table, value) ||
        table->isDataTypeOfCategory(aliasedThru(table, value), VNTypeSys::DT_CATEGORY_FIXPT)) {
        return nullptr;
    }
    const std::string name = table->isValidId(value) ? table->getDataTypeName(value) : std::string();
    return block->CreateDiagnostic(Vantric::DataType::ConstantNonBuiltinOutportDtype(
                                       handlerdiag::portNumber(block, port), block->getFullPath(false), name),
                                   "");
}

void DataTypeAttributeHandler::SetShowAttributeForUserOnError(VNBlock* block, PropMgr& run, bool flag)
{
    handlerdiag::showPortAttributesOnError(block, run.getRootBD(), flag, false);
}

int DataTypeAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortDataType(port);
}

int DataTypeAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortDataType(port);
}

int DataTypeAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortDataType(port);
}

int DataTypeAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortDataType(port);
}

// For a port typed with an alias this gives the id of the alias target, while
// GetCompInputPortTypeValue gives the id of the alias. The run is needed for its table.
int DataTypeAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return aliasedThru(run.getDataTypeTable(), block->getCompInputPortDataType(port));
}

int DataTypeAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return aliasedThru(run.getDataTypeTable(), block->getCompOutputPortDataType(port));
}

int DataTypeAttributeHandler::GetDefaultTypeValue(PropMgr& run)
{
    // Only a setting of exactly 1 gives type id 1; any other setting gives id 0.
    return VNRootBDAPI::getDefaultUnderspecifiedDT(&run.getRootBD()) == 1 ? 1 : 0;
}

void DataTypeAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortDataTypeGateway(block);
}

void DataTypeAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                               PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::DATA_TYPE, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
}

void DataTypeAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::DATA_TYPE, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
}

// Folds one more pair of records into the result so far. Types that differ after alias resolution
// give 1 whatever came before, so an alias and its target count as equal. Equal types keep the
// earlier result unless flag is set. Both records must exist, as they are read without a test.
int DataTypeAttributeHandler::compare(const vnTypeInfo* first, const vnTypeInfo* second, PropMgr& run, int soFar,
                                      bool flag) const
{
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    if (aliasedThru(table, first->value) != aliasedThru(table, second->value)) {
        return 1;
    }
    if (!flag) {
        return soFar;
    }
    // With flag set, 0 becomes -3, and -1 or -2 becomes -4. Other results stay: 1 remains 1, and
    // -3 or -4 fed back in does not change again.
    if (soFar == 0) {
        return -3;
    }
    if (soFar == -1 || soFar == -2) {
        return -4;
    }
    return soFar;
}

void DataTypeAttributeHandler::UpdateTypePropRelatedPortBusFlagsHelper(VNBlock* block, int port, bool isOutput,
                                                                       bool flag, int listLength)
{
    VNCompPortRecord& record = isOutput ? block->getCompOutputPortRecord(port) : block->getCompInputPortRecord(port);
    // Each mode has its own flag in the port's record. Setting complexity's flag here would mark
    // the wrong attribute as mixed.
    record.setFlag(VNCompPortRecord::MIXED_DATA_TYPE, flag);
    record.typeInfoLength = listLength;
}

vnsvDiagnosticImpl* DataTypeAttributeHandler::CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                                             PropMgr::BlocksQ*,
                                                                                             PropMgr& run)
{
    // The propagation context decides what is reported; the queue is not used.
    return requirePropCtx().underSpecifiedDataTypesDiagnostic(blocks, n, run.getRootBD());
}

void DataTypeAttributeHandler::ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue,
                                                                   PropMgr& run)
{
    // Both directions are reset with the same queue, forward first. Leaving one out would keep the
    // block's old state for that direction.
    PropMgr::TypesProp::ResetFwdPropState(block, queue, run, -1);
    PropMgr::TypesProp::ResetBwdPropState(block, queue, run, -1);
}

void DataTypeAttributeHandler::InitFcnCallPortCompTypeValues(VNBlock** blocks, int n)
{
    for (int b = 0; b < n; ++b) {
        VNBlock* block = blocks[b];
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            // The record is fetched without a range check, so the index must stay below this
            // block's own count of output ports. Input ports are not visited.
            startAsFunctionCallPort(block->getCompOutputPortRecordUnchecked(i));
        }
    }
}

void DataTypeAttributeHandler::RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock* block, PropMgr& run)
{
    // Without this setting the block's port types are left as they are.
    if ((run.getRootBD().getSettingWord() & VNRootBD::SETTING_DEFINE_ALIAS_TYPES) != 0) {
        // The qualifier is needed: the bare name would find this method itself, which takes the
        // same arguments, and the call would never end.
        PropMgr::TypesProp::RemapCompPortBuiltInDataTypeValuesToAliases(block, run);
    }
}

void DataTypeAttributeHandler::PropagateOrSetPrmPortAttribute(VNBlock* block)
{
    handlerdiag::forEachOpenParameterPort(block, [block](const VNPrmDesc* desc, int index) {
        const int dataType = block->getGrEvaluatedPrmDataType(index);
        // An evaluated parameter without a type, -1, is passed on as type 0; any other id goes
        // through unchanged, so 3 stays 3.
        block->PropagateOrSetPrmPortDataType(desc, dataType == -1 ? 0 : dataType);
    });
}

void DataTypeAttributeHandler::initStateAccessorCompTypeValues(VNRootBD& root)
{
    BlockAccess::StateAttribPropagator::initStateAccessorCompDataType(root);
}

// The queue goes along with the run, so the state propagator works with the caller's queue and not
// one of its own.
void DataTypeAttributeHandler::propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run)
{
    BlockAccess::StateAttribPropagator::propagateStateDataTypeToAllBlocks(owner, queue, run);
}

void DataTypeAttributeHandler::cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root)
{
    BlockAccess::StateAttribPropagator::cacheStateDataTypeStatusAfterNormalPropagation(root);
}

} // namespace vn_propagation

VN_FILE_STATICS();
