/*
 * Holds what the control port kinds share: the checks on where such a port may be placed, its icon
 * on the subsystem, and the link between the port block's output and the subsystem's control
 * input. Compiled attributes travel both ways: the setComp...Fcn methods push from the block to
 * the subsystem, and the postSubsys... methods take over what the subsystem was given. Both
 * directions meet in fSubsysCtrlInputPortIdx, which postSubsysEvalParams clears and the dimension
 * step fills in. Kinds differ through virtual questions and their ControlPortMgr entry, found by
 * registry index.
 */
#include "langblocks/ctrlport/ControlPortBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/ctrlport/ControlPortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/ControlPortExecBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Observer.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

namespace {

// Capability set of every control port.
constexpr int kCapabilitySet = 2;
// Sample-time kind that always counts in the checksum.
constexpr std::uint8_t kChecksumRateKind = 6;
// Attribute word: bit 1 (an output the block computes itself) and the two-bit field at bits 16-17.
constexpr std::uint64_t kAttribOwnOutput = std::uint64_t{1} << 1;
// The mask is 0x30000 and the value 0x10000, so the field reads 1 once it has been cleared and
// set. Without the clearing, an old bit 17 would make it 3.
constexpr std::uint64_t kAttribFieldMask = std::uint64_t{3} << 16;
constexpr std::uint64_t kAttribFieldValue = std::uint64_t{1} << 16;
// Block-type flag words.
constexpr std::uint32_t kTypeFlagControlPort = 0x100;
constexpr std::uint32_t kTypeFlagsDefaultBlock = 0x2 | 0x4000;
// The flip bit of a block's graphical flags.
constexpr std::uint32_t kGrFlagFlipped = 0x4;

VNBlock* parentSubsystem(const VNBlock& block)
{
    const vnGraph* graph = block.getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

// The last port of the subsystem with the port type, searched from the end; a subsystem with fewer
// than two ports answers its only port without a test. -1 when there is none.
int searchPortOfType(const VNBlock& subsystem, int type)
{
    // A subsystem with no inputs also answers 0, so the result has to be checked with hasInputPort
    // or an equal test before a port is used.
    const int n = subsystem.getGrNumInputPorts();
    if (n < 2) {
        return 0;
    }
    for (int i = n - 1; i >= 0; --i) {
        const vnPort* p = subsystem.getGrInputPort(i);
        if (p != nullptr && p->getKind() == type) {
            return i;
        }
    }
    return -1;
}

// Rejects the -1 of an unknown or absent port as well as the 0 that searchPortOfType gives for a
// subsystem without inputs.
bool hasInputPort(const VNBlock& block, int port)
{
    return port >= 0 && port < block.getGrNumInputPorts();
}

// Maps a coordinate of the block's extent [from, from + extent) into [to, to + target). A block
// without extent maps every point to the start of the target, rather than dividing by zero.
int mapCoordinate(int value, int from, int extent, int to, int target)
{
    if (extent == 0) {
        return to;
    }
    // For value 30 in a block from 10 with extent 40, mapped to a start of 0 and a target of 100,
    // this is 0 + 20 * 2.5 = 50.
    return static_cast<int>(to + (static_cast<double>(value) - from) *
                                     (static_cast<double>(target) / static_cast<double>(extent)));
}

} // namespace

ControlPortBlock::ControlPortBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context)
{
    setBlockTypeFlag(kTypeFlagControlPort, true);
}

// The control input index, width and signal fields of this class are not taken from the other
// block; they belong to one block's compile.
ControlPortBlock::ControlPortBlock(const ControlPortBlock& other) : VNBlock(other) {}

ControlPortBlock::~ControlPortBlock()
{
    // Runs before the VNBlock base is destroyed, while the block can still be used to find its
    // parent.
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
}

// ---- block operations ------------------------------------------------------------------------

VNPortBlockInfo ControlPortBlock::getPortBlockInfo() const
{
    VNPortBlockInfo info;
    // The kind alone identifies the port within its graph, since checkCanAddToGraph refuses a
    // second control port of the same kind; number and sub-index stay 0.
    info.kind = static_cast<std::int32_t>(getRegistryIndex());
    info.number = 0;
    info.subIndex = 0;
    return info;
}

VNExecBlock* ControlPortBlock::CreateExecutionBlock()
{
    return new ControlPortExecBlock(this);
}

void ControlPortBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // The fill has to come first, or it would paint over the icon.
    blk_frame_and_fill_icon(window, rect);
    drawIconInRect(window, rect);
}

void ControlPortBlock::XCGCG(void*) {}

