/*
 * Turns one input of the parent subsystem into the condition under which the subsystem's work
 * runs. postSubsysEvalParams chooses a classic or a hardware mode handler, and the later compile
 * hooks and the task decoration forward to it, so that call has to come first. The handlers check
 * types, widths and rates during compilation and wrap the subsystem's tasks; at run time the
 * wrappers decide whether the wrapped task runs. Classic mode can also reserve zero-crossing
 * signals after propagation, a count that the registration and compute hooks then share.
 */
#include "langblocks/ctrlport/EnablePortBlock.hpp"

#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Descs = EnablePortBlockPrmDescs;

constexpr int kCapabilitySet = 2;
constexpr int kForceEmitLevel = 2;
// The classic-enable flag of the block's compiled information (also every port's "done" flag).
constexpr std::uint64_t kClassicEnableFlag = 0x200;
// Compiled output-port flag bit 36 (the engine's).
constexpr std::uint64_t kOutputFlagBit36 = std::uint64_t{1} << 36;
// The compiled input-port flag the zero-crossing registration sets.
constexpr std::uint32_t kZcInputFlag = 0x1000;
constexpr std::uint32_t kPreCompFlag = 0x4000;
constexpr std::uint8_t kZcEventByte = 63;
// Sample-time kind codes a state-enabled subsystem may have.
using vnexec::execspec::sampletime::SampleTime;

EnablePortBlockPrmDescs& descs()
{
    return *EnablePortBlockPrmDescs::getInstance();
}

// The stored text decides when there is one; the integer value counts only without it. A stored
// text other than "on" is therefore false even if the integer is 1.
bool paramIsOn(const VNBlock* block, int index)
{
    if (block == nullptr) {
        return false;
    }
    const char* text = block->getGrParamStoredText(index);
    return text != nullptr ? std::strcmp(text, "on") == 0 : block->getGrParamIntValue(index) == 1;
}

// Drops const so that compile-time setters can be called on the result. Gives null for a null
// block as well as for one that is not a subsystem.
SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return dynamic_cast<SubsystemBlock*>(const_cast<VNBlock*>(block));
}

const VNTypeSys::DataTypeTable* tableOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : block->getGrDataTypeTable();
}

std::string typeName(const VNBlock* block, int dataType)
{
    const VNTypeSys::DataTypeTable* table = tableOf(block);
    return table == nullptr ? std::string() : table->getDataTypeName(dataType);
}

// Without a table the type stands for itself, so callers can compare the result with a built-in
// type code in either case.
int aliasedThru(const VNBlock* block, int dataType)
{
    const VNTypeSys::DataTypeTable* table = tableOf(block);
    return table == nullptr ? dataType : table->getDataTypeAliasedThruTo(dataType);
}

// Zero crossing is on for the block's signals.
bool zcEnabled(const VNBlock& block)
{
    // The parameter alone is not enough: when zero-crossing finding is disabled for the block
    // before compilation, that wins over an "on" setting.
    return paramIsOn(&block, Descs::ZERO_CROSS) && !block.getPreCompZCFindingDisabled();
}

// The tolerance the ZeroCrossTolerance text gives ("auto": -1, the solver's).
double zcTolerance(const VNBlock& block)
{
    const char* text = block.getGrParamStoredText(Descs::ZERO_CROSS_TOLERANCE);
    if (text == nullptr) {
        return -1.0;
    }
    char* end = nullptr;
    // strtod leaves end at the start of the text when it finds no number, which is how "auto"
    // becomes -1. A text such as "1e-3" gives 0.001.
    const double value = std::strtod(text, &end);
    return end == text ? -1.0 : value;
}

// Where element i of the subsystem's enable input lives at run time (the addressing rule of the
// compiled storage kind); null when the run-time record has no such signal.
const void* enableElement(const SubsystemBlock& subsystem, const vnSimBlock_tag* simBlock, int port, int i,
                          std::size_t elementSize)
{
    const vnSimPortSignal* signal = simBlock == nullptr ? nullptr : simBlock->getInputSignal(port);
    if (signal == nullptr || signal->address == nullptr) {
        return nullptr;
    }
    const VNCompPortRecord& record = subsystem.getCompInputPortRecord(port);
    // Bits 17 and 18 of the flags hold the storage kind: 0x20000 gives 1 and 0x40000 gives 2.
    const int storage = static_cast<int>((record.flags >> 17) & 0x3);
    // Storage kind 2 and signals of width 1 have a single element that serves each i, so the index
    // stays 0 for them.
    const int index = storage != 2 && record.getCompositeWidth() != 1 ? i : 0;
    // Kind 1 stores a table of pointers, one per element, and the entry itself is the answer.
    // Otherwise the elements lie side by side: index 3 with 8-byte elements is 24 bytes after the
    // start.
    if (storage == 1) {
        return static_cast<void* const*>(signal->address)[index];
    }
    return static_cast<const unsigned char*>(signal->address) + static_cast<std::size_t>(index) * elementSize;
}

