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
#include "propagation/HandlerCalls.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/SpecSrcMgr.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/UnitEngInterface.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

template <class T>
using Calls_t = std::remove_cvref_t<T>;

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
    template <class Calls>
    void check(const Calls& calls, VNBlock* block, int port, int value, PropMgr& run, bool isInput)
    {
        if (vnsvDiagnosticImpl* d = calls.check(block, port, value, run, isInput)) {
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

// The starting value of one port of a block of the second phase: its pre-compiled value, checked,
// in the unit mode 0 for a port that carries no unit, stored directly (as the handler's setter with
// no queue and direct true does). A check may call out of the run, so the port is looked up again
// after one.
template <class Calls>
void initPort(const Calls& calls, VNBlock* block, int j, bool isOutput, PropMgr& run, InitFailure& failure)
{
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    const TypesProp::vnPropSignal attribute = calls.attribute();
    vnPort* port = isOutput ? block->getGrOutputPortUnchecked(j) : block->getGrInputPortUnchecked(j);
    int value = preCompValueOf(port->preComp(), attribute);
    if (calls.checks(value, !isOutput, run)) {
        failure.check(calls, block, j, value, run, !isOutput);
        port = isOutput ? block->getGrOutputPort(j) : block->getGrInputPort(j);
        if (port == nullptr) {
            // The check took the port away: the store reports it.
            calls.setValue(isOutput, block, j, value, run, nullptr, true);
            return;
        }
    }
    if (attribute == TypesProp::UNIT && carriesNoUnit(port->comp(), port->preComp().dataType, table)) {
        value = 0;
    }
    storeDirect(block, port->comp(), value, attribute, table);
}

template <class Calls>
void initBlock(const Calls& calls, VNBlock* block, int index, PropMgr& run, InitFailure& failure)
{
    PropMgr::PropStateOfGrSrcDst* outStates = index >= 0 ? run.outputPortStatesAt(index) : nullptr;
    PropMgr::PropStateOfGrSrcDst* inStates = index >= 0 ? run.inputPortStatesAt(index) : nullptr;
    for (int j = 0; j < block->getGrNumOutputPorts(); ++j) {
        clearDone(outStates, j, index >= 0 ? run.numOutputsAt(index) : 0);
        initPort(calls, block, j, true, run, failure);
    }
    for (int j = 0; j < block->getGrNumInputPorts(); ++j) {
        clearDone(inStates, j, index >= 0 ? run.numInputsAt(index) : 0);
        initPort(calls, block, j, false, run, failure);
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

// A port's list at the start of a mode: its head record alone, over the port's width with its
// compiled value; the port's attribute-changed mark is cleared.
inline void startList(VNCompPortRecord& record, vnTypeInfo& head, TypesProp::vnPropSignal attribute) noexcept
{
    record.setAttribChanged(false);
    head.count = record.getCompositeWidth();
    head.value = compValueOf(record, attribute);
    head.next = nullptr;
    record.typeInfo = &head;
}

// Gives every port, block by block, its head record: of the port's width and compiled value, in the
// unit mode also of the source that specified the port's unit.
template <class Calls>
class HeadRecords {
public:
    HeadRecords(const Calls& calls, PropMgr& run, const DstToSrcPortMap& map)
        : mCalls(calls), mState(*run.getTypesProp()), mMap(map),
          mUnitMode(mState.getMode() == TypesProp::UNIT), mHeads(mState.getHeadRecords()),
          mNumHeads(mState.getNumHeadRecords())
    {
    }

    // The heads of the list's block i.
    void fill(const PortSweep& sweep, int i, VNBlock* block)
    {
        sweep.visit(
            i, [&](vnPort& port, int p) { fillPort(block, p, true, port.comp()); },
            [&](vnPort& port, int p) { fillPort(block, p, false, port.comp()); });
    }
    bool unitMode() const noexcept { return mUnitMode; }

private:
    void fillPort(VNBlock* block, int port, bool isOutput, VNCompPortRecord& record)
    {
        if (mCursor >= mNumHeads) {
            // The run sized the array from these blocks' ports; more ports now means the diagram
            // changed under the run.
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
                Vantric::General::InternalError("a block has more ports than when propagation started"), ""));
        }
        vnTypeInfo* head = &mHeads[mCursor++];
        startList(record, *head, mCalls.attribute());
        vnTypeInfo::SpecSrc key;
        // Only a port the pre-pass mapped or one with a unit gets a specifying source.
        if (mUnitMode && (!mMap.empty() || head->value != -1) && specKey(block, port, isOutput, key)) {
            const auto it = mMap.find(key);
            if (it != mMap.end()) {
                head->specSrc = it->second;
            } else if (head->value != -1) {
                head->specSrc = mState.getSpecSrcMgr()->addToManagedSpecSrc(key);
            }
        }
    }

    const Calls& mCalls;
    TypesProp& mState;
    const DstToSrcPortMap& mMap;
    const bool mUnitMode;
    vnTypeInfo* const mHeads;
    const int mNumHeads;
    int mCursor = 0;
};

// The second phase of a mode's start for the list's block i, when it takes part in it.
template <class Calls>
void secondPhaseOf(const Calls& calls, VNBlock** blocks, int i, PropMgr& run, InitFailure& failure)
{
    VNBlock* block = blocks[i];
    if (!run.hasFact(block, i, PropMgr::FACT_SECOND_PHASE)) {
        return;
    }
    initBlock(calls, block, run.indexOfListEntry(block, i), run, failure);
    if (run.hasFact(block, i, PropMgr::FACT_PARAMETER_PORTS)) {
        try {
            calls.handler().PropagateOrSetPrmPortAttribute(block);
        } catch (const fl::except::IException& e) {
            failure.fail(vnsvCreateDiagnosticFromIException(e, true));
        }
    }
}

void firstPhase(VNBlock** blocks, int n, TypesProp::vnPropSignal mode, PropMgr& run, InitFailure& failure)
{
    for (int i = 0; i < n; ++i) {
        if (run.blockTypeOfListEntry(blocks[i], i) == SUBSYSTEM_BLOCK) {
            initSubsystem(blocks[i], mode, run, failure);
        }
    }
}

// Whether a mode's start can give each block its starting values and its head records in one
// pass: nothing between the two steps but the function-call outputs of the data type mode (no unit
// pre-pass, no state accessors), no parameter-port step, in the data type mode no check at all (so
// that nothing sees a function-call output or a head early) and the handler is the mode's own.
template <class Calls>
bool startsInOnePass(const Calls& calls, VNBlock** blocks, int n, PropMgr& run)
{
    if constexpr (std::is_same_v<Calls, AnyHandlerCalls>) {
        return false;
    } else {
        const TypesProp::vnPropSignal attribute = calls.attribute();
        if (attribute == TypesProp::UNIT || !run.getRootBD().getStateOwnerMap().empty() ||
            run.anyBlockHasFact(PropMgr::FACT_PARAMETER_PORTS) || n > run.numBlocks()) {
            return false;
        }
        if (attribute == TypesProp::DATA_TYPE && dataTypeCheckApplies(false, run.getRootBD())) {
            return false;
        }
        // The list is the run's own blocks, in their order, with the ports they were entered with.
        if (!run.portsAsEntered()) {
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!run.isRunBlockAt(blocks[i], i)) {
                return false;
            }
        }
        return true;
    }
}

// Both steps, block by block, over the run's dense ports (the list is the run's blocks and nothing
// in the pass changes a block's ports: the only calls out of it are the mode's own checks). A check
// that fails leaves every port as the second phase alone would have left it: the marks the head
// records cleared come back.
template <class Calls>
void startInOnePass(const Calls& calls, VNBlock** blocks, int n, TypesProp::vnPropSignal mode, PropMgr& run)
{
    constexpr TypesProp::vnPropSignal attribute = Calls::attribute();
    InitFailure failure(calls.handler());
    // The list is the run's blocks as entered: without a subsystem among them the first phase has
    // nothing to do.
    if (run.anyBlockHasFact(PropMgr::FACT_SUBSYSTEM)) {
        firstPhase(blocks, n, mode, run, failure);
    }
    TypesProp& state = *run.getTypesProp();
    vnTypeInfo* const heads = state.getHeadRecords();
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    std::uint8_t* const marks = run.portMarks();
    const bool fetch = fetchesAhead(n);
    int cursor = 0;
    int i = 0;
    try {
        for (; i < n; ++i) {
            if (fetch && i + SWEEP_FETCH_AHEAD < n) {
                run.prefetchPortsAt(i + SWEEP_FETCH_AHEAD, true);
                prefetchBlock(blocks[i + SWEEP_FETCH_AHEAD]);
            }
            VNBlock* block = blocks[i];
            vnPort* const* ports = run.enteredPortsAt(i);
            const int numOut = run.numOutputsAt(i);
            const int numPorts = numOut + run.numInputsAt(i);
            if (run.hasFactAt(i, PropMgr::FACT_SECOND_PHASE)) {
                PropMgr::PropStateOfGrSrcDst* states = run.portStatesAt(i);
                for (int k = 0; k < numPorts; ++k) {
                    states[k] &= ~PropMgr::PORT_STATE_DONE;
                    const bool isOutput = k < numOut;
                    const int port = isOutput ? k : k - numOut;
                    const int value = preCompValueOf(ports[k]->preComp(), attribute);
                    if (calls.checks(value, !isOutput, run)) {
                        failure.check(calls, block, port, value, run, !isOutput);
                        if (!run.portsAsEntered()) {
                            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
                                Vantric::General::InternalError("a check changed the ports of a block"), ""));
                        }
                    }
                    storeDirect(block, ports[k]->comp(), value, attribute, table);
                }
            }
            for (int k = 0; k < numPorts; ++k) {
                VNCompPortRecord& record = ports[k]->comp();
                if (attribute == TypesProp::DATA_TYPE && k < numOut) {
                    startAsFunctionCallPort(record);
                }
                marks[cursor] = record.getAttribChanged() ? 1 : 0;
                startList(record, heads[cursor++], attribute);
            }
        }
    } catch (...) {
        int k = 0;
        for (int b = 0; b < i; ++b) {
            vnPort* const* ports = run.enteredPortsAt(b);
            for (int p = 0, end = run.numOutputsAt(b) + run.numInputsAt(b); p < end; ++p) {
                ports[p]->comp().setAttribChanged(marks[k++] != 0);
            }
        }
        throw;
    }
}

} // namespace

