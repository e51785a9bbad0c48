/*
 * Connects a trigger port to the subsystem it controls, from compilation through simulation to
 * code generation. At compile time the port registers one zero-crossing signal, with one element
 * per trigger element, in the subsystem's records; during simulation it fills that signal with the
 * trigger input converted to double. The decorated tasks then read the event bytes kept in the
 * subsystem's run-time block: the output task decides whether the step is triggered and leaves the
 * answer in triggerEvent, and the update task uses it and clears it, so output must run before
 * update. The last part presents the previous trigger sign as a boolean state that other blocks
 * can read or write, through one access record for generated code and one for simulation.
 */
#include "langblocks/ctrlport/TriggerPortRunTime.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "propagation/StateAttribPropagator.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Descs = TriggerPortBlockPrmDescs;

// The compiled input-port flag that says the trigger signal is located between steps.
constexpr std::uint32_t kZcInputFlag = 0x1000;
// Bits of the zero-crossing record's flag byte.
constexpr std::uint8_t kRecordBoolean = 0x02;
constexpr std::uint8_t kRecordUnsigned = 0x04;
constexpr std::uint8_t kRecordInitialState = 0x08;
// The type class of structures and buses.
constexpr int kStructClass = 4;
// The requested kind "all signals", and the element kinds.
constexpr int kAllKinds = 2;
// Hybrid has the same value as kAllKinds, but the two are never compared with each other: hybrid
// describes a whole record, kAllKinds a request, and a single element is resolved to continuous or
// discrete before it is matched against the request.
constexpr int kContinuous = 0;
constexpr int kDiscrete = 1;
constexpr int kHybrid = 2;
// The intermediate representation's read and comparison.
constexpr int kIRRead = 1041;
constexpr int kIRCompare = 1017;