// The type in the run-time signal takes precedence. The compiled type is used when there is no
// signal or its type is negative.
int runTimeDataType(const SubsystemBlock& subsystem, const vnSimBlock_tag* simBlock, int port)
{
    const vnSimPortSignal* signal = simBlock == nullptr ? nullptr : simBlock->getInputSignal(port);
    if (signal != nullptr && signal->dataType >= 0) {
        return signal->dataType;
    }
    return subsystem.getCompInputPortDataType(port);
}

std::size_t runTimeElementSize(const vnSimBlock_tag* simBlock, int port, int dataType)
{
    const vnSimPortSignal* signal = simBlock == nullptr ? nullptr : simBlock->getInputSignal(port);
    // An element size of 0 in the signal counts as not given, and the size is then worked out from
    // the data type. Callers should pass the type from runTimeDataType so that type and size
    // describe the same signal.
    return signal != nullptr && signal->elementSize > 0 ? signal->elementSize : vnuDataTypeElementSize(dataType);
}

// Raises the message on the subsystem and not on the port block, so the subsystem is what the
// error is reported for. The subsystem must not be null.
[[noreturn]] void throwOnSubsystem(const VNBlock* subsystem, const resource_core::BaseMsgID& message)
{
    auto* block = const_cast<VNBlock*>(subsystem);
    block->ThrowException(block->CreateDiagnostic(message, ""));
    std::abort(); // ThrowException does not return
}

} // namespace

// ---- mode handlers ----------------------------------------------------------------------------------

EnableModeMethodHandler::~EnableModeMethodHandler() = default;

void EnableModeMethodHandler::DoPostPropagationTasks()
{
    fBlock->setCompForceEmitLevel(kForceEmitLevel);
    // Output 0 exists only while the block shows its output port, so its record may be touched
    // only after this test.
    if (fBlock->getGrNumOutputPorts() > 0) {
        fBlock->getCompOutputPortRecord(0).attribWord |= kOutputFlagBit36;
    }
}

// Accepts all dimensions by default; a handler with a width limit overrides this.
void EnableModeMethodHandler::postSubsysSetCompInputPortDimsFcn(const VNBlock*, int, const VnDims*) {}

// Handing back the same pointer means that no check is added. A handler that wants one returns a
// wrapper around the task instead.
SubsystemTask* EnableModeMethodHandler::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

SubsystemTask* EnableModeMethodHandler::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

void ClassicEnableModeMethodHandler::DoPostPropagationTasks()
{
    EnableModeMethodHandler::DoPostPropagationTasks();
    fBlock->setCompFlag(kClassicEnableFlag, true);
}

void ClassicEnableModeMethodHandler::postSubsysDoPostPropagationTasks(VNBlock* subsystem)
{
    // The count is cleared first so that each early return below leaves the port without
    // zero-crossing signals, even if an earlier compilation had reserved some.
    fBlock->setNumZcSignals(0);
    const int port = fBlock->getSubsysCtrlInputPortIdx();
    if (subsystem == nullptr || port < 0 || port >= subsystem->getGrNumInputPorts() || !zcEnabled(*fBlock)) {
        return;
    }
    const BlockSamplingInfo::SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(subsystem, 0);
    const bool continuous = vnexec::execspec::sampletime::IsOrHasContinuous(rate.get()) ||
                            vnexec::execspec::sampletime::IsOrHasZOHContinuous(rate.get());
    // Besides a continuous rate the signal must be double once aliases are resolved.
    // postSubsysComputeZcSignal depends on this, because it copies sizeof(double) bytes per
    // element without converting.
    if (!continuous || aliasedThru(subsystem, subsystem->getCompInputPortDataType(port)) != VN_DTYPE_DOUBLE) {
        return;
    }
    const int width = fBlock->getSubsysCtrlInputWidth();
    for (int i = 0; i < width; ++i) {
        // One continuous element is enough to reserve signals for the full width. If only element
        // 2 of 4 is continuous, the count becomes 4, and postSubsysRegisterZcSignalInfo later
        // masks out the other three.
        if (subsystem->getCompInputPortElementHasContinuousSampleTime(port, i)) {
            fBlock->setNumZcSignals(width);
            return;
        }
    }
}

