// The start of every propagation mode: compiled values and one-record lists for every port.

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "messages/Vantric/General.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/DstToSrcPortMap.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/SpecSrcMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/UnitEngInterface.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

void clearDone(PropMgr::PropStateOfGrSrcDst* states, int port, int count)
{
    if (states != nullptr && port >= 0 && port < count) {
        states[port] &= ~PropMgr::PORT_STATE_DONE;
    }
}

// A port that carries no unit of its own: a non-virtual bus, or a structure data type.
bool carriesNoUnit(const VNCompPortRecord& record, int preDataType, const VNTypeSys::DataTypeTable* table)
{
    if (record.busType == VNCompPortRecord::NONVIRTUAL_BUS) {
        return true;
    }
    if (preDataType == -1 || table == nullptr) {
        return false;
    }
    const int through = table->isValidId(preDataType) ? table->getDataTypeAliasedThruTo(preDataType) : preDataType;
    return table->isDataTypeOfCategory(through, VNTypeSys::DT_CATEGORY_STRUCT);
}

void resetUnitId(VNBlock* portBlock)
{
    if (auto* unit = dynamic_cast<UnitEngInterface*>(portBlock)) {
        unit->setUnitId(0);
    }
}

// The index of the block's last input port of signal kind 2, or -1.
int lastInputOfSignalKind2(const VNBlock* block)
{
    for (int j = block->getGrNumInputPorts() - 1; j >= 0; --j) {
        if (block->getCompInputPortRecord(j).signalKind == 2) {
            return j;
        }
    }
    return -1;
}

// Collects the first failure of the initialisation and throws it with the handler's InitTypeError
// behind it.
class InitFailure {
public:
    explicit InitFailure(TypesProp::AttributeHandler& handler) : mHandler(handler) {}

    void check(VNBlock* block, int port, int value, PropMgr& run, bool isInput)
    {
        if (vnsvDiagnosticImpl* d = mHandler.TypesHaveInvalidAttributesError(block, port, value, run, isInput)) {
            fail(d);
        }
    }

    [[noreturn]] void fail(vnsvDiagnosticImpl* d)
    {
        vnsvDiagnosticImpl* e = mHandler.InitTypeError();
        if (e != nullptr && e != d && vnsvGetNumItemsInDiagnostic(e) > 0) {
            vnsvConcatenateDiagnosticsNoCheck(d, e, false);
        } else if (e != d) {
            vnsvDiscardDiagnostic(e);
        }
        vnsvThrowIExceptionFromDiagnostic(d);
    }

private:
    TypesProp::AttributeHandler& mHandler;
};

void initSubsystem(VNBlock* ss, TypesProp::vnPropSignal mode, PropMgr& run, InitFailure& failure)
{
    TypesProp::AttributeHandler& handler = activeHandler(run);
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    const int lastKind2 = mode == TypesProp::DATA_TYPE ? lastInputOfSignalKind2(ss) : -1;

    for (int j = 0; j < ss->getGrNumInputPorts(); ++j) {
        VNBlock* inner = context.getSubsystemInportBlock(ss, j);
        const bool innerHasOutput = inner != nullptr && inner->getGrNumOutputPorts() > 0;
        clearDone(run.getInputPortStates(ss), j, ss->getGrNumInputPorts());
        if (innerHasOutput) {
            clearDone(run.getOutputPortStates(inner), 0, inner->getGrNumOutputPorts());
        }
        int value;
        if (j < ss->getGrNumDataInputPorts()) {
            value = innerHasOutput ? handler.GetPreCompOutputPortTypeValue(inner, 0) : -1;
            if (mode == TypesProp::UNIT && innerHasOutput &&
                carriesNoUnit(inner->getCompOutputPortRecord(0), inner->getPreCompOutputPortDataType(0), table)) {
                value = 0;
                resetUnitId(inner);
            }
        } else if (!innerHasOutput) {
            value = mode == TypesProp::DATA_TYPE ? -1 : 0;
        } else {
            value = mode == TypesProp::SYMBOLIC_DIMS ? 0 : handler.GetPreCompOutputPortTypeValue(inner, 0);
        }
        failure.check(ss, j, value, run, true);
        handler.SetCompInputPortTypeValueHelper(ss, j, j == lastKind2 ? -1 : value, run, nullptr, true);
        if (innerHasOutput) {
            handler.SetCompOutputPortTypeValueHelper(inner, 0, value, run, nullptr, true);
        }
    }

    for (int j = 0; j < ss->getGrNumOutputPorts(); ++j) {
        VNBlock* inner = context.getSubsystemOutportBlock(ss, j);
        const bool innerHasInput = inner != nullptr && inner->getGrNumInputPorts() > 0;
        clearDone(run.getOutputPortStates(ss), j, ss->getGrNumOutputPorts());
        if (innerHasInput) {
            clearDone(run.getInputPortStates(inner), 0, inner->getGrNumInputPorts());
        }
        int value = innerHasInput ? handler.GetPreCompInputPortTypeValue(inner, 0) : -1;
        failure.check(ss, j, value, run, false);
        if (mode == TypesProp::UNIT && innerHasInput &&
            carriesNoUnit(inner->getCompInputPortRecord(0), inner->getPreCompInputPortDataType(0), table)) {
            value = 0;
            resetUnitId(inner);
        }
        handler.SetCompOutputPortTypeValueHelper(ss, j, value, run, nullptr, true);
        if (innerHasInput) {
            handler.SetCompInputPortTypeValueHelper(inner, 0, value, run, nullptr, true);
        }
    }
}

