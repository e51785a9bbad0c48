/*
 * Checks a subsystem's reset signal in major time steps and, when it fires, disables,
 * re-initialises and enables the run-time block. Evaluating the subsystem's parameters picks a
 * mode handler, whose decorators wrap the output or the update task in a check that decides at run
 * time. Before that, the compile-time callbacks validate the signal's width and type, settle
 * whether it needs a zero-crossing signal and register its record. The run-time checks join that
 * record with the event bytes of the run-time block, so edge resets depend on the registration.
 * The inherited control port index links both halves.
 */
#include "langblocks/ctrlport/ResetPortBlock.hpp"

#include "langblocks/ctrlport/EnablePortBlock.hpp"
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using Descs = ResetPortBlockPrmDescs;

constexpr int kForceEmitLevel = 2;
// The block-type flag that makes the reset port available.
constexpr std::uint32_t kAvailableFlag = 0x100;
// The compiled input-port flag that says the zero-crossing signal is located between steps.
constexpr std::uint32_t kZcInputFlag = 0x1000;
// Flags of the zero-crossing record.
constexpr std::uint8_t kRecordActive = 0x01;
constexpr std::uint8_t kRecordBooleanLike = 0x02;
// Set for whatever is not known to be signed, including a signal whose type cannot be looked up.
constexpr std::uint8_t kRecordUnsigned = 0x04;

// Answers null both for a null block and for a block of another class, so callers test the result
// and not the argument.
SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return dynamic_cast<SubsystemBlock*>(const_cast<VNBlock*>(block));
}

// Follows aliases to the underlying type, so that callers can compare the result with built-in ids
// such as VN_DTYPE_DOUBLE. Without a block or a table, or for VN_DTYPE_NONE, the id comes back
// unchanged.
int aliasedThru(const VNBlock* block, int dataType)
{
    const VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    return table == nullptr || dataType == VN_DTYPE_NONE ? dataType : table->getDataTypeAliasedThruTo(dataType);
}

// Reports the error against the subsystem, not the reset port, and ends the calling method: code
// after such a check may assume that it passed. The const is cast away because the dimension and
// data type callbacks hold a const subsystem.
[[noreturn]] void throwOnSubsystem(const VNBlock* subsystem, const resource_core::BaseMsgID& message)
{
    auto* block = const_cast<VNBlock*>(subsystem);
    block->ThrowException(block->CreateDiagnostic(message, ""));
    std::abort(); // ThrowException does not return
}