void PropMgr::TypesProp::InitCompTypesAndTypeInfos(VNBlock** blocks, int n, vnPropSignal mode, PropMgr& run)
{
    AttributeHandler& handler = activeHandler(run);
    const bool started = withHandlerCalls(handler, [&](const auto& calls) {
        if constexpr (std::is_same_v<Calls_t<decltype(calls)>, AnyHandlerCalls>) {
            return false;
        } else {
            if (!startsInOnePass(calls, blocks, n, run)) {
                return false;
            }
            startInOnePass(calls, blocks, n, mode, run);
            return true;
        }
    });
    if (!started) {
        InitCompTypeValuesAndResetPropStatesOfGrSrcsAndDsts(blocks, n, mode, run);
        DstToSrcPortMap map;
        handler.attributeSpecificPresetCompValues(run.getRootBD(), map, *run.getTypesProp()->getSpecSrcMgr());
        handler.InitFcnCallPortCompTypeValues(blocks, n);
        handler.initStateAccessorCompTypeValues(run.getRootBD());
        InitCompTypeInfos(blocks, n, run, map);
    }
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
    TypesProp::AttributeHandler& handler = activeHandler(run);
    InitFailure failure(handler);
    firstPhase(blocks, n, mode, run, failure);
    // The checks and the parameter-port step may call out of the run: each block's own ports.
    withHandlerCalls(handler, [&](const auto& calls) {
        const PortSweep sweep(run, blocks, n);
        for (int i = 0; i < n; ++i) {
            sweep.fetchAhead(i, true, true);
            secondPhaseOf(calls, blocks, i, run, failure);
        }
    });
}

void PropMgr::TypesProp::InitCompTypeInfos(VNBlock** blocks, int n, PropMgr& run, const DstToSrcPortMap& map)
{
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        HeadRecords<Calls_t<decltype(calls)>> heads(calls, run, map);
        const PortSweep sweep(run, blocks, n);
        for (int i = 0; i < n; ++i) {
            // The unit mode's keys ask the block its type.
            sweep.fetchAhead(i, heads.unitMode());
            heads.fill(sweep, i, blocks[i]);
        }
    });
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