bool initializedInSecondPhase(const VNBlock* block)
{
    switch (block->getBlockType()) {
    case INPORT_BLOCK:
        return IS_ROOT_INPORT_BLOCK(block, 0);
    case OUTPORT_BLOCK:
        return IS_ROOT_OUTPORT_BLOCK(block, 0);
    case SUBSYSTEM_BLOCK:
        return false;
    default:
        return block->getTypeRecord() == nullptr || !block->getTypeRecord()->testFlagByte(VNBlockTypeRecord::SKIP_INIT);
    }
}

// The starting value of one port of a block of the second phase: its pre-compiled value, checked,
// in the unit mode 0 for a port that carries no unit, stored directly (as the handler's setter with
// no queue and direct true does). The check may call out of the run, so the port is looked up again
// after it.
void initPort(VNBlock* block, int j, bool isOutput, TypesProp::vnPropSignal mode, PropMgr& run,
              TypesProp::AttributeHandler& handler, InitFailure& failure)
{
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    const TypesProp::vnPropSignal attribute = handler.attribute();
    vnPort* port = isOutput ? block->getGrOutputPortUnchecked(j) : block->getGrInputPortUnchecked(j);
    int value = preCompValueOf(port->preComp(), attribute);
    failure.check(block, j, value, run, !isOutput);
    port = isOutput ? block->getGrOutputPort(j) : block->getGrInputPort(j);
    if (port == nullptr) {
        // The check took the port away: the store reports it.
        (isOutput ? handler.SetCompOutputPortTypeValueHelper(block, j, value, run, nullptr, true)
                  : handler.SetCompInputPortTypeValueHelper(block, j, value, run, nullptr, true));
        return;
    }
    if (mode == TypesProp::UNIT && carriesNoUnit(port->comp(), port->preComp().dataType, table)) {
        value = 0;
    }
    storeDirect(block, port->comp(), value, attribute, table);
}

void initBlock(VNBlock* block, int index, TypesProp::vnPropSignal mode, PropMgr& run, InitFailure& failure)
{
    TypesProp::AttributeHandler& handler = activeHandler(run);
    PropMgr::PropStateOfGrSrcDst* outStates = index >= 0 ? run.outputPortStatesAt(index) : nullptr;
    PropMgr::PropStateOfGrSrcDst* inStates = index >= 0 ? run.inputPortStatesAt(index) : nullptr;
    for (int j = 0; j < block->getGrNumOutputPorts(); ++j) {
        clearDone(outStates, j, index >= 0 ? run.numOutputsAt(index) : 0);
        initPort(block, j, true, mode, run, handler, failure);
    }
    for (int j = 0; j < block->getGrNumInputPorts(); ++j) {
        clearDone(inStates, j, index >= 0 ? run.numInputsAt(index) : 0);
        initPort(block, j, false, mode, run, handler, failure);
    }
    if (block->getTypeRecord() != nullptr && block->getTypeRecord()->testFlagByte(VNBlockTypeRecord::HAS_PARAM_PORTS)) {
        try {
            handler.PropagateOrSetPrmPortAttribute(block);
        } catch (const fl::except::IException& e) {
            failure.fail(vnsvCreateDiagnosticFromIException(e, true));
        }
    }
}

// The unit-mode key of a port: the port itself, or for a subsystem's data ports the port block
// inside that serves it; false for a subsystem's other ports.
bool specKey(const VNBlock* block, int port, bool isOutput, vnTypeInfo::SpecSrc& key)
{
    if (block->getBlockType() != SUBSYSTEM_BLOCK) {
        key = vnTypeInfo::SpecSrc{block, port, isOutput ? vnTypeInfo::OUTPUT_PORT : vnTypeInfo::INPUT_PORT};
        return true;
    }
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    if (isOutput && port < block->getGrNumDataOutputPorts()) {
        const VNBlock* inner = context.getSubsystemOutportBlock(block, port);
        key = vnTypeInfo::SpecSrc{inner, 0, vnTypeInfo::INPUT_PORT};
        return inner != nullptr;
    }
    if (!isOutput && port < block->getGrNumDataInputPorts()) {
        const VNBlock* inner = context.getSubsystemInportBlock(block, port);
        key = vnTypeInfo::SpecSrc{inner, 0, vnTypeInfo::OUTPUT_PORT};
        return inner != nullptr;
    }
    return false;
}

} // namespace