void ControlPortBlock::UpdateStoredPrmValues(const VNExecBlock*)
{
    // Done before the tests below, so the parent is invalidated even when there is no diagram to
    // update.
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
    vnGraph* graph = getGraph();
    if (graph == nullptr || graph->getBlockDiagram() == nullptr) {
        return;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(graph->getBlockDiagram());
    const bool loading = loadSave != nullptr && (loadSave->flags & vnBlockDiagramLoadSave::FLAG_LOADING) != 0;
    // The graphical interface is left alone while the diagram loads or when the status query
    // answers true; otherwise each changed value updates it at once.
    if (!loading && !QuerySimStatusSetting(2, true)) {
        graph->updateGraphicalInterface();
    }
}

void ControlPortBlock::setCompOutputPortDataTypeFcn(int port, int dataType)
{
    int resolved = dataType;
    if (dataType != VN_DTYPE_NONE) {
        const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
        resolved = table == nullptr ? dataType : table->getDataTypeAliasedThruTo(dataType);
    }
    // The check receives both the type as given and the type behind its aliases. What is stored on
    // the block, and passed to the subsystem, is the type as given, so an alias is not lost.
    checkOutputPortDataType(dataType, resolved);
    setCompOutputPortDataType(port, dataType);
    if (outputPortMustHaveSameDataTypeAsSubsysCtrlPort()) {
        VNBlock* subsystem = parentSubsystem(*this);
        // Until the subsystem's control input is known there is no port to write.
        if (subsystem != nullptr && hasInputPort(*subsystem, fSubsysCtrlInputPortIdx)) {
            subsystem->setCompInputPortDataType(fSubsysCtrlInputPortIdx, dataType);
        }
    }
}

void ControlPortBlock::setCompOutputPortSymbolicDimsFcn(int port, int id)
{
    setCompOutputPortSymbolicDims(port, id);
    VNBlock* subsystem = parentSubsystem(*this);
    // Relies on the index found earlier by the dimension step; with -1 the subsystem is left
    // untouched.
    if (subsystem != nullptr && hasInputPort(*subsystem, fSubsysCtrlInputPortIdx)) {
        subsystem->setCompInputPortSymbolicDims(fSubsysCtrlInputPortIdx, id);
    }
}

void ControlPortBlock::setCompOutputPortDimsFcn(int port, const VnDims& dims)
{
    setCompOutputPortDims(port, dims);
    VNBlock* subsystem = parentSubsystem(*this);
    if (subsystem == nullptr) {
        return;
    }
    // Looks the port up anew and keeps it, which gives the data type and symbolic dimension
    // setters above the index they only read.
    fSubsysCtrlInputPortIdx = getGrSubsysPortIndex(subsystem);
    if (hasInputPort(*subsystem, fSubsysCtrlInputPortIdx)) {
        subsystem->setCompInputPortDimsFcn(fSubsysCtrlInputPortIdx, dims);
    }
}

const VnBlockCapabilities* ControlPortBlock::getCapabilities() const
{
    // The record is the block base's; making it is part of answering.
    return const_cast<ControlPortBlock*>(this)->AllocCapabilities(kCapabilitySet);
}

void ControlPortBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    // Stands before the graph test, so a root placement is refused even when no graph is given.
    if (atRoot && !canAddToRootGraph()) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::NoRootIfactPorts(), ""));
    }
    if (graph == nullptr) {
        return;
    }
    const std::u16string path = graph->getFullPath(false);
    // Tested for every kind: an action port shuts out all other control ports. The opposite order,
    // an action port joining existing ports, is handled in ActionPortBlock.
    if (graph->getControlPortBlock(GRAPH_SLOT_ACTION) != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::blocks::ActionPortExists(path), ""));
    }
    // The wording of the error depends on the kind, so it comes from the kind's manager entry.
    if (graph->getControlPortBlock(static_cast<int>(getRegistryIndex())) != nullptr) {
        ControlPortMgr::entryForKind(getRegistryIndex()).throwDoublePortError(path);
    }
    if (graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::blocks::IteratorBlockExists(path), ""));
    }
    if (!atRoot) {
        // A graph whose owner is null or not a SubsystemBlock makes the cast null and passes this
        // check.
        const auto* owner = dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
        if (owner != nullptr && owner->GetIsAnInitTermOrResetSubsystem()) {
            ThrowException(CreateDiagnostic(Vantric::blocks::InvalidCtrlPortAddedToInitTermOrResetSS(path), ""));
        }
    }
    if ((graph->getFlagByte() & vnGraph::GRAPH_FLAG_OBSERVER) != 0) {
        ThrowException(CreateDiagnostic(Vantric::Observer::ObserverCannotHaveInOutAndCtrlPorts(path), ""));
    }
}

void ControlPortBlock::AddToStructuralChecksum(vnChecksumInfoRec* info)
{
    VnGrClasses::GetVNContext().addControlPortToStructuralChecksum(this, info);
}

// ---- added operations ------------------------------------------------------------------------