// Changes only the masked bit: 0x05 with mask 0x02 switched on gives 0x07, and 0x07 with mask 0x04
// switched off gives 0x03. The cast is needed because the bit operators widen the byte to int.
void setBit(std::uint8_t& byte, std::uint8_t mask, bool on)
{
    byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

// The reset port the subsystem compiled with (null when none).
const ResetPortBlock* compiledResetPort(const SubsystemBlock* subsystem)
{
    return subsystem == nullptr ? nullptr : dynamic_cast<const ResetPortBlock*>(subsystem->getCompResetPortBlock());
}

// An edge event: the port has a zero-crossing signal whose record is active and whose event byte in
// the run-time block is set.
bool edgeEventOccurred(const ResetPortBlock& port, const SubsystemBlock& subsystem, const vnSimBlock_tag& simBlock)
{
    const int index = port.getZcSignalIdx();
    // Without a zero-crossing signal no edge can be seen, and a negative index must not reach the
    // two lookups below.
    if (index < 0) {
        return false;
    }
    const VnZcSignalInfo* record = subsystem.getCompZcSignalInfo(index);
    const std::uint8_t* events = simBlock.getZcEventBytes(index);
    // Looking at the first event byte is enough, since a reset signal wider than one element is
    // refused during compilation.
    return record != nullptr && (record->flagByte & kRecordActive) != 0 && events != nullptr && events[0] != 0;
}

// A reset requested through the first event flag, independent of the signal. The count and the
// pointer are both tested before the flag is read.
bool pendingReset(const vnSimBlock_tag& simBlock)
{
    return simBlock.numEventFlags >= 1 && simBlock.eventFlags != nullptr && simBlock.eventFlags[0] != 0;
}

// The feature value picks the call: below 1 it is Initialize, from 1 on ResetInitialize. Classic
// and hardware resets share this helper, so a change here alters both.
void reinitialize(vnSimBlock_tag& simBlock)
{
    if (VNFEAT_SubsystemInitializationOrderChange->value() < 1) {
        simBlock.Initialize();
    } else {
        simBlock.ResetInitialize();
    }
}

// The classic reset: the solver is reset after the re-initialisation when the system counts event
// flags, and the first flag is cleared before the system is enabled again.
void classicReset(SubsystemBlock* subsystem, vnSimBlock_tag& simBlock)
{
    simBlock.Disable();
    reinitialize(simBlock);
    if (simBlock.numEventFlags >= 1) {
        vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().requestSolverReset(&simBlock);
        // Null means success. A diagnostic ends the reset here, before the flag is cleared and the
        // block enabled.
        if (diagnostic != nullptr) {
            subsystem->ThrowException(diagnostic);
        }
        if (simBlock.eventFlags != nullptr) {
            // pendingReset reads this flag in the next major step; left set, it would reset the
            // subsystem again without a new request.
            simBlock.eventFlags[0] = 0;
        }
    }
    simBlock.Enable();
}

// Unlike classicReset, this requests no solver reset and leaves the event flags alone; the
// hardware check does not consult pendingReset either.
void hardwareReset(vnSimBlock_tag& simBlock)
{
    simBlock.Disable();
    reinitialize(simBlock);
    simBlock.Enable();
}

// The block's zero-crossing setting: ZeroCross on and zero-crossing finding not switched off.
bool zcEnabled(const VNBlock& block)
{
    const char* text = block.getGrParamStoredText(Descs::ZERO_CROSS);
    // Stored text wins over the number: "on" is on and other text is off. Only when no text is
    // stored does the integer value decide, with 1 as on.
    const bool on = text != nullptr ? std::strcmp(text, "on") == 0 : block.getGrParamIntValue(Descs::ZERO_CROSS) == 1;
    return on && !block.getPreCompZCFindingDisabled();
}

// Splits the trigger types into two families: edge types need a recorded event, the others are
// judged by levelResetIsActive first. A trigger type not listed here is handled as a level type by
// both check tasks.
bool isEdgeType(int type)
{
    return type == Descs::RESET_RISING || type == Descs::RESET_FALLING || type == Descs::RESET_EITHER;
}

// The trigger-type glyph, in the block's foreground colour, then the letter "R" in the block's font
// (smaller on the subsystem's port than in the block's own icon).
void drawResetIcon(const ResetPortBlock& block, WinRec_tag* window, const krrect* rect, bool onSubsystem)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    const double width = guiRectWidth(*rect);
    const double height = guiRectHeight(*rect);
    // The level glyphs keep a margin of a tenth of the width on each side. With left 0 and width
    // 100, x0 is 10 and w is 80, so x(0.5) gives 10 + 40 = 50; with top 0 and height 40, yl is 30
    // and yh is 10.
    const int x0 = rect->left + static_cast<int>(0.1 * width);
    const int w = static_cast<int>(0.8 * width);
    const auto yl = static_cast<std::int16_t>(static_cast<int>(rect->top + 0.75 * height));
    const auto yh = static_cast<std::int16_t>(static_cast<int>(rect->top + 0.25 * height));
    const auto x = [&](double fraction) { return static_cast<std::int16_t>(x0 + static_cast<int>(fraction * w)); };
    const auto line = [&](double from, std::int16_t fromY, double to, std::int16_t toY) {
        blk_wm_MoveTo(window, x(from), fromY);
        blk_wm_LineTo(window, x(to), toY);
    };

    blk_SetFGColorPtr(window, block.getGrForegroundColorPtr());
    // The edge glyphs come from a shared routine whose last argument gives the direction: 1
    // rising, -1 falling, 0 either. The level types are drawn stroke by stroke, and an unknown
    // value draws only the letter.
    switch (block.getResetTriggerType()) {
    case Descs::RESET_RISING:
        blk_DrawTriggerIconInRect(&block, window, rect, 1);
        break;
    case Descs::RESET_FALLING:
        blk_DrawTriggerIconInRect(&block, window, rect, -1);
        break;
    case Descs::RESET_EITHER:
        blk_DrawTriggerIconInRect(&block, window, rect, 0);
        break;
    case Descs::RESET_LEVEL:
        // One pulse drawn as a connected path: each LineTo starts where the last one ended, so the
        // order of these calls matters.
        blk_wm_MoveTo(window, x(0.2), yl);
        blk_wm_LineTo(window, x(0.35), yl);
        blk_wm_LineTo(window, x(0.35), yh);
        blk_wm_LineTo(window, x(0.65), yh);
        blk_wm_LineTo(window, x(0.65), yl);
        blk_wm_LineTo(window, x(0.8), yl);
        break;
    case Descs::RESET_LEVEL_HOLD:
        // A baseline and three uprights joined at the top. Each stroke moves the pen first, so
        // none depends on the one before.
        line(0.15, yl, 0.85, yl);
        for (double stroke : {0.3, 0.5, 0.7}) {
            line(stroke, yl, stroke, yh);
        }
        line(0.3, yh, 0.7, yh);
        break;
    default:
        break;
    }

    const dxFont* font = block.getGrFont();
    if (font == nullptr) {
        return;
    }
    const double xFactor = onSubsystem ? 1.1 : 0.91;
    const double yFactor = onSubsystem ? 1.2 : 1.0;
    // A copy of the window's font, put back after the letter is drawn so that later drawing in
    // this window keeps its font.
    const dxFont before = window->font;
    dxFont letter = *font;
    // In the block's own icon the letter grows with the rectangle: 20 by 20 gives sqrt(400 / 400)
    // = 1 and a factor of 0.71, 40 by 40 gives 2 and 1.42. On the subsystem the factor stays 0.75
    // whatever the size.
    letter.size = onSubsystem ? font->size * 0.75 : font->size * 0.71 * std::sqrt(width * height / 400.0);
    blk_SetWindowFont(window, &letter);
    blk_wm_SetTextAlignment(window, 2, 4);
    // x0 already holds the left margin, so with left 0 and width 100 the letter lands at 91 + 10 =
    // 101 in the icon and at 110 + 10 = 120 on the subsystem, to the right of the glyph.
    blk_wm_MoveTo(window, static_cast<std::int16_t>(static_cast<int>(xFactor * width + x0)),
                  static_cast<std::int16_t>(static_cast<int>(rect->top + yFactor * height)));
    blk_wm_DrawString(window, u"R");
    blk_SetWindowFont(window, &before);
}

} // namespace