// Clears as well as sets, so a flag byte that already holds a value ends up right either way: 0x0A
// with mask 0x02 off becomes 0x08, and 0x0A with mask 0x04 on becomes 0x0E.
void setBit(std::uint8_t& byte, std::uint8_t mask, bool on)
{
    byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

// A negative type comes back unchanged, which lets -1 travel through the callers as "no type".
// Without a type table the unresolved type is returned.
int aliasedThru(const VNBlock* block, int dataType)
{
    const VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    return table == nullptr || dataType < 0 ? dataType : table->getDataTypeAliasedThruTo(dataType);
}

bool validInput(const VNBlock& block, int port)
{
    return port >= 0 && port < block.getGrNumInputPorts();
}

// The data type of the subsystem's compiled input `port`, resolved through aliases (-1 without it).
int inputType(const VNBlock& subsystem, int port)
{
    return validInput(subsystem, port) ? aliasedThru(&subsystem, subsystem.getCompInputPortDataType(port)) : -1;
}

// The trigger port the subsystem compiled with (null when none).
const TriggerPortBlock* compiledTriggerPort(const SubsystemBlock* subsystem)
{
    // The cast also yields null when the compiled block is of another class, so callers need a
    // single null test for both cases.
    return subsystem == nullptr ? nullptr : dynamic_cast<const TriggerPortBlock*>(subsystem->getCompTriggerPortBlock());
}

// Which of the run-time block's zero-crossing records is the port's: the one at the index when it
// holds several, else its only one; none without a registered signal.
int recordIndex(int zcSignalIdx, int numRecords)
{
    // Index 2 among five records gives 2, and index 2 with a single record gives 0. A result of -1
    // stands for "no record", and callers test the pointer they get for it before use.
    if (zcSignalIdx < 0 || numRecords < 1) {
        return -1;
    }
    return numRecords > 1 ? zcSignalIdx : 0;
}

const std::uint8_t* eventBytes(const vnSimBlock_tag& simBlock, int zcSignalIdx)
{
    return simBlock.getZcEventBytes(recordIndex(zcSignalIdx, simBlock.numZcEventBytes));
}

// Where the elements of input `port` live at run time, by the port's compiled storage kind (bits 17
// and 18: kind 1 an array of pointers, kind 2 one shared element) and width (one element serves
// every index). Looked up once per step; no signal: every element is null.
class InputElements {
public:
    // Every early return leaves mData null, and operator[] answers null for that, so a caller
    // tests the element and not the object. The size is the distance in bytes between neighbouring
    // elements and plays no part when the storage is an array of pointers.
    InputElements(const VNBlock& block, const vnSimBlock_tag& simBlock, int port, std::size_t size)
    {
        const vnSimPortSignal* signal = simBlock.getInputSignal(port);
        if (signal == nullptr || signal->address == nullptr || !validInput(block, port)) {
            return;
        }
        const VNCompPortRecord& record = block.getCompInputPortRecord(port);
        // Flags 0x20000 give kind 1 and 0x40000 give kind 2; the mask 0x3 drops the higher bits.
        const int storage = static_cast<int>((record.flags >> 17) & 0x3);
        mData = signal->address;
        mPointers = storage == 1;
        mShared = storage == 2 || record.getCompositeWidth() == 1;
        mSize = size;
    }
    const void* operator[](int i) const noexcept
    {
        if (mData == nullptr) {
            return nullptr;
        }
        // Element 3 of a plain array of 8-byte values lies at byte 24. With a shared element,
        // index 3 becomes 0, so a scalar input serves a signal of any width. The caller keeps i
        // within the width, as no bound is checked here.
        const int index = mShared ? 0 : i;
        if (mPointers) {
            return static_cast<const void* const*>(mData)[index];
        }
        return static_cast<const unsigned char*>(mData) + static_cast<std::size_t>(index) * mSize;
    }

private:
    const void* mData = nullptr;
    bool mPointers = false;
    bool mShared = false;
    std::size_t mSize = 0;
};

std::size_t elementSize(const vnSimBlock_tag& simBlock, int port, int dataType)
{
    const vnSimPortSignal* signal = simBlock.getInputSignal(port);
    // The size recorded with the run-time signal wins; the size derived from the data type is the
    // fallback when no signal is registered or its size is 0.
    return signal != nullptr && signal->elementSize > 0 ? signal->elementSize : vnuDataTypeElementSize(dataType);
}

bool zcEnabled(const VNBlock& block)
{
    const char* text = block.getGrParamStoredText(Descs::ZERO_CROSS);
    // Stored text takes precedence over the integer value and has to be exactly "on"; any other
    // text counts as off, even if the integer is 1.
    const bool on = text != nullptr ? std::strcmp(text, "on") == 0 : block.getGrParamIntValue(Descs::ZERO_CROSS) == 1;
    return on && !block.getPreCompZCFindingDisabled();
}

// The ZeroCrossTolerance value; -1 (the solver's) for "auto" or a text that is no number.
double zcTolerance(const VNBlock& block)
{
    const char* text = block.getGrParamStoredText(Descs::ZERO_CROSS_TOLERANCE);
    if (text == nullptr) {
        return -1.0;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // When strtod consumes nothing, end still equals text, which is how "auto" or an empty text is
    // recognised. Text after a leading number is ignored: "1e-3" and "1e-3 s" both give 0.001.
    return end == text ? -1.0 : value;
}

// Rising takes the low three event bits and falling the next three. The default is their union,
// 0x07 | 0x38 = 0x3F, and applies to every type other than those two.
std::uint8_t eventMask(int triggerType)
{
    switch (triggerType) {
    case TRIGGER_RISING:
        return 0x07;
    case TRIGGER_FALLING:
        return 0x38;
    default:
        return 0x3F;
    }
}

// The byte of the system's mode vector that the engine reads the trigger check from when it asks
// for it (the record-trigger flag); null when the flag is clear or the system has no modes.
std::uint8_t* recordedModeByte(const SubsystemBlock& subsystem, const vnSimBlock_tag& simBlock)
{
    // The byte used is the last of the compiled modes, index 2 when there are three. The run-time
    // vector must hold at least that many, otherwise null is returned and the caller records
    // nothing.
    const int m = subsystem.getCompNumModes();
    if (!subsystem.getRecordTriggerFlag() || m < 1 || simBlock.modeVector == nullptr || simBlock.numModes < m) {
        return nullptr;
    }
    return &simBlock.modeVector[m - 1];
}

// The port's output storage and its compiled type (resolved through aliases); null when it has none.
void* outputStorage(const TriggerPortBlock& port, int& type)
{
    // The type is -1 unless the port has exactly one output. The storage pointer is returned
    // independently of that, so the caller has to check the type before writing through it.
    type = port.getGrNumOutputPorts() == 1 ? aliasedThru(&port, port.getCompOutputPortDataType(0)) : -1;
    return port.getOutputSignalData();
}

} // namespace

// ---- the port's zero-crossing signal ------------------------------------------------------------

void TriggerPortBlock::postSubsysRegisterZcSignalInfo(VNBlock* subsystem)
{
    if (subsystem == nullptr) {
        return;
    }
    const int p = fSubsysCtrlInputPortIdx;
    const int d = inputType(*subsystem, p);
    const int n = fNumZcSignals;
    const double tol = zcTolerance(*this);
    const bool z = zcEnabled(*this);
    // An element is located between steps if the resolved input type is double, zero crossing is
    // on and the element itself has continuous sample time. The type test comes first, so an
    // invalid port (type -1) never reaches the per-element query.
    const auto qualifies = [&](int i) {
        return d == VN_DTYPE_DOUBLE && z && subsystem->getCompInputPortElementHasContinuousSampleTime(p, i);
    };
    int c = 0;
    for (int i = 0; i < n; ++i) {
        c += qualifies(i) ? 1 : 0;
    }
    // With three elements, c = 0 gives discrete, c = 3 continuous, and c = 1 or 2 hybrid. The zero
    // test stands first, so a signal without elements is discrete rather than continuous.
    const int kind = c == 0 ? kDiscrete : (c == n ? kContinuous : kHybrid);
    const int index =
        subsystem->setCompCreateAndAddZcSignalInfo("Trig", n, eventMask(fTriggerType), tol, kind, true);
    VnZcSignalInfo* record = subsystem->getCompZcSignalInfo(index);
    if (record == nullptr) {
        return;
    }
    if (kind == kHybrid) {
        for (int i = 0; i < n; ++i) {
            // A set bit marks a discrete element. postSubsysComputeZcSignal reads the mask with
            // the same meaning, so both places must change together.
            record->setElementMaskBit(i, !qualifies(i));
        }
    }
    if (kind == kDiscrete) {
        setBit(record->flagByte, kRecordBoolean, d == VN_DTYPE_BOOLEAN);
    }
    if (validInput(*subsystem, p)) {
        std::uint32_t& flags = subsystem->getCompInputPortRecord(p).flags;
        // The flag is cleared as well as set, so an input that is now wholly discrete does not
        // keep a mark it carried before.
        flags = kind != kDiscrete ? (flags | kZcInputFlag) : (flags & ~kZcInputFlag);
    }
    const VNTypeSys::DataTypeTable* table = subsystem->getGrDataTypeTable();
    // "Not signed" alone would also catch structures and buses, hence the extra test on the type
    // class. Without a table or a valid type the bit is cleared.
    const bool isUnsigned = table != nullptr && d >= 0 && !table->isSignedDataType(d) &&
                            table->getDataTypeCategory(d) != kStructClass;
    setBit(record->flagByte, kRecordUnsigned, isUnsigned);
    setBit(record->flagByte, kRecordInitialState, fInitTrigSignalState >= 0);
}

// Copies the trigger input into the signal's doubles, one value per element, for the kind of
// element the engine asks for. It relies on the record made at registration and returns without
// writing anything if the record or the value storage is absent.
void TriggerPortBlock::postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock,
                                                 vnZcSignalType requested)
{
    if (fNumZcSignals < 1 || subsystem == nullptr || simBlock == nullptr) {
        return;
    }
    const int p = fSubsysCtrlInputPortIdx;
    const int d = inputType(*subsystem, p);
    const VnZcSignalInfo* record = subsystem->getCompZcSignalInfo(fZcSignalIdx);
    double* values = simBlock->getZcSignalValues(recordIndex(fZcSignalIdx, simBlock->numZcSignalValues));
    if (record == nullptr || values == nullptr) {
        return;
    }
    auto* table = const_cast<VNTypeSys::DataTypeTable*>(subsystem->getGrDataTypeTable());
    const std::size_t size = elementSize(*simBlock, p, d);
    const int want = static_cast<int>(requested);
    const InputElements input(*subsystem, *simBlock, p, size);
    for (int i = 0; i < fNumZcSignals; ++i) {
        // For a hybrid record the mask decides element by element; otherwise all elements share
        // the record's kind. If elements 0 and 1 are continuous and 2 is discrete, a continuous
        // request writes values 0 and 1 and leaves value 2 as it was.
        const int kind =
            record->signalType == kHybrid ? (record->getElementMaskBit(i) ? kDiscrete : kContinuous) : record->signalType;
        if (want != kAllKinds && want != kind) {
            continue;
        }
        const void* element = input[i];
        if (element == nullptr) {
            continue;
        }
        // A double converts to a double unchanged (and always succeeds).
        if (table == nullptr || d == VN_DTYPE_DOUBLE) {
            std::memcpy(&values[i], element, sizeof(double));
            continue;
        }
        // Status 1 means the conversion succeeded and the double is already in place. Any other
        // status goes on to build the error.
        if (table->convertToUsingSrcIdWithStatus(VN_DTYPE_DOUBLE, &values[i], d, element, 1) == 1) {
            continue;
        }
        // A failed conversion stops the step: the conversion errors the table queued, then ours.
        vnsvDiagnosticImpl* failure = BlockUtilities::vnExtractErrorQueueFromDTATypeTable(table);
        const std::u16string path = subsystem->getFullPath(false);
        const std::string name = table->getDataTypeName(d);
        vnsvDiagnosticImpl* own = nullptr;
        // The message with detail is used when the table holds one. The detail has to be read into
        // the diagnostic before it is cleared, and clearing it keeps it from turning up in a later
        // conversion's error.
        if (table->hasPendingErrorDetail()) {
            own = CreateDiagnostic(Vantric::DataType::SpecificInvConvertBetweenForTriggerPortDType(
                                       path, name, "double", table->getPendingErrorDetail()),
                                   "");
            table->clearPendingErrorDetail();
        } else {
            own = CreateDiagnostic(Vantric::DataType::InvConvertBetweenForTriggerPortDType(path, name, "double"), "");
        }
        // The errors queued by the table lead the chain and this block's message follows. If the
        // queue was empty, this message stands alone, so failure is never null when it is thrown.
        if (failure == nullptr) {
            failure = own;
        } else {
            vnsvConcatenateDiagnosticsNoCheck(failure, own, false);
        }
        ThrowException(failure);
    }
}