void ClassicEnableModeMethodHandler::postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataTypeId)
{
    const VNTypeSys::DataTypeTable* table = tableOf(subsystem);
    if (table == nullptr) {
        return;
    }
    const std::u16string path = subsystem->getFullPath(false);
    // The checks look at the type behind the alias, while the messages name dataTypeId itself, so
    // users see the type name they chose.
    const int resolved = table->getDataTypeAliasedThruTo(dataTypeId);
    // SubsystemCheckEnableSignal asks the data type table whether each element is positive. A type
    // without that method is therefore refused here, during compilation, and not in the middle of
    // a run.
    if (!table->hasIsPositiveMethod(resolved)) {
        fBlock->ThrowException(fBlock->CreateDiagnostic(
            Vantric::DataType::EnablePortsMustHaveIsPositiveRegistered(path, table->getDataTypeName(dataTypeId)), ""));
    }
    // A fixed-point type with a bias may have no code for zero: slope 1 and bias 0.5 give -0.5,
    // 0.5, 1.5 and so on.
    if (table->isDataTypeOfCategory(resolved, VNTypeSys::DT_CATEGORY_FIXPT) &&
        !fxpDataTypeCanRepresentZero(table, resolved)) {
        fBlock->ThrowException(fBlock->CreateDiagnostic(
            Vantric::DataType::EnablePortsDataTypeNeedRepresentZero(path, table->getDataTypeName(dataTypeId)), ""));
    }
}

SubsystemTask* ClassicEnableModeMethodHandler::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return new CheckClassicEnableSignalInOutputTask(task);
}

SubsystemTask* ClassicEnableModeMethodHandler::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem,
                                                                  bool flag) const
{
    // The update task stays unwrapped when the flag is set or the subsystem also has a trigger
    // port; the wrapper's own test of the enable state is then not made.
    if (flag || (subsystem != nullptr && subsystem->getTriggerPortBlock() != nullptr)) {
        return task;
    }
    return new CheckClassicEnableSignalInUpdateTask(task);
}

// Three checks follow the shared work, and the first to fail throws: a single counting rate inside
// the subsystem, inputs that fit the subsystem's own rate, and an accepted kind of sample time.
void HardwareEnableModeMethodHandler::DoPostPropagationTasks()
{
    EnableModeMethodHandler::DoPostPropagationTasks();
    // Cleared explicitly, so that a value set by the classic handler cannot linger after a change
    // of mode.
    fBlock->setCompFlag(kClassicEnableFlag, false);
    const bdCompInfo* system = fBlock->getCompOwnerSystem();
    VNBlock* subsystem = system == nullptr ? nullptr : system->getBlock();
    if (subsystem == nullptr) {
        return;
    }
    const std::u16string path = subsystem->getFullPath(false);
    const auto* ss = asSubsystem(subsystem);
    const bdCompInfo* info = ss == nullptr ? nullptr : ss->GetSubsystemCompInfo();
    // Rates that do not count are taken off first. Three rates with two non-counting ones leave 1
    // and pass; three with one non-counting leave 2 and throw.
    if (info != nullptr && info->getNumRates() - info->getNumNonCountingRates() >= 2) {
        throwOnSubsystem(subsystem, Vantric::Engine::StateEnabledSubsystemMustBeSingleRate1(path));
    }
    if (VnGrClasses::hasVNContext()) {
        VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
        // Index -1 asks for the rate of the block itself, not of one of its inputs. It is the
        // reference for the loop below.
        const int ownRate = context.getRateIdOfPort(subsystem, -1);
        for (int port = 0; port < subsystem->getGrNumInputPorts(); ++port) {
            if (context.getRateIdOfPort(subsystem, port) == ownRate) {
                continue;
            }
            const VneActSrcs* sources = vneGetActSrcs(subsystem, port);
            if (sources == nullptr) {
                continue;
            }
            for (const VneActSrc& source : *sources) {
                // A different rate id is not yet an error. The context judges each active source
                // of that input, and a single refusal rejects the subsystem.
                if (!context.acceptsSourceSampleTimeForStateEnable(subsystem, source.getBlock(), source.getPort())) {
                    throwOnSubsystem(subsystem, Vantric::Engine::StateEnabledSubsystemMustBeSingleRate2(path));
                }
            }
        }
    }
    const BlockSamplingInfo::SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(subsystem, 1);
    // Starts as refused, so a missing rate and each kind not listed below end in the exception.
    bool accepted = false;
    if (rate.get() != nullptr) {
        const std::uint8_t kind = rate->getKind();
        if (kind == SampleTime::WRAPPER || kind == SampleTime::PERIODIC_WITH_OFFSET || kind == SampleTime::PERIODIC) {
            accepted = true;
        } else if (kind == SampleTime::UNION && rate->getMembers().size() == 2) {
            const SampleTime* first = rate->getMembers()[0].get();
            const SampleTime* second = rate->getMembers()[1].get();
            // The order of the two members matters: a periodic one has to come first and a
            // constant one second. A union of constant and periodic in the opposite order is
            // refused, as is one with three members.
            accepted = first != nullptr && second != nullptr &&
                       (first->getKind() == SampleTime::PERIODIC_WITH_OFFSET ||
                        first->getKind() == SampleTime::PERIODIC) &&
                       second->getKind() == SampleTime::CONSTANT;
        }
    }
    if (!accepted) {
        throwOnSubsystem(subsystem, Vantric::Engine::StateEnabledSubsystemMustHaveDiscreteOrTrigTs(path));
    }
}