// ---- mode handlers ----------------------------------------------------------------------------------

ResetModeMethodHandler::~ResetModeMethodHandler() = default;

SubsystemTask* ResetModeMethodHandler::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

SubsystemTask* ResetModeMethodHandler::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

// Only the output task is wrapped; the update task passes through the base handler unchanged.
SubsystemTask* ClassicResetModeMethodHandler::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return new CheckClassicResetSignalInOutputTask(task);
}

SubsystemTask* HardwareResetModeMethodHandler::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem,
                                                                  bool) const
{
    // The wrapper added last runs first. The enable check goes on before the reset check, so a
    // step that resets reaches neither the enable check nor the update.
    if (subsystem != nullptr && subsystem->getEnablePortBlockInHardwareEnableMode() != nullptr) {
        task = new CheckHardwareEnableSignalTask(task);
    }
    return new CheckHardwareResetSignalInUpdateTask(task);
}

// ---- task wrappers ----------------------------------------------------------------------------------

void CheckClassicResetSignalInOutputTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    const ResetPortBlock* port = compiledResetPort(subsystem);
    if (port != nullptr && simBlock != nullptr && simBlock->timeStepKind == vnSimBlock_tag::MAJOR_TIME_STEP) {
        const bool edge = edgeEventOccurred(*port, *subsystem, *simBlock);
        bool reset = pendingReset(*simBlock);
        // A pending reset needs no look at the signal; only without one does the trigger type
        // decide.
        if (!reset) {
            const int type = port->getResetTriggerType();
            if (isEdgeType(type)) {
                reset = edge;
            } else {
                // With the level inactive but an edge recorded, RESET_LEVEL still resets (false ||
                // true), while RESET_LEVEL_HOLD does not (false || false).
                reset = port->levelResetIsActive(subsystem, simBlock) || (type == Descs::RESET_LEVEL && edge);
            }
        }
        if (reset) {
            classicReset(subsystem, *simBlock);
        }
        // An edge that reset nothing, as can happen with a held level, is still notified.
        if (reset || edge) {
            simBlock->NotifyEvent();
        }
    }
    // A reset above is complete by now, so these outputs are computed from the re-initialised
    // state.
    if (getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
}

void CheckHardwareResetSignalInUpdateTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    if (simBlock == nullptr || simBlock->timeStepKind != vnSimBlock_tag::MAJOR_TIME_STEP) {
        return;
    }
    const ResetPortBlock* port = compiledResetPort(subsystem);
    // Without a compiled reset port both edge and reset stay false, and the wrapped update runs as
    // it would undecorated.
    const bool edge = port != nullptr && edgeEventOccurred(*port, *subsystem, *simBlock);
    bool reset = false;
    if (port != nullptr) {
        const int type = port->getResetTriggerType();
        reset = isEdgeType(type) ? edge
                                 : port->levelResetIsActive(subsystem, simBlock) || (type == Descs::RESET_LEVEL && edge);
    }
    // Returning early keeps the re-initialised states as they are, since the wrapped update does
    // not run over them in this step.
    if (reset) {
        hardwareReset(*simBlock);
        simBlock->NotifyEvent();
        return;
    }
    if (getWrappedTask() != nullptr) {
        getWrappedTask()->doWork(subsystem, simBlock);
    }
    // Only the level types raise the notification for an edge that reset nothing.
    if (port != nullptr && !isEdgeType(port->getResetTriggerType()) && edge) {
        simBlock->NotifyEvent();
    }
}

// ---- construction -----------------------------------------------------------------------------------

ResetPortBlock::ResetPortBlock(VnBlockContext* context) : ControlPortBlock(RESETPORT_BLOCK, context)
{
    setBlockTypeFlag(kAvailableFlag, VNFEAT_ResettableSubsystem->value() > 0);
}

// The handler is left out because it points back at the port it was made for; the copy gets its
// own when its subsystem's parameters are evaluated.
ResetPortBlock::ResetPortBlock(const ResetPortBlock* other) : ControlPortBlock(*other) {}

ResetPortBlock::~ResetPortBlock() = default;

VNBlock* ResetPortBlock::CreateDefaultBlock(VnBlockContext* context)
{
    auto* block = new ResetPortBlock(context);
    ControlPortBlock::ConfigureDefaultBlock(block, "Reset Port", Descs::getInstance());
    return block;
}

VNBlock* ResetPortBlock::Clone() const
{
    return new ResetPortBlock(this);
}

int ResetPortBlock::getResetTriggerType() const
{
    return getGrParamIntValue(Descs::RESET_TRIGGER_TYPE);
}

// Answers false without a run-time block. The input is found through the inherited port index, so
// that index must be set before the check tasks run.
bool ResetPortBlock::levelResetIsActive(const VNBlock* subsystem, const vnSimBlock_tag* simBlock) const
{
    return simBlock != nullptr && simBlock->LevelResetIsActive(subsystem, fSubsysCtrlInputPortIdx);
}

// ---- block operations -------------------------------------------------------------------------------

void ResetPortBlock::DialogCallback(int paramIndex)
{
    Descs::getInstance()->DialogCallback(this, paramIndex);
}

void ResetPortBlock::DoPostPropagationTasks()
{
    const bdCompInfo* system = getCompOwnerSystem();
    VNBlock* subsystem = system == nullptr ? nullptr : system->getBlock();
    const SubsystemBlock* ss = asSubsystem(subsystem);
    const bdCompInfo* info = ss == nullptr ? nullptr : ss->GetSubsystemCompInfo();
    if (subsystem != nullptr && info != nullptr) {
        // Non-counting rates are left out: three rates of which one is non-counting give 2. Zero
        // or one counted rate passes at once, two need the checks below, and three or more are
        // refused.
        const int counted = info->getNumRates() - info->getNumNonCountingRates();
        bool accepted = counted <= 1;
        if (counted == 2) {
            VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
            const auto first = context.getSubsystemRateSampleTime(subsystem, 0);
            const auto second = context.getSubsystemRateSampleTime(subsystem, 1);
            const vnGraph* graph = subsystem->getGraph();
            const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
            // With a fixed-step solver the two rates must belong to model tasks 0 and 1, in that
            // order, and be accepted as a pair. Otherwise, also when no diagram is found, each
            // sample time must be acceptable by itself.
            if (diagram != nullptr && diagram->isSolverFixedStep()) {
                accepted = context.getModelTaskOfSampleTime(subsystem, first) == 0 &&
                           context.getModelTaskOfSampleTime(subsystem, second) == 1 &&
                           context.acceptsResettableRatePair(subsystem, first, second);
            } else {
                accepted = context.acceptsResettableSampleTime(subsystem, first) &&
                           context.acceptsResettableSampleTime(subsystem, second);
            }
        }
        if (!accepted) {
            throwOnSubsystem(subsystem, Vantric::Engine::ResettableSubsystemMustBeSingleRate(
                                            subsystem->getFullPath(false), getFullPath(false)));
        }
    }
    // Not reached after a refused rate, but still reached when there is no compiled subsystem to
    // check.
    setCompForceEmitLevel(kForceEmitLevel);
}

void ResetPortBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    ControlPortBlock::checkCanAddToGraph(atRoot, graph);
    if (graph == nullptr) {
        return;
    }
    // Tested before the trigger slot, so a graph that holds both an enable and a trigger port
    // reports the enable port.
    if (graph->getControlPortBlock(GRAPH_SLOT_ENABLE) != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::NoResetWithEnab(graph->getFullPath(false)), ""));
    }
    if (graph->getControlPortBlock(GRAPH_SLOT_TRIGGER) != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::NoResetWithTrig(graph->getFullPath(false)), ""));
    }
}

// ---- control-port operations ------------------------------------------------------------------------

void ResetPortBlock::drawIconInRect(WinRec_tag* window, const krrect* rect) const
{
    drawResetIcon(*this, window, rect, false);
}

void ResetPortBlock::drawControlPortIconOnSubsystem(WinRec_tag* window, const krrect* rect) const
{
    drawResetIcon(*this, window, rect, true);
}

void ResetPortBlock::postSubsysEvalParams(VNBlock* subsystem)
{
    ControlPortBlock::postSubsysEvalParams(subsystem);
    // Both conditions are read anew at each evaluation, and the assignment destroys the previous
    // handler: a pointer taken from getModeHandler must not be kept across evaluations. The new
    // handler holds a plain pointer to this port, which owns it.
    if (getIsInHardwareEnvironment() && VNFEAT_StateControl->value() > 0) {
        fModeHandler = std::make_unique<HardwareResetModeMethodHandler>(this);
    } else {
        fModeHandler = std::make_unique<ClassicResetModeMethodHandler>(this);
    }
    if (auto* owner = asSubsystem(subsystem)) {
        owner->setStatesResetSetting(1);
    }
}

void ResetPortBlock::postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims)
{
    ControlPortBlock::postSubsysSetCompInputPortDimsFcn(subsystem, port, dims);
    // The test reads the inherited width and not dims, so it has to follow the base call that
    // receives the dimensions.
    if (subsystem != nullptr && fSubsysCtrlInputWidth >= 2) {
        throwOnSubsystem(subsystem, Vantric::Engine::ResetSignalMustBeScalar(subsystem->getFullPath(false)));
    }
}

void ResetPortBlock::postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType)
{
    const VNTypeSys::DataTypeTable* table = subsystem == nullptr ? nullptr : subsystem->getGrDataTypeTable();
    if (table != nullptr) {
        // The check uses the type behind an alias, but the message names the type as given, so the
        // user sees the name used in the model. It runs before the base call, so a refused type is
        // not passed on.
        const int resolved = aliasedThru(subsystem, dataType);
        if (!IsBuiltInOrUFix1DataType(table, resolved)) {
            throwOnSubsystem(subsystem, Vantric::DataType::InvalidResetInputDataType(
                                            subsystem->getFullPath(false), table->getDataTypeName(dataType)));
        }
    }
    ControlPortBlock::postSubsysSetCompInputPortDataTypeFcn(subsystem, dataType);
}

void ResetPortBlock::postSubsysDoPostPropagationTasks(VNBlock* subsystem)
{
    const bool heldLevel = getResetTriggerType() == Descs::RESET_LEVEL_HOLD;
    const bool continuous = subsystem != nullptr &&
                            subsystem->getCompInputPortElementHasContinuousSampleTime(fSubsysCtrlInputPortIdx, 0);
    // The conditional applies to the whole && expression. A scalar held level with a discrete rate
    // gives 0 and with a continuous one 1; a scalar of another trigger type gives 1 at either
    // rate.
    fNumZcSignals = fSubsysCtrlInputWidth != 0 && (!heldLevel || continuous) ? 1 : 0;
}