void PropMgr::TypesProp::InitCompTypesAndTypeInfos(VNBlock** blocks, int n, vnPropSignal mode, PropMgr& run)
{
    AttributeHandler& handler = activeHandler(run);
    InitCompTypeValuesAndResetPropStatesOfGrSrcsAndDsts(blocks, n, mode, run);
    DstToSrcPortMap map;
    handler.attributeSpecificPresetCompValues(run.getRootBD(), map, *run.getTypesProp()->getSpecSrcMgr());
    handler.InitFcnCallPortCompTypeValues(blocks, n);
    handler.initStateAccessorCompTypeValues(run.getRootBD());
    InitCompTypeInfos(blocks, n, run, map);
    handler.SetComplexityOfBoolOpaqueStructTypesToReal(blocks, n, run);
    run.clearPropStates();
    if (mode == DATA_TYPE || mode == COMPLEXITY) {
        for (int i = 0; i < n; ++i) {
            if (run.blockTypeOfListEntry(blocks[i], i) == SFUNCTION_BLOCK) {
                if (vnsvDiagnosticImpl* d = blocks[i]->checkSFcnPortAttributes(mode == DATA_TYPE ? 1 : 2)) {
                    vnsvThrowIExceptionFromDiagnostic(d);
                }
            }
        }
    }
}

void PropMgr::TypesProp::InitCompTypeValuesAndResetPropStatesOfGrSrcsAndDsts(VNBlock** blocks, int n, vnPropSignal mode,
                                                                             PropMgr& run)
{
    InitFailure failure(activeHandler(run));
    for (int i = 0; i < n; ++i) {
        if (run.blockTypeOfListEntry(blocks[i], i) == SUBSYSTEM_BLOCK) {
            initSubsystem(blocks[i], mode, run, failure);
        }
    }
    // The checks and the parameter-port step may call out of the run: each block's own ports.
    const PortSweep sweep(run, blocks, n);
    for (int i = 0; i < n; ++i) {
        sweep.fetchAhead(i, true, true);
        if (initializedInSecondPhase(blocks[i])) {
            initBlock(blocks[i], run.indexOfListEntry(blocks[i], i), mode, run, failure);
        }
    }
}

void PropMgr::TypesProp::InitCompTypeInfos(VNBlock** blocks, int n, PropMgr& run, const DstToSrcPortMap& map)
{
    TypesProp& state = *run.getTypesProp();
    AttributeHandler& handler = activeHandler(run);
    const bool unitMode = state.getMode() == UNIT;
    vnTypeInfo* const heads = state.getHeadRecords();
    const int numHeads = state.getNumHeadRecords();
    int cursor = 0;
    auto take = [&]() -> vnTypeInfo* {
        if (cursor >= numHeads) {
            // The run sized the array from these blocks' ports; more ports now means the diagram
            // changed under the run.
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
                Vantric::General::InternalError("a block has more ports than when propagation started"), ""));
        }
        return &heads[cursor++];
    };
    const vnPropSignal attribute = handler.attribute();
    auto fill = [&](VNBlock* block, int port, bool isOutput, VNCompPortRecord& record) {
        record.setAttribChanged(false);
        vnTypeInfo* head = take();
        head->count = record.getCompositeWidth();
        head->value = compValueOf(record, attribute);
        head->next = nullptr;
        vnTypeInfo::SpecSrc key;
        // Only a port the pre-pass mapped or one with a unit gets a spec source.
        if (unitMode && (!map.empty() || head->value != -1) && specKey(block, port, isOutput, key)) {
            const auto it = map.find(key);
            if (it != map.end()) {
                head->specSrc = it->second;
            } else if (head->value != -1) {
                head->specSrc = state.getSpecSrcMgr()->addToManagedSpecSrc(key);
            }
        }
        record.typeInfo = head;
    };
    const PortSweep sweep(run, blocks, n);
    for (int i = 0; i < n; ++i) {
        VNBlock* block = blocks[i];
        // The unit mode's keys ask the block its type.
        sweep.fetchAhead(i, unitMode);
        sweep.visit(
            i, [&](vnPort& port, int p) { fill(block, p, true, port.comp()); },
            [&](vnPort& port, int p) { fill(block, p, false, port.comp()); });
    }
}

void PropMgr::TypesProp::InitCompTypeValuesToDefaultValues(VNBlock** blocks, int n, vnPropSignal mode, PropMgr& run)
{
    // The handler's setters with no queue and direct true: direct stores, nothing else.
    const vnPropSignal attribute = activeHandler(run).attribute();
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    const int value = mode == DATA_TYPE || mode == COMPLEXITY ? -1 : 0;
    auto store = [&](VNBlock* block, vnPort& port) { storeDirect(block, port.comp(), value, attribute, table); };
    const PortSweep sweep(run, blocks, n);
    for (int i = 0; i < n; ++i) {
        VNBlock* block = blocks[i];
        // A data type store asks the block for its base-types-only rule.
        sweep.fetchAhead(i, attribute == DATA_TYPE);
        sweep.visit(
            i, [&](vnPort& port, int) { store(block, port); }, [&](vnPort& port, int) { store(block, port); });
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();