void HardwareEnableModeMethodHandler::postSubsysDoPostPropagationTasks(VNBlock* subsystem)
{
    const int port = fBlock->getSubsysCtrlInputPortIdx();
    const VneActSrcs* sources = subsystem == nullptr || port < 0 ? nullptr : vneGetActSrcs(subsystem, port);
    if (sources != nullptr) {
        for (const VneActSrc& source : *sources) {
            VNBlock* block = source.getBlock();
            // A source port outside the block's real outputs has no compiled record to mark, so it
            // is skipped. The others get the same bit that DoPostPropagationTasks puts on this
            // block's own output.
            if (block != nullptr && source.getPort() >= 0 && source.getPort() < block->getGrNumOutputPorts()) {
                block->getCompOutputPortRecord(source.getPort()).attribWord |= kOutputFlagBit36;
            }
        }
    }
    // Reached with or without sources, so hardware mode ends with no zero-crossing signals in
    // either case.
    fBlock->setNumZcSignals(0);
}

void HardwareEnableModeMethodHandler::postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataTypeId)
{
    const VNTypeSys::DataTypeTable* table = tableOf(subsystem);
    if (table == nullptr) {
        return;
    }
    // VN_DTYPE_NONE is no entry to follow through the aliases, so it goes to the check as it is.
    const int resolved = dataTypeId == VN_DTYPE_NONE ? VN_DTYPE_NONE : table->getDataTypeAliasedThruTo(dataTypeId);
    if (!IsBuiltInOrUFix1DataType(table, resolved)) {
        throwOnSubsystem(subsystem, Vantric::DataType::InvalidEnableInputDataType(subsystem->getFullPath(false),
                                                                                  table->getDataTypeName(dataTypeId)));
    }
}

void HardwareEnableModeMethodHandler::postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int, const VnDims*)
{
    // Widths 0 and 1 pass, 2 and more throw. The width is read from the port block and not from
    // the dimensions argument; EnablePortBlock runs the base-class hook before it calls this one.
    if (subsystem != nullptr && fBlock->getSubsysCtrlInputWidth() >= 2) {
        throwOnSubsystem(subsystem, Vantric::Engine::StateEnableSignalMustBeScalar(subsystem->getFullPath(false)));
    }
}

SubsystemTask* HardwareEnableModeMethodHandler::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem,
                                                                   bool) const
{
    // With a reset port in the subsystem the update task is returned unwrapped, so this handler
    // adds no enable check to it.
    if (subsystem != nullptr && subsystem->getResetPortBlock() != nullptr) {
        return task;
    }
    return new CheckHardwareEnableSignalTask(task);
}

// ---- task wrappers ----------------------------------------------------------------------------------

void CheckClassicEnableSignalInOutputTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    // The wrapped task is passed on and not run here. Unlike the update wrapper, this one leaves
    // both the test of the signal and the call of the task to the context.
    VnGrClasses::GetVNContext().runClassicEnabledSubsystemOutput(subsystem, simBlock, getWrappedTask());
}

void CheckClassicEnableSignalInUpdateTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    // If the run-time record carries an enable state, the update follows it and does not evaluate
    // the signal again; evaluating it a second time could give another answer if the input has
    // changed in between. The signal is read only when no such state exists.
    const bool enabled = simBlock != nullptr && simBlock->enableState != nullptr
                             ? *simBlock->enableState != 0
                             : EnablePortBlock::SubsystemCheckEnableSignal(subsystem, simBlock);
    if (enabled && getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
}

void CheckHardwareEnableSignalTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    const auto* port =
        subsystem == nullptr ? nullptr
                             : dynamic_cast<const EnablePortBlock*>(subsystem->getCompEnablePortBlockInHardwareEnableMode());
    // Without an enable port in hardware mode the wrapped task does not run at all. A port that
    // was found also proves that subsystem is not null, which the lines below rely on.
    if (port == nullptr) {
        return;
    }
    const int index = port->getSubsysCtrlInputPortIdx();
    const vnSimPortSignal* signal = simBlock == nullptr ? nullptr : simBlock->getInputSignal(index);
    // Only the start address of the signal is used. One element is enough because the hardware
    // handler refuses widths of 2 and more during compilation.
    const void* data = signal == nullptr ? nullptr : signal->address;
    const int type = aliasedThru(subsystem, runTimeDataType(*subsystem, simBlock, index));
    if (StateConfiguratorBlockMgr::CheckEnableHigh(simBlock, data, type) && getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
}

// ---- construction -----------------------------------------------------------------------------------

EnablePortBlock::EnablePortBlock(VnBlockContext* context) : ControlPortBlock(ENABLEPORT_BLOCK, context) {}

// The mode handler is not taken over, since it points back to the block it was made for. The copy
// gets its own when postSubsysEvalParams runs on it.
EnablePortBlock::EnablePortBlock(const EnablePortBlock* other) : ControlPortBlock(*other) {}

EnablePortBlock::~EnablePortBlock() = default;

VNBlock* EnablePortBlock::CreateDefaultBlock(VnBlockContext* context)
{
    auto* block = new EnablePortBlock(context);
    ControlPortBlock::ConfigureDefaultBlock(block, "Enable Port", &descs());
    static const char* const groups[] = {"Vantric:dialog:Main", "Vantric:dialog:SignalAttributes"};
    BlockUtilities::DialogInfoUtilities::setArrayGroupNames(block->getDialogInfo(), groups, 2);
    return block;
}

VNBlock* EnablePortBlock::Clone() const
{
    auto* copy = new EnablePortBlock(this);
    // Sets the lowest bit and keeps the other bits as the copy constructor left them.
    copy->setCloneByte(static_cast<std::uint8_t>(copy->getCloneByte() | 0x1));
    return copy;
}

// The mode is not stored separately but read from the type of the handler. Before
// postSubsysEvalParams has made one, the answer is false.
bool EnablePortBlock::isInHardwareEnableMode() const noexcept
{
    return dynamic_cast<const HardwareEnableModeMethodHandler*>(fModeHandler.get()) != nullptr;
}

// ---- block operations -------------------------------------------------------------------------------

void EnablePortBlock::DialogCallback(int paramIndex)
{
    descs().DialogCallback(this, paramIndex);
}

void EnablePortBlock::DoPostPropagationTasks()
{
    // There is no handler until postSubsysEvalParams has run. The forwarding methods below make
    // the same test and then do nothing of their own or hand back their task unchanged.
    if (fModeHandler != nullptr) {
        fModeHandler->DoPostPropagationTasks();
    }
}

void EnablePortBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode)
{
    // Only evaluation mode 0 may add or remove the output port; in the others the number of ports
    // stays as it is.
    if (static_cast<int>(mode) != 0) {
        return;
    }
    const int wanted = paramIsOn(this, Descs::SHOW_OUTPUT_PORT) ? 1 : 0;
    if (getGrNumOutputPorts() != wanted) {
        setGrNumOutputPorts(wanted, nullptr);
    }
}