void ControlPortBlock::drawControlPortIconOnSubsystem(WinRec_tag* window, const krrect* rect) const
{
    drawIconInRect(window, rect);
}

void ControlPortBlock::checkOutputPortDataType(int, int) const {}

// Clears what an earlier compile recorded; -1 marks an index as not yet known. An override has to
// call this, as ActionPortBlock does, or a stale port index could be used.
void ControlPortBlock::postSubsysEvalParams(VNBlock*)
{
    fSubsysCtrlInputWidth = 0;
    fSubsysCtrlInputPortIdx = -1;
    fNumZcSignals = 0;
    fZcSignalIdx = -1;
}

void ControlPortBlock::postSubsysSetCompInputPortDimsFcn(const VNBlock*, int port, const VnDims* dims)
{
    // Missing dimensions count as width 0, while the port index is still recorded.
    fSubsysCtrlInputWidth = dims == nullptr ? 0 : dims->getCompositeWidth();
    fSubsysCtrlInputPortIdx = port;
}

void ControlPortBlock::postSubsysSetCompInputPortDataTypeFcn(const VNBlock*, int dataType)
{
    if (getGrNumOutputPorts() == 1 && outputPortMustHaveSameDataTypeAsSubsysCtrlPort()) {
        // Uses the plain setter: setCompOutputPortDataTypeFcn would send the type straight back to
        // the subsystem it came from.
        setCompOutputPortDataType(0, dataType);
    }
}

void ControlPortBlock::postSubsysDoPostPropagationTasks(VNBlock*) {}

void ControlPortBlock::postSubsysRegisterZcSignalInfo(VNBlock*) {}

void ControlPortBlock::postSubsysComputeZcSignal(const VNBlock*, vnSimBlock_tag*, vnZcSignalType) {}

// The default hands the task back unchanged; a kind that needs to wrap it overrides this, and
// likewise for the update task.
SubsystemTask* ControlPortBlock::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

SubsystemTask* ControlPortBlock::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

const char* ControlPortBlock::getTypeStrForLoopErrMsg() const
{
    return ControlPortMgr::entryForKind(getRegistryIndex()).fName;
}

bool ControlPortBlock::canAddToRootGraph() const
{
    return false;
}

bool ControlPortBlock::canAddSrcTsToChecksum(const SampleTimeHandle& rate) const
{
    const VNBlock* subsystem = parentSubsystem(*this);
    // The context is tested first because GetVNContext is called only once one is known to exist.
    if (subsystem != nullptr && VnGrClasses::hasVNContext() &&
        VnGrClasses::GetVNContext().subsystemTsPolicyAllowsSrcTsInChecksum(subsystem,
                                                                           GetBlockCompParentSS(subsystem))) {
        return true;
    }
    // Reached when the subsystem's policy does not allow the rate, or there is no subsystem or
    // context. A null rate answers false.
    return rate != nullptr && rate->getKind() == kChecksumRateKind;
}

bool ControlPortBlock::DisallowConstTsAndPrmTs() const
{
    return false;
}

void ControlPortBlock::copyRootControlPortParametersToInport(VNBlock*) const {}

const Color_tag* ControlPortBlock::getPortColor() const
{
    return getGrForegroundColorPtr();
}

// ---- for the subsystem and the other kinds ---------------------------------------------------

int ControlPortBlock::getPortSignalType() const
{
    return static_cast<int>(ControlPortMgr::entryForKind(getRegistryIndex()).fPortSignalType);
}

int ControlPortBlock::getPortVectorIndex() const
{
    return ControlPortMgr::entryForKind(getRegistryIndex()).fPortVectorIndex;
}

// Answers -1 for a null subsystem, or when two or more inputs include none of this kind's type.
// The index is a graphical one and can be asked for before compilation.
int ControlPortBlock::getGrSubsysPortIndex(const VNBlock* subsystem) const
{
    return subsystem == nullptr ? -1 : searchPortOfType(*subsystem, getPortSignalType());
}

void ControlPortBlock::postSubsysDrawIcon(VNBlock* subsystem, WinRec_tag* window, const krrect* rect)
{
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    if (ss == nullptr || window == nullptr || rect == nullptr || ss->GetIsVantricFunctionBlock()) {
        return;
    }
    const int n = subsystem->getGrNumInputPorts();
    const int type = getPortSignalType();
    const vnPort* port = nullptr;
    // Searches from the end like searchPortOfType, but tests the type even of a single input, so
    // an unrelated port does not get the icon.
    for (int i = n - 1; i >= 0 && port == nullptr; --i) {
        const vnPort* p = subsystem->getGrInputPort(i);
        if (p != nullptr && p->getKind() == type) {
            port = p;
        }
    }
    if (port == nullptr) {
        return;
    }
    const krrect icon = GetRectBasedOnAlternateBlockPlacement(subsystem, port, rect, window);
    // The icon is drawn in the port block's own colour; the subsystem's colour is put back
    // afterwards for the rest of its drawing.
    blk_SetFGColorPtr(window, getPortColor());
    drawControlPortIconOnSubsystem(window, &icon);
    blk_SetFGColorPtr(window, subsystem->getGrForegroundColorPtr());
}