// ---- task decoration -------------------------------------------------------------------------------

VNExecBlock* TriggerPortBlock::CreateExecutionBlock()
{
    // The pre-task writes +-1 on an event step and leaves the output alone on the other steps; a
    // copy of the raw trigger signal in every step would overwrite both.
    if (fTriggerType != TRIGGER_FUNCTION_CALL) {
        return new VNDefaultExecBlock(this);
    }
    return ControlPortBlock::CreateExecutionBlock();
}

// Wraps the task from the inside out: first the pre-task that writes the port's output, if there
// is one, then the trigger check around both. A function-call port gets its task back unchanged,
// since no signal has to be tested.
SubsystemTask* TriggerPortBlock::DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool) const
{
    if (fTriggerType == TRIGGER_FUNCTION_CALL) {
        return task;
    }
    if (getGrNumOutputPorts() == 1 && subsystem != nullptr) {
        const int input = inputType(*subsystem, fSubsysCtrlInputPortIdx);
        const int output = aliasedThru(this, getCompOutputPortDataType(0));
        // A boolean input is tested before the output type, because its mapping task handles both
        // int8 and double outputs and looks up the type at run time. The other two tasks have the
        // output type fixed by their template argument.
        if (input == VN_DTYPE_BOOLEAN) {
            task = new MapBooleanTriggerInputToTriggerOutputPreTask(task);
        } else if (output == VN_DTYPE_INT8) {
            task = new UpdateSubsystemTriggerPortBlockOutputPreTask<signed char>(task);
        } else if (output == VN_DTYPE_DOUBLE) {
            task = new UpdateSubsystemTriggerPortBlockOutputPreTask<double>(task);
        }
    }
    // The check must be outermost, so that neither the port's output nor the subsystem's work is
    // touched on a step without an event.
    return new CheckTriggerSignalInOutputTask(task);
}