void EnablePortBlock::InitOrCheckPreCompileData()
{
    const bool output = getGrNumOutputPorts() == 1;
    if (output) {
        // Dimensions and data type start out undetermined so that propagation can settle them.
        setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
        setPreCompOutputPortDataType(0, -1);
        setPreCompOutputPortSymbolicDims(0, 0);
    }
    if (!getIsInHardwareEnvironment()) {
        // A block that shows its output must not count as fixed in minor steps, because the output
        // follows the enable signal there as well. Without an output there is nothing to
        // recompute. In a hardware environment the setting is left alone.
        setPreCompFixedInMinorStep(!output);
    }
    setPreCompNDSignalCompliant(true);
    setPreCompFlags(getPreCompFlags() | kPreCompFlag);
}

const VnBlockCapabilities* EnablePortBlock::getCapabilities() const
{
    // The record is the block base's; making it is part of answering.
    VnBlockCapabilities* capabilities = const_cast<EnablePortBlock*>(this)->AllocCapabilities(kCapabilitySet);
    if (capabilities != nullptr) {
        for (int capability : {10, 13}) {
            capabilities->add(capability, 1, nullptr);
        }
    }
    return capabilities;
}

void EnablePortBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    ControlPortBlock::checkCanAddToGraph(atRoot, graph);
    if (graph == nullptr) {
        return;
    }
    const VNBlock* trigger = graph->getControlPortBlock(GRAPH_SLOT_TRIGGER);
    // Only a trigger of the function-call type conflicts with an enable port; other trigger types
    // may share the graph with it. A reset port, tested next, conflicts whatever its settings are.
    if (trigger != nullptr && GetBlockTriggerType(trigger) == TRIGGER_FUNCTION_CALL) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::NoEnabWithTrigFcnCall(graph->getFullPath(false)), ""));
    }
    if (graph->getControlPortBlock(GRAPH_SLOT_RESET) != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::NoEnabWithReset(graph->getFullPath(false)), ""));
    }
}

// ---- control-port operations ------------------------------------------------------------------------

void EnablePortBlock::drawIconInRect(WinRec_tag* window, const krrect* rect) const
{
    blk_DrawEnableIconInRect(this, window, rect);
}

void EnablePortBlock::checkOutputPortDataType(int dataType, int resolvedDataType) const
{
    // The resolved type is tested, so an alias of double or boolean passes, while the message
    // names the type before resolution.
    if (resolvedDataType == VN_DTYPE_DOUBLE || resolvedDataType == VN_DTYPE_BOOLEAN) {
        return;
    }
    auto* self = const_cast<EnablePortBlock*>(this);
    self->ThrowException(
        self->CreateDiagnostic(Vantric::DataType::OutputMustBeBoolOrDbl(getFullPath(false), typeName(this, dataType)), ""));
}

void EnablePortBlock::postSubsysEvalParams(VNBlock* subsystem)
{
    ControlPortBlock::postSubsysEvalParams(subsystem);
    // Both conditions are needed for hardware mode; with only one of them the block is classic.
    // Each call replaces the handler, so a changed setting takes effect at the next evaluation.
    if (getIsInHardwareEnvironment() && VNFEAT_StateControl->value() > 0) {
        fModeHandler = std::make_unique<HardwareEnableModeMethodHandler>(this);
        return;
    }
    fModeHandler = std::make_unique<ClassicEnableModeMethodHandler>(this);
    // Only classic mode passes the states setting on to the subsystem. The hardware branch has
    // returned by now and leaves the subsystem's value untouched.
    if (auto* owner = asSubsystem(subsystem)) {
        owner->setStatesResetSetting(getGrParamIntValue(Descs::STATES_WHEN_ENABLING));
    }
}

void EnablePortBlock::postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims)
{
    ControlPortBlock::postSubsysSetCompInputPortDimsFcn(subsystem, port, dims);
    if (fModeHandler != nullptr) {
        fModeHandler->postSubsysSetCompInputPortDimsFcn(subsystem, port, dims);
    }
}

void EnablePortBlock::postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType)
{
    // The handler goes first here, in contrast to the dimensions hook above, so an unsuitable type
    // throws before the base class has dealt with it.
    if (fModeHandler != nullptr) {
        fModeHandler->postSubsysSetCompInputPortDataTypeFcn(subsystem, dataType);
    }
    ControlPortBlock::postSubsysSetCompInputPortDataTypeFcn(subsystem, dataType);
}

void EnablePortBlock::postSubsysDoPostPropagationTasks(VNBlock* subsystem)
{
    if (fModeHandler != nullptr) {
        fModeHandler->postSubsysDoPostPropagationTasks(subsystem);
    }
}