void ControlPortBlock::postSubsysSetCompInputPortSymbolicDimsFcn(int id)
{
    // Needs just the one output port; unlike data type and unit, no question to the kind decides
    // whether it follows the input.
    if (getGrNumOutputPorts() == 1) {
        setCompOutputPortSymbolicDims(0, id);
    }
}

void ControlPortBlock::postSubsysSetCompInputPortUnitFcn(SubsystemBlock*, int unit)
{
    if (getGrNumOutputPorts() == 1 && outputPortMustHaveSameUnitAsSubsysCtrlPort()) {
        setCompOutputPortUnit(0, unit);
    }
}

void ControlPortBlock::pushSubsystemControlPortInfoToUndoSetCommand(vnCommand* command, VNBlock* subsystem) const
{
    VnGrClasses::GetVNContext().pushControlPortInfoToUndoSetCommand(this, command, subsystem);
}

void ControlPortBlock::ConfigureDefaultBlock(ControlPortBlock* block, const char* name, ControlPortBlockPrmDescs* list)
{
    // A null name becomes an empty one, since a string cannot be built from a null pointer.
    block->setGrName(ConvertStdStringToUString(name == nullptr ? "" : name, false));
    const bool output = block->canHaveOutputPort();
    if (output) {
        block->setBlockFlag(BLK_FLAG_CAN_HAVE_OUTPUT, true);
    }
    block->setGrNumInputPorts(0, nullptr, 1);
    // The block starts without an output port even when its kind may have one; the flag above
    // records only that it is possible.
    block->setGrNumOutputPorts(0, nullptr);
    if (list != nullptr) {
        list->regBlockDialog(block);
    }
    // Clears both the own-output bit and the two-bit field before setting them, so the result does
    // not depend on what the constructor left there.
    std::uint64_t attribs = block->getAttribWord() & ~(kAttribOwnOutput | kAttribFieldMask);
    // For an action port canHaveOutputPort is false, so the bit stays clear; it is set only for a
    // kind whose output the subsystem does not compute.
    if (output && !block->outputComputedBySubsystem()) {
        attribs |= kAttribOwnOutput;
    }
    block->setAttribWord(attribs | kAttribFieldValue);
    block->setBlockTypeFlag(kTypeFlagsDefaultBlock, true);
}

// Places a square icon beside the subsystem's control port. The side comes from the window's text
// height, so a height of 10 gives 16. If the subsystem, port or rectangle is missing, or the
// orientation is outside 0 to 3, the square stays at the origin.
krrect GetRectBasedOnAlternateBlockPlacement(const VNBlock* subsystem, const vnPort* port, const krrect* rect,
                                             const WinRec_tag* window)
{
    const int s = static_cast<int>(wm_StringHeight(window) * 1.6);
    krrect icon{0, 0, s, s};
    if (subsystem == nullptr || port == nullptr || rect == nullptr) {
        return icon;
    }
    const int kind = port->getKind();
    const krpoint p = (kind == 1 || kind == 3) && port->isConnected() ? port->getLocationPoint(1)
                                                                      : port->getLocationPoint(0);
    const krrect& b = subsystem->getGrLocation();
    // The port's point is in diagram coordinates, while the drawing rectangle may have another
    // origin and scale, so both axes are mapped from the block's extent.
    const int h = mapCoordinate(p.h, b.left, guiRectWidth(b), rect->left, guiRectWidth(*rect));
    const int v = mapCoordinate(p.v, b.top, guiRectHeight(b), rect->top, guiRectHeight(*rect));
    const bool flipped = (subsystem->getGrFlagWord() & kGrFlagFlipped) != 0;
    int left = 0;
    int top = 0;
    switch (subsystem->getGrOrientation()) {
    case 0:
    case 2:
        // Centred on the port along the horizontal and set against the top edge, or the bottom one
        // when flipped. With h 50, s 16 and a rectangle from 0 to 100, left is 42 and top is 0, or
        // 84 flipped.
        left = static_cast<std::int16_t>(h) - s / 2;
        top = flipped ? rect->bottom - s : rect->top;
        break;
    case 1:
    case 3:
        // The same rule turned by a quarter: centred on the port vertically, against the left
        // edge, or the right one when flipped.
        left = flipped ? rect->right - s : rect->left;
        top = static_cast<std::int16_t>(v) - s / 2;
        break;
    default:
        return icon;
    }
    return krrect{top, left, top + s, left + s};
}

VN_FILE_STATICS();