SubsystemTask* TriggerPortBlock::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool flag) const
{
    // A function-call subsystem's update runs as its callers call it.
    if (flag || fTriggerType == TRIGGER_FUNCTION_CALL) {
        return task;
    }
    return new CheckTriggerSignalInUpdateTask(task);
}

// ---- run-time tasks --------------------------------------------------------------------------------

void CheckTriggerSignalInOutputTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    const TriggerPortBlock* port = compiledTriggerPort(subsystem);
    if (port == nullptr || simBlock == nullptr) {
        return;
    }
    bool triggered = false;
    if (const std::uint8_t* events = eventBytes(*simBlock, port->getZcSignalIdx())) {
        const int width = port->getSubsysCtrlInputWidth();
        for (int i = 0; i < width; ++i) {
            if (VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(events[i]) != 0) {
                triggered = true;
                break;
            }
        }
    }
    // The result stays with the system's run-time block for the update check of the step (and in
    // the last mode byte where the engine asked for it).
    simBlock->triggerEvent = triggered ? 1 : 0;
    // Written on untriggered steps too, with 0, so that the byte describes this step and not an
    // earlier one.
    if (std::uint8_t* mode = recordedModeByte(*subsystem, *simBlock)) {
        *mode = triggered ? 1 : 0;
    }
    if (triggered && getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
}