void EnablePortBlock::postSubsysRegisterZcSignalInfo(VNBlock* subsystem)
{
    if (subsystem == nullptr) {
        return;
    }
    const double tolerance = zcTolerance(*this);
    const int n = fNumZcSignals;
    const int port = fSubsysCtrlInputPortIdx;
    const bool on = zcEnabled(*this);
    int k = 0;
    // Counts the elements that take part. If all do, the entry gets type 0 and needs no mask;
    // otherwise it gets type 2 and a mask. With n = 4 and one continuous element, k is 1 and the
    // type is 2.
    for (int i = 0; i < n; ++i) {
        if (on && subsystem->getCompInputPortElementHasContinuousSampleTime(port, i)) {
            ++k;
        }
    }
    const int index =
        subsystem->setCompCreateAndAddZcSignalInfo("Enable", n, kZcEventByte, tolerance, k == n ? 0 : 2, false);
    // With n = 0 both numbers are 0, so an empty entry of type 0 is registered and no mask is
    // written.
    if (k != n && n > 0) {
        VnZcSignalInfo* info = subsystem->getCompZcSignalInfo(index);
        for (int i = 0; i < n; ++i) {
            const bool counts = on && subsystem->getCompInputPortElementHasContinuousSampleTime(port, i);
            // A set bit excludes the element, hence the negation; postSubsysComputeZcSignal reads
            // the mask the same way round.
            info->setElementMaskBit(i, !counts);
        }
    }
    // Depends only on a valid port index: the flag is set on the subsystem's input even when no
    // signals were reserved.
    if (port >= 0 && port < subsystem->getGrNumInputPorts()) {
        subsystem->getCompInputPortRecord(port).flags |= kZcInputFlag;
    }
}

void EnablePortBlock::postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType)
{
    const SubsystemBlock* ss = asSubsystem(subsystem);
    const VnZcSignalInfo* info = ss == nullptr ? nullptr : ss->getCompZcSignalInfo(fZcSignalIdx);
    double* values = simBlock == nullptr ? nullptr : simBlock->getZcSignalValues(fZcSignalIdx);
    if (info == nullptr || values == nullptr) {
        return;
    }
    for (int i = 0; i < fNumZcSignals; ++i) {
        // Type 0 uses all elements and type 2 only those whose mask bit is clear. For each other
        // element the slot in values keeps what it held.
        const bool counts = info->signalType == 0 || (info->signalType == 2 && !info->getElementMaskBit(i));
        if (!counts) {
            continue;
        }
        // The raw bytes are copied, which is right only for double signals; the handler reserves
        // zero-crossing signals for no other type. An element without an address is skipped.
        if (const void* element = enableElement(*ss, simBlock, fSubsysCtrlInputPortIdx, i, sizeof(double))) {
            std::memcpy(&values[i], element, sizeof(double));
        }
    }
}

SubsystemTask* EnablePortBlock::DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const
{
    return fModeHandler == nullptr ? task : fModeHandler->DecorateOutputTask(task, subsystem, flag);
}

SubsystemTask* EnablePortBlock::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const
{
    return fModeHandler == nullptr ? task : fModeHandler->DecorateUpdateTask(task, subsystem, flag);
}

bool EnablePortBlock::setTsForResetableOutports() const
{
    return fModeHandler != nullptr && fModeHandler->setTsForResetableOutports();
}

bool EnablePortBlock::DisallowConstTsAndPrmTs() const
{
    return paramIsOn(this, Descs::DISALLOW_CONST_TS_AND_PRM_TS);
}

void EnablePortBlock::copyRootControlPortParametersToInport(VNBlock* inport) const
{
    // Each value as its dialog text (an on/off parameter keeps its setting, not a text).
    const auto text = [this](int index) { return getGrParamUValue(index, false); };
    CopySignalAttributesToInport(inport, text(Descs::PORT_DIMENSIONS), text(Descs::SAMPLE_TIME),
                                 getGrParamIntValue(Descs::SAMPLE_TIME_TYPE), text(Descs::OUT_MIN),
                                 text(Descs::OUT_MAX), text(Descs::OUT_DATA_TYPE_STR), text(Descs::INTERPOLATE));
}

void EnablePortBlock::fillInGraphicalInterfaceInformation(vnsGraphicalInterface& info) const
{
    // The context may supply a different text for the block's name, so it is asked first; without
    // a context the plain name is used.
    const std::u16string name =
        VnGrClasses::hasVNContext() ? VnGrClasses::GetVNContext().getBlockNameText(this) : getName();
    const GraphicalInterface::Enableport port(name, getDlgPrmStatesWhenEnablingEnumStr());
    info.addEnableport(port);
}

