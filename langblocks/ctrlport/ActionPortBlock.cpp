/*
 * Keeps the action type of an action port in step with the if or switch-case block that drives its
 * subsystem, and draws the matching label. The type is found in two ways: resolveActionType
 * follows the diagram while parameters are checked, and DoPostPropagationTasks reads the compiled
 * sources later. Both pass a driver and port through mapPortToType and save the answer with
 * storeActionType; the drawing code reads the saved parameter back. A port without a usable driver
 * ends as ACTION_UNSET, which still has a label.
 */
#include "langblocks/ctrlport/ActionPortBlock.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/ctrlport/ActionPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

namespace {

using Descs = ActionPortBlockPrmDescs;

Descs& descs()
{
    return *Descs::getInstance();
}

VNBlock* parentSubsystem(const VNBlock& block)
{
    const vnGraph* graph = block.getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

// Moves the pen to the rectangle's centre (halves truncated toward zero) with centred text.
void penToCentre(WinRec_tag* window, const krrect& rect)
{
    // For left 10 and right 25 the centre is 10 + 15 / 2 = 17.
    blk_wm_MoveTo(window, static_cast<std::int16_t>(rect.left + (rect.right - rect.left) / 2),
                  static_cast<std::int16_t>(rect.top + (rect.bottom - rect.top) / 2));
    blk_wm_SetTextAlignment(window, 1, 2);
}

} // namespace

ActionPortBlock::ActionPortBlock(VnBlockContext* context) : ControlPortBlock(ACTIONPORT_BLOCK, context) {}

// Only the base is copied; the action block and its port start at null and -1, so the copy does
// not refer to the original's driver.
ActionPortBlock::ActionPortBlock(const ActionPortBlock* other) : ControlPortBlock(*other) {}

ActionPortBlock::~ActionPortBlock() = default;

VNBlock* ActionPortBlock::CreateDefaultBlock(VnBlockContext* context)
{
    auto* block = new ActionPortBlock(context);
    // This asks the block virtual questions such as canHaveOutputPort, so it needs the finished
    // object and could not run from the base constructor.
    ControlPortBlock::ConfigureDefaultBlock(block, "Action Port", &descs());
    return block;
}

VNBlock* ActionPortBlock::Clone() const
{
    auto* copy = new ActionPortBlock(this);
    // The copy may end up under another driver, so its type goes back to unset. A diagnostic is
    // discarded, not thrown: a failed store does not stop the copy.
    if (vnsvDiagnosticImpl* diagnostic = copy->storeActionType(Descs::ACTION_UNSET)) {
        DiscardDiagnostic(diagnostic);
    }
    copy->setSecondFlagByte(static_cast<std::uint8_t>(copy->getSecondFlagByte() | 0x01));
    return copy;
}

// ---- block operations -------------------------------------------------------------------------------

void ActionPortBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    blk_frame_and_fill_icon(window, rect);
    if (window == nullptr || rect == nullptr) {
        return;
    }
    penToCentre(window, *rect);
    // A type outside the table has no label: nothing is drawn.
    if (const char16_t* label = getDlgPrmActionTypeStr()) {
        blk_wm_DrawString(window, label);
    }
}

void ActionPortBlock::DialogCallback(int paramIndex)
{
    descs().DialogCallback(this, paramIndex);
}

// Needs the control input index that dimension propagation records. While it is -1, as
// postSubsysEvalParams leaves it, no sources are asked for and the type becomes unset.
void ActionPortBlock::DoPostPropagationTasks()
{
    VNBlock* subsystem = parentSubsystem(*this);
    const VneActSrcs* sources =
        subsystem == nullptr || fSubsysCtrlInputPortIdx < 0 ? nullptr : vneGetActSrcs(subsystem, fSubsysCtrlInputPortIdx);
    VNBlock* driver = nullptr;
    int port = -1;
    if (sources != nullptr && !sources->empty()) {
        driver = sources->front().getBlock();
        port = sources->front().getPort();
    }
    // A negative port turns the driver into null, so mapPortToType answers 5 without asking the
    // engine about a port that does not exist.
    if (vnsvDiagnosticImpl* diagnostic = storeActionType(mapPortToType(port < 0 ? nullptr : driver, port))) {
        ThrowException(diagnostic);
    }
    setCompFlag(0x200, true);
}

void ActionPortBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode)
{
    if (static_cast<int>(mode) != 0) {
        return;
    }
    if (vnsvDiagnosticImpl* diagnostic = resolveActionType()) {
        ThrowException(diagnostic);
    }
}

void ActionPortBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    ControlPortBlock::checkCanAddToGraph(atRoot, graph);
    if (graph == nullptr) {
        return;
    }
    // The base check refuses any control port once an action port is present; this loop is the
    // other direction. Both are needed because the ports can be added in either order.
    for (int slot : {GRAPH_SLOT_ENABLE, GRAPH_SLOT_TRIGGER, GRAPH_SLOT_RESET}) {
        if (graph->getControlPortBlock(slot) != nullptr) {
            ThrowException(CreateDiagnostic(Vantric::blocks::InvActionPort(graph->getFullPath(false)), ""));
        }
    }
}