// Uses the decision stored by the output check instead of reading the events again. The wrapped
// update runs while triggerEvent is still set; only afterwards are it and the mode byte cleared,
// so one recorded trigger leads to at most one update.
void CheckTriggerSignalInUpdateTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    if (subsystem == nullptr || simBlock == nullptr) {
        return;
    }
    if (simBlock->triggerEvent != 0 && getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
    simBlock->triggerEvent = 0;
    if (std::uint8_t* mode = recordedModeByte(*subsystem, *simBlock)) {
        *mode = 0;
    }
}

// Writes each element's converted event to the port's output, then runs the wrapped task so that
// the subsystem sees the new values. On a triggered step of a two-element rising port where only
// element 0 had an event, the output becomes 1 and 0. T must match the compiled output type,
// because the storage is cast to it without a check.
template <class T>
void UpdateSubsystemTriggerPortBlockOutputPreTask<T>::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    const TriggerPortBlock* port = compiledTriggerPort(subsystem);
    const std::uint8_t* events = port == nullptr || simBlock == nullptr ? nullptr : eventBytes(*simBlock, port->getZcSignalIdx());
    auto* out = port == nullptr ? nullptr : static_cast<T*>(port->getOutputSignalData());
    // Absent events or storage skip the writing alone; the wrapped task below still runs.
    if (events != nullptr && out != nullptr) {
        const int width = port->getSubsysCtrlInputWidth();
        for (int i = 0; i < width; ++i) {
            out[i] = static_cast<T>(VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(events[i]));
        }
    }
    if (getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
}

// The member template is defined in this source file, so other sources can link only against the
// instantiations listed here. DecorateOutputTask needs exactly these two; a further output type
// needs its own line.
template class UpdateSubsystemTriggerPortBlockOutputPreTask<double>;
template class UpdateSubsystemTriggerPortBlockOutputPreTask<signed char>;