const Color_tag* EnablePortBlock::getPortColor() const
{
    const vnGraph* graph = getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (diagram != nullptr && diagram->hasSampleTimeColoringData() && diagram->getSampleTimeColoringMode() == 1) {
        const BlockSamplingInfo::SampleTimeHandle rate = QuerySimStatusSetting(2, true)
                                                             ? BlockSamplingInfo::getBlockRate(this, 0)
                                                             : BlockSamplingInfo::getBlockRate(this, 1);
        if (rate.get() != nullptr && rate->getKind() == SampleTime::CONTINUOUS) {
            // Only a continuous rate gets a colour of its own, and the number depends on the
            // solver: 2 for fixed-step, 8 otherwise. In all other cases the block's foreground
            // colour is returned.
            return vnuGetStandardColor(diagram->isSolverFixedStep() ? 2 : 8);
        }
    }
    return getGrForegroundColorPtr();
}

// ---- propagation ------------------------------------------------------------------------------------

void EnablePortBlock::SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*,
                                                   vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                   vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

void EnablePortBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                    vn_propagation::PropMgr::BlocksQ* queue,
                                                    vn_propagation::PropMgr& run)
{
    SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

// ---- own operations ---------------------------------------------------------------------------------

const char* EnablePortBlock::getDlgPrmStatesWhenEnablingEnumStr() const
{
    // Static so that the returned pointer stays valid after the call. The text is shared by all
    // blocks of this type and overwritten by the next call, so a caller that needs it longer must
    // copy it.
    static std::string text;
    text = fl::i18n::to_string(getGrParamUValue(Descs::STATES_WHEN_ENABLING, false));
    return text.c_str();
}

// The subsystem is enabled as soon as one element is positive: [0 0 3] gives true at the third
// element, [0 -1 0] gives false. A missing enable port, an empty signal or a missing data type
// table counts as disabled.
bool EnablePortBlock::SubsystemCheckEnableSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    const auto* port = subsystem == nullptr ? nullptr : dynamic_cast<const EnablePortBlock*>(subsystem->getCompEnablePortBlock());
    if (port == nullptr) {
        return false;
    }
    const int width = port->getSubsysCtrlInputWidth();
    if (width <= 0) {
        return false;
    }
    const int index = port->getSubsysCtrlInputPortIdx();
    const int type = runTimeDataType(*subsystem, simBlock, index);
    const std::size_t size = runTimeElementSize(simBlock, index, type);
    auto* table = const_cast<VNTypeSys::DataTypeTable*>(subsystem->getGrDataTypeTable());
    if (table == nullptr) {
        return false;
    }
    for (int i = 0; i < width; ++i) {
        const void* element = enableElement(*subsystem, simBlock, index, i, size);
        bool positive = false;
        // A status other than 1 means that the test itself failed, not that the element is zero or
        // negative, so it must not be taken for "disabled".
        if (table->isPositiveWithStatus(type, 1, element, nullptr, &positive) != 1) {
            vnsvDiagnosticImpl* queue = BlockUtilities::vnExtractErrorQueueFromDTATypeTable(table);
            const std::u16string path = subsystem->getFullPath(false);
            const std::string name = table->getDataTypeName(type);
            vnsvDiagnosticImpl* diagnostic = nullptr;
            // The detail left by the failed test goes into the message and is then cleared, so
            // that a later failure does not report it again.
            if (table->hasPendingErrorDetail()) {
                diagnostic = subsystem->CreateDiagnostic(
                    Vantric::DataType::SpecificInvIsPositiveForEnablePortDType(path, name, table->getPendingErrorDetail()),
                    "");
                table->clearPendingErrorDetail();
            } else {
                diagnostic =
                    subsystem->CreateDiagnostic(Vantric::DataType::InvIsPositiveForEnablePortDType(path, name), "");
            }
            // The new message is appended to the table's error queue so that both are thrown
            // together. If CreateDiagnostic returned the queue itself, appending would link it to
            // itself.
            if (diagnostic != nullptr && diagnostic != queue) {
                vnsvConcatenateDiagnosticsNoCheck(queue, diagnostic, false);
            }
            subsystem->ThrowException(queue);
        }
        if (positive) {
            return true;
        }
    }
    return false;
}

VN_FILE_STATICS();