// ---- control-port operations ------------------------------------------------------------------------

void ActionPortBlock::drawIconInRect(WinRec_tag* window, const krrect* rect) const
{
    const VNBlock* subsystem = parentSubsystem(*this);
    if (window == nullptr || rect == nullptr) {
        return;
    }
    // The label gets 0.9 of the subsystem's font size, so 10 gives 9; without a subsystem the
    // window's own size is scaled.
    const double savedSize = window->font.size;
    dxFont font = window->font;
    font.size = (subsystem == nullptr ? savedSize : subsystem->getGrFontSize()) * 0.9;
    blk_SetWindowFont(window, &font);
    penToCentre(window, *rect);
    switch (subsystem == nullptr ? -1 : subsystem->getGrOrientation()) {
    case 1:
    case 3:
        blk_wm_SetTextRotation(window, 90);
        break;
    case 0:
    case 2:
        blk_wm_SetTextRotation(window, 0);
        break;
    default:
        break;
    }
    // A type outside the table has no label: nothing is drawn.
    if (const char16_t* label = getDlgPrmActionTypeStr()) {
        blk_DrawPortLabel(subsystem, window, label);
    }
    // The copied font differs from the window's in size alone, so putting the size back restores
    // it for whatever is drawn next.
    font.size = savedSize;
    blk_SetWindowFont(window, &font);
    blk_wm_SetTextRotation(window, 0);
}

void ActionPortBlock::postSubsysEvalParams(VNBlock* subsystem)
{
    ControlPortBlock::postSubsysEvalParams(subsystem);
    // Drops the driver of an earlier run; getActionBlock answers null until setActionBlock is
    // called again.
    fActionBlock = nullptr;
    fActionBlockPort = -1;
    if (auto* owner = dynamic_cast<SubsystemBlock*>(subsystem)) {
        owner->setStatesResetSetting(getDlgPrmInitStatesSetting());
    }
}

bool ActionPortBlock::DisallowConstTsAndPrmTs() const
{
    return getGrParamIntValue(Descs::DISALLOW_CONST_TS_AND_PRM_TS) == 1;
}

// ---- parameters -------------------------------------------------------------------------------------

int ActionPortBlock::getDlgPrmActionType() const
{
    return getGrParamIntValue(Descs::ACTION_TYPE);
}

int ActionPortBlock::getDlgPrmInitStatesSetting() const
{
    return getGrParamIntValue(Descs::INITIALIZE_STATES);
}

int ActionPortBlock::getDlgPrmVarSizeType() const
{
    // Reading through the descriptor changes nothing on the block.
    return GetPropagateVarSizePrmDesc()->getBlockEnumValue(const_cast<ActionPortBlock*>(this), 1);
}

const char16_t* ActionPortBlock::getDlgPrmActionTypeStr() const
{
    return Descs::getActionTypeLabel(getDlgPrmActionType());
}

VNEnumPrmDesc<VNBlock, int, VNBlock>* ActionPortBlock::GetPropagateVarSizePrmDesc()
{
    return descs().getPropagateVarSizePrmDesc();
}

int ActionPortBlock::mapPortToType(VNBlock* block, int port)
{
    if (block == nullptr || block->testBlockFlag(BLK_FLAG_NO_ACTION_TYPE)) {
        return Descs::ACTION_UNSET;
    }
    // The engine is asked only about these two block types; any other driver counts as no branch.
    if (block->getBlockType() != IF_BLOCK && block->getBlockType() != SWITCHCASE_BLOCK) {
        return Descs::ACTION_UNSET;
    }
    return VnGrClasses::GetVNContext().getActionTypeOfOutputPort(block, port);
}

vnsvDiagnosticImpl* ActionPortBlock::resolveActionType()
{
    VNBlock* subsystem = parentSubsystem(*this);
    VNBlock* driver = nullptr;
    int port = -1;
    if (subsystem != nullptr) {
        const int index = getGrSubsysPortIndex(subsystem);
        // The upper bound matters: for a subsystem without inputs getGrSubsysPortIndex answers 0,
        // which this test rejects.
        if (index >= 0 && index < subsystem->getGrNumInputPorts()) {
            if (vnsvDiagnosticImpl* diagnostic =
                    VnGrClasses::GetVNContext().findSourceOfInputPort(subsystem, index, &driver, &port)) {
                // Leaves the stored type and the picture as they were.
                return diagnostic;
            }
        }
    }
    vnsvDiagnosticImpl* diagnostic = storeActionType(mapPortToType(port < 0 ? nullptr : driver, port));
    // The label is drawn from the stored type, so the icon has to be redrawn after the store.
    blk_Invalidate(this);
    return diagnostic;
}

vnsvDiagnosticImpl* ActionPortBlock::storeActionType(int type)
{
    return descs().getActionTypePrmDesc()->setEnumValue(this, Descs::ACTION_TYPE, type, false);
}

VN_FILE_STATICS();