// Derives the output from the trigger type and, for an either-edge port, from the present input
// value. The subsystem's work follows in every case, even if the output could not be written.
void MapBooleanTriggerInputToTriggerOutputPreTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    const TriggerPortBlock* port = compiledTriggerPort(subsystem);
    const std::uint8_t* events = port == nullptr || simBlock == nullptr ? nullptr : eventBytes(*simBlock, port->getZcSignalIdx());
    int type = -1;
    void* out = port == nullptr ? nullptr : outputStorage(*port, type);
    if (events != nullptr && out != nullptr && (type == VN_DTYPE_DOUBLE || type == VN_DTYPE_INT8)) {
        const int width = port->getSubsysCtrlInputWidth();
        const InputElements input(*subsystem, *simBlock, port->getSubsysCtrlInputPortIdx(), 1);
        for (int i = 0; i < width; ++i) {
            const int e = VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(events[i]);
            int value = 0;
            switch (port->getStoredTriggerType()) {
            case TRIGGER_RISING:
                value = e;
                break;
            case TRIGGER_FALLING:
                value = e != 0 ? -1 : 0;
                break;
            case TRIGGER_EITHER:
                if (e != 0) {
                    // With either edge, the value after the event tells the direction: a nonzero
                    // input now means it rose, giving 1, and a zero input means it fell, giving
                    // -1. A missing element is treated like zero.
                    const auto* element = static_cast<const std::uint8_t*>(input[i]);
                    value = element != nullptr && *element != 0 ? 1 : -1;
                }
                break;
            default:
                break;
            }
            if (type == VN_DTYPE_DOUBLE) {
                static_cast<double*>(out)[i] = value;
            } else {
                static_cast<signed char*>(out)[i] = static_cast<signed char>(value);
            }
        }
    }
    if (getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
}

// ---- the port as a state owner ---------------------------------------------------------------------

bool TriggerPortBlock::getGrIsStateOwnerBlock() const
{
    if (VNFEAT_AllowExternalAccessToBlockState->value() <= 0) {
        return false;
    }
    switch (Descs::getInstance().getTriggerType(this)) {
    case TRIGGER_RISING:
    case TRIGGER_FALLING:
        return true;
    case TRIGGER_EITHER:
        return VNFEAT_SpecifyTrigSignIC->value() > 0;
    default:
        return false;
    }
}

vnsvDiagnosticImpl* TriggerPortBlock::getInvalidStateOwnerReason() const
{
    auto* self = const_cast<TriggerPortBlock*>(this);
    if (VNFEAT_SpecifyTrigSignIC->value() <= 0) {
        return self->CreateDiagnostic(Vantric::blocks::InvalidStateOwnerReasonTriggerPortNoInitState(), "");
    }
    return self->CreateDiagnostic(Vantric::blocks::InvalidStateOwnerReasonTriggerPort(), "");
}

// Gathers all objections into one chained diagnostic and returns null when there are none. Both
// tests can apply to the same port, so the first does not end the search.
vnsvDiagnosticImpl* TriggerPortBlock::checkStateOwnerBlkAfterDoPostProp()
{
    vnsvDiagnosticImpl* collected = nullptr;
    const auto add = [&collected](vnsvDiagnosticImpl* diagnostic) {
        if (collected == nullptr) {
            collected = diagnostic;
        } else {
            vnsvConcatenateDiagnosticsNoCheck(collected, diagnostic, false);
        }
    };
    const vnGraph* graph = getGraph();
    const VNBlock* subsystem = graph == nullptr ? nullptr : graph->GraphGetOwner();
    const VNTypeSys::DataTypeTable* table = subsystem == nullptr ? nullptr : subsystem->getGrDataTypeTable();
    const int type = subsystem == nullptr ? -1 : inputType(*subsystem, fSubsysCtrlInputPortIdx);
    if (table != nullptr && type >= 0 && table->isSignedDataType(type)) {
        add(CreateDiagnostic(
            Vantric::Engine::StateAccessForSignedTriggerPort(getFullPath(false), table->getDataTypeName(type)), ""));
    }
    // An either-edge port must start from state 0 or 1, the two values that a boolean state can
    // express; a negative start, 2, is reported.
    if (VNFEAT_SpecifyTrigSignIC->value() > 0 && Descs::getInstance().getTriggerType(this) == TRIGGER_EITHER &&
        fInitTrigSignalState != 0 && fInitTrigSignalState != 1) {
        add(CreateDiagnostic(Vantric::Engine::StateAccessForEitherRisingOrFallingTriggerPort(getFullPath(false)), ""));
    }
    return collected;
}