void ResetPortBlock::postSubsysRegisterZcSignalInfo(VNBlock* subsystem)
{
    if (subsystem == nullptr) {
        return;
    }
    const int port = fSubsysCtrlInputPortIdx;
    const bool known = port >= 0 && port < subsystem->getGrNumInputPorts();
    const int dt = known ? aliasedThru(subsystem, subsystem->getCompInputPortDataType(port)) : VN_DTYPE_UNSET;
    // Locating the crossing between steps takes a floating-point signal with continuous sample
    // time and the zero-crossing setting on. If one of these fails, the signal is still
    // registered, but with type 1 in place of 0.
    const bool detect = known && (dt == VN_DTYPE_DOUBLE || dt == VN_DTYPE_SINGLE) && zcEnabled(*this) &&
                        subsystem->getCompInputPortElementHasContinuousSampleTime(port, 0);
    // The default covers both directions, 7 | 56 = 63, and serves the either type and both level
    // types; rising and falling narrow it to one half.
    std::uint8_t mask = 63;
    switch (getResetTriggerType()) {
    case Descs::RESET_RISING:
        mask = 7;
        break;
    case Descs::RESET_FALLING:
        mask = 56;
        break;
    default:
        break;
    }
    const int index = subsystem->setCompCreateAndAddZcSignalInfo("Reset", 1, mask, -1.0, detect ? 0 : 1, true);
    VnZcSignalInfo* record = subsystem->getCompZcSignalInfo(index);
    const VNTypeSys::DataTypeTable* table = subsystem->getGrDataTypeTable();
    if (record != nullptr && !detect) {
        // Besides boolean, a one-bit unsigned fixed-point reset behaves as a boolean one.
        const bool booleanLike = dt == VN_DTYPE_BOOLEAN || (table != nullptr && table->getDataTypeName(dt) == "ufix1");
        setBit(record->flagByte, kRecordBooleanLike, booleanLike);
    }
    if (known) {
        std::uint32_t& flags = subsystem->getCompInputPortRecord(port).flags;
        // The flag is cleared as well as set, so a value left on the port by an earlier
        // registration does not survive a changed setting.
        flags = detect ? (flags | kZcInputFlag) : (flags & ~kZcInputFlag);
    }
    if (record != nullptr) {
        // A missing table or a negative type id counts as unsigned, because the signedness lookup
        // is then skipped.
        setBit(record->flagByte, kRecordUnsigned, !(table != nullptr && dt >= 0 && table->isSignedDataType(dt)));
    }
}

void ResetPortBlock::postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock,
                                               vnZcSignalType requested)
{
    const VnZcSignalInfo* record = subsystem == nullptr ? nullptr : subsystem->getCompZcSignalInfo(fZcSignalIdx);
    if (record == nullptr || simBlock == nullptr) {
        return;
    }
    // A hybrid record answers by its first element.
    const int kind = record->signalType == 2 ? (record->getElementMaskBit(0) ? 1 : 0) : record->signalType;
    const int want = static_cast<int>(requested);
    // A request of 2 accepts either kind, other requests must match exactly: with kind 0, a
    // request of 1 returns without computing anything.
    if (want != 2 && want != kind) {
        return;
    }
    const int port = fSubsysCtrlInputPortIdx;
    // The port index is checked before the type lookup; outside the range the signal is treated as
    // double.
    const int dt = port >= 0 && port < subsystem->getGrNumInputPorts()
                       ? aliasedThru(subsystem, subsystem->getCompInputPortDataType(port))
                       : VN_DTYPE_DOUBLE;
    simBlock->ResetPortComputeZcSignalHelper(port, fZcSignalIdx, simBlock->getZcSignalValues(fZcSignalIdx), dt);
}

// Building the wrappers is left to the current handler, so the choice between classic and hardware
// has to be made before the tasks are decorated.
SubsystemTask* ResetPortBlock::DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const
{
    return fModeHandler == nullptr ? task : fModeHandler->DecorateOutputTask(task, subsystem, flag);
}

SubsystemTask* ResetPortBlock::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const
{
    return fModeHandler == nullptr ? task : fModeHandler->DecorateUpdateTask(task, subsystem, flag);
}

VN_FILE_STATICS();