// The sign belongs to the subsystem's zero-crossing record, so the access record refers to the
// graph's owner and not to the port.
StateAccessCompInfo* TriggerPortBlock::createStateAccessCompInfo()
{
    const vnGraph* graph = getGraph();
    return new PrevZcSignStateAccessCompInfo(graph == nullptr ? nullptr : graph->GraphGetOwner(), fZcSignalIdx);
}

// Walks from the graph to the executing diagram to find the subsystem's run-time block. Any gap on
// the way leaves the record null; the access object is still created, and its reads and writes
// then do nothing.
StateAccessExecInfo* TriggerPortBlock::createStateAccessExecInfo()
{
    const vnGraph* graph = getGraph();
    const VNBlock* subsystem = graph == nullptr ? nullptr : graph->GraphGetOwner();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const VNExecBD* exec = compiled == nullptr ? nullptr : compiled->getExecBD();
    vnSimBlock_tag* record = exec == nullptr || subsystem == nullptr ? nullptr : exec->vnuGetSimBlockForBlock(subsystem);
    return new PrevZcSignStateAccessExecInfo(record, fZcSignalIdx);
}

TriggerPortStateOwnerPropInterface* TriggerPortStateOwnerPropInterface::getInstance()
{
    static auto* instance = new TriggerPortStateOwnerPropInterface(); // kept for the process
    return instance;
}

std::u16string TriggerPortStateOwnerPropInterface::getStateName(const VNBlock*) const
{
    return {};
}

// The state has one sign per trigger element, so its dimensions are those of the subsystem's
// control input. A block that is no control port, or has no owner or valid input, gets
// default-constructed dimensions.
VnDims TriggerPortStateOwnerPropInterface::getStateDims(const VNBlock* block) const
{
    const auto* port = dynamic_cast<const ControlPortBlock*>(block);
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    const VNBlock* subsystem = graph == nullptr ? nullptr : graph->GraphGetOwner();
    if (port == nullptr || subsystem == nullptr) {
        return VnDims();
    }
    const int index = port->getGrSubsysPortIndex(subsystem);
    return validInput(*subsystem, index) ? subsystem->getCompInputPortDims(index) : VnDims();
}

int TriggerPortStateOwnerPropInterface::getStateDataType(const VNBlock*) const
{
    // Agrees with the simulation read, which delivers one byte of 0 or 1 per element.
    return VN_DTYPE_BOOLEAN;
}

bool TriggerPortStateOwnerPropInterface::getStateComplexSignal(const VNBlock*) const
{
    return false;
}

int TriggerPortStateOwnerPropInterface::getStateSymbolicDims(const VNBlock*) const
{
    return 0;
}

// ---- access records --------------------------------------------------------------------------------

void* PrevZcSignStateAccessCompInfo::getStateVariable(void*) const
{
    XCGCG::CGIR_Block_IF* code = XCGCG::getXCGBlockForBlock(fSubsystem);
    return code == nullptr ? nullptr : code->getZcSignalVar(fZcSignalIdx);
}

XCGCG::IRNode* PrevZcSignStateAccessCompInfo::buildReadExpression(XCGCG::CGIR_Block_IF& block) const
{
    auto* variable = static_cast<XCGCG::IRNode*>(getStateVariable(&block));
    if (variable == nullptr) {
        return nullptr;
    }
    // The same test as the simulation read: the previous sign equals the positive sign.
    XCGCG::IRNode* read = block.createNode(kIRRead, {variable});
    // The constant's value 1.0 corresponds to the 1U in PrevZcSignStateAccessExecInfo::read; if
    // the two differed, generated code and simulation would disagree about the state.
    XCGCG::IRNode* positive = block.createNamedConstant("POS_ZCSIG", 1.0, true);
    XCGCG::IRNode* compare = block.createNode(kIRCompare, {read, positive});
    return block.makeExpression(compare, 0);
}

void PrevZcSignStateAccessCompInfo::cgReadFromState(void* currentBlock, VNBlock*)
{
    // The expression is kept in fLastRead instead of being returned. A call without a current
    // block resets it to null, so no expression from an earlier read remains.
    fLastRead = currentBlock == nullptr ? nullptr
                                        : buildReadExpression(*static_cast<XCGCG::CGIR_Block_IF*>(currentBlock));
}

void PrevZcSignStateAccessCompInfo::cgWriteToState(void*, VNBlock*) {}

void* PrevZcSignStateAccessExecInfo::getStateStorage() const
{
    return fSubsystem == nullptr ? nullptr
                                 : fSubsystem->getZcPrevSigns(recordIndex(fZcSignalIdx, fSubsystem->numZcPrevSigns));
}

// The count comes from the compiled record's width and is 0 when there is no record, which turns
// the loops in read and write into no-ops.
int PrevZcSignStateAccessExecInfo::getNumStateElements() const
{
    const VNBlock* subsystem = fSubsystem == nullptr ? nullptr : fSubsystem->block;
    const VnZcSignalInfo* record =
        subsystem == nullptr || fZcSignalIdx < 0 ? nullptr : subsystem->getCompZcSignalInfo(fZcSignalIdx);
    return record == nullptr ? 0 : record->width;
}

void PrevZcSignStateAccessExecInfo::read(VNExecBlock* accessor)
{
    const auto* state = static_cast<const std::uint8_t*>(getStateStorage());
    const vnSimPortSignal* out = accessor == nullptr ? nullptr : accessor->getOutputSignal(0);
    const VNBlock* block = accessor == nullptr ? nullptr : accessor->getOwningBlock();
    if (state == nullptr || out == nullptr || out->address == nullptr || block == nullptr ||
        block->getGrNumOutputPorts() < 1) {
        return;
    }
    // A variable-size output is filled to its current width, not to its compiled maximum.
    const int count = block->getCompOutputPortIsVarSize(0) ? out->currentWidth()
                                                           : block->getCompOutputPortDims(0).getCompositeWidth();
    // Never past the state's elements.
    const int n = std::min(count, getNumStateElements());
    auto* bytes = static_cast<std::uint8_t*>(out->address);
    for (int k = 0; k < n; ++k) {
        // Only the low two bits hold the sign, and 1 is positive: 0x01 and 0x05 read as 1, while
        // 0x00, 0x02 and 0x03 read as 0. If the output has four elements and the state three, the
        // fourth output byte stays unchanged.
        bytes[k] = (state[k] & 3U) == 1U ? 1 : 0;
    }
}

void PrevZcSignStateAccessExecInfo::write(VNExecBlock* accessor)
{
    auto* state = static_cast<std::uint8_t*>(getStateStorage());
    const VNBlock* block = accessor == nullptr ? nullptr : accessor->getOwningBlock();
    if (state == nullptr || block == nullptr) {
        return;
    }
    const int m = getNumStateElements();
    // The accessor's input 0 is read with a size of one byte per element, as fits a boolean. A
    // scalar input is shared, so its one value goes to every sign.
    const InputElements input(*block, *accessor, 0, 1);
    for (int k = 0; k < m; ++k) {
        if (const auto* element = static_cast<const std::uint8_t*>(input[k])) {
            // The byte is stored as it is: a 1 becomes the positive sign and reads back as 1, a 0
            // becomes zero and reads back as 0. Elements without a source keep their previous
            // sign.
            state[k] = *element;
        }
    }
}

VN_FILE_STATICS();
