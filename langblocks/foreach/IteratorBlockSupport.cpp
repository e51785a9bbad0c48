/*
 * Supplies the behaviour iterator blocks share, as free helpers in iterblock and as the
 * IteratorBlock base class. Placement is checked when a block is added to a graph; later the base
 * class reserves the iteration marker, sets the compile flags that identify the block as an
 * iterator, and defines coverage once the model is ready for it. Drawing helpers label the ports
 * and the subsystem icon. Failures in placement or reservation are raised as exceptions on the
 * block, so callers get no error code to check.
 */
#include "langblocks/foreach/IteratorBlockSupport.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Observer.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/utVnDtypeConv.hpp"

#include <boost/any.hpp>

#include <string>

namespace {

// The simulation parameter of a block diagram under which an iterator block at any level asks for
// its own iteration-marker element (shared with the For Each block).
const std::string kMarkerSimParam = "IteratorBlocksNeedIterationMarker";

} // namespace

namespace iterblock {

void setFactoryCreationFlags(VNBlock* block)
{
    constexpr std::uint16_t graphicalFlag = 0x8;
    constexpr std::uint64_t creationAttribFieldMask = std::uint64_t{0x3} << 16;
    constexpr std::uint64_t creationAttribFieldValue = std::uint64_t{0x1} << 16;
    constexpr std::uint32_t creationTypeFlag = 0x4000;
    block->setBlockFlags(static_cast<std::uint16_t>(block->getBlockFlags() | graphicalFlag));
    // The field is two bits wide, bits 16 and 17. It is cleared before being set, so an earlier
    // value of 2 becomes 1; a plain OR would leave 3.
    block->setAttribWord((block->getAttribWord() & ~creationAttribFieldMask) | creationAttribFieldValue);
    block->setBlockTypeFlag(creationTypeFlag, true);
}

// Refuses a placement by throwing; a normal return accepts it. The root test comes first because
// it needs no graph, and with a null graph it is the only rule applied.
void checkPlacement(const VNBlock* block, bool atRoot, const vnGraph* graph)
{
    if (atRoot) {
        block->ThrowException(block->CreateDiagnostic(Vantric::blocks::NoRootIteratorBlocks(), ""));
    }
    if (graph == nullptr) {
        return;
    }
    const std::u16string path = graph->getFullPath(false);
    // Any control port kind already in the subsystem rules out an iterator. Null registry entries
    // are skipped, and each kind's fIndex is the graph slot to look in.
    for (const ControlPortMgr::RegistryEntry* kind : ControlPortMgr::Registry) {
        if (kind != nullptr && graph->getControlPortBlock(static_cast<int>(kind->fIndex)) != nullptr) {
            block->ThrowException(block->CreateDiagnostic(Vantric::blocks::InvIteratorBlock(path), ""));
        }
    }
    // Has to run before this block takes the iterator slot, or the block would find itself there
    // and be refused.
    if (graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) != nullptr) {
        block->ThrowException(block->CreateDiagnostic(Vantric::blocks::IteratorBlockExists(path), ""));
    }
    if ((graph->getFlagByte() & vnGraph::GRAPH_FLAG_OBSERVER) != 0) {
        block->ThrowException(
            block->CreateDiagnostic(Vantric::Observer::ObserverCannotHaveForForEachWhileIterator(path), ""));
    }
}

bool diagramNeedsIterationMarker(const VNBlock* block)
{
    VnBlockContext* context = block == nullptr ? nullptr : block->getBlockContext();
    const VNRootBD* diagram = context == nullptr ? nullptr : context->getBlockDiagram(block);
    if (diagram == nullptr) {
        return false;
    }
    const boost::any& value = vnBlockDiagramSimParams::of(*diagram).get(kMarkerSimParam);
    // The pointer form of any_cast gives null when the type does not match instead of throwing, so
    // the value is tried as int and then as bool. An int 2 counts as on; an empty value or another
    // type counts as off.
    if (const int* number = boost::any_cast<int>(&value)) {
        return *number != 0;
    }
    const bool* on = boost::any_cast<bool>(&value);
    return on != nullptr && *on;
}

int reserveIterationMarker(VNBlock* block)
{
    int element = -1;
    if (vnsvDiagnosticImpl* failure = VNImplicitIteratorUtil::vnAddDWorkToIteratorBlock(block, &element);
        failure != nullptr) {
        block->ThrowException(failure);
    }
    return element;
}

// Moves the label along the port's axis. With orientation 0, h 100 and offset 4, an input label is
// drawn at x 104 with alignment 0 and an output label at x 96 with alignment 2. Orientation 2
// swaps these, orientations 1 and 3 shift y and keep alignment 1, and any other value draws
// nothing.
void drawPortLabel(WinRec_tag* window, int orientation, bool input, std::int16_t h, std::int16_t v, int offset,
                   const char16_t* text)
{
    // An output label sits on the other side of its port: the same rule with the direction mirrored.
    const int along = input ? offset : -offset;
    int alignH = 1;
    std::int16_t x = h;
    std::int16_t y = v;
    switch (orientation) {
    case 0:
        alignH = input ? 0 : 2;
        x = static_cast<std::int16_t>(h + along);
        break;
    case 1:
        y = static_cast<std::int16_t>(v + along);
        break;
    case 2:
        alignH = input ? 2 : 0;
        x = static_cast<std::int16_t>(h - along);
        break;
    case 3:
        y = static_cast<std::int16_t>(v - along);
        break;
    default:
        return;
    }
    blk_wm_SetTextAlignment(window, alignH, 2);
    blk_wm_MoveTo(window, x, y);
    blk_wm_DrawString(window, text);
}

void drawLoopText(const VNBlock* subsystem, WinRec_tag* window, const krrect* iconRect, const char16_t* text)
{
    if (subsystem == nullptr || window == nullptr || iconRect == nullptr) {
        return;
    }
    // The size is changed through the subsystem's own font object, so it must be put back before
    // returning. The saved value is restored, not recomputed: 10 becomes 9 for the drawing and
    // then exactly 10 again. A return added between here and the end would leave the font
    // shrunken.
    dxFont* font = subsystem->getGrFont();
    const double size = font->size;
    font->size = 0.9 * size;
    blk_SetWindowFont(window, font);
    const int orientation = subsystem->getGrOrientation();
    if (orientation >= 0 && orientation <= 3) {
        blk_wm_SetTextRotation(window, orientation == 1 || orientation == 3 ? 90 : 0);
    }
    // The centre is the left edge plus half the width: left 10 and right 50 give 30.
    const auto h = static_cast<std::int16_t>(iconRect->left + (iconRect->right - iconRect->left) / 2);
    const auto v = static_cast<std::int16_t>(iconRect->top + (iconRect->bottom - iconRect->top) / 2);
    blk_wm_MoveTo(window, h, v);
    blk_wm_SetTextAlignment(window, 1, 2);
    if (text != nullptr) {
        blk_wm_DrawString(window, text);
    }
    font->size = size;
    blk_SetWindowFont(window, font);
    // Rotation belongs to the window, so it is reset for whatever is drawn next, even if this call
    // did not turn it.
    blk_wm_SetTextRotation(window, 0);
}

bool countFitsIterationType(std::int32_t count, int dataType)
{
    // Only the two narrow integer types go through the checked conversion; other types are
    // accepted at once. The int32 target has room for the single narrower element written.
    if (dataType != VN_DTYPE_INT8 && dataType != VN_DTYPE_INT16) {
        return true;
    }
    std::int32_t converted = 0;
    return vnConvertBuiltInDTypeVectWithCheck(&count, VN_DTYPE_INT32, &converted, dataType, 1);
}

VnModelCoverage* coverageOf(const VNBlock* block)
{
    const VnCovMethod method = block == nullptr ? nullptr : VNCompBlockPlatformInfo::getCompCovMethod(block);
    return method == nullptr ? nullptr : method(block);
}

// Appends one outcome to the recorder of the given decision, found by the block's handle. Decision
// indices start at 0, so decision 2 needs a list of at least 3 recorders; a missing or shorter
// list is requested again at that length before indexing. A null argument or negative decision
// records nothing.
void recordDecision(VnModelCoverage* coverage, const VNBlock* block, int decision, bool outcome)
{
    if (coverage == nullptr || block == nullptr || decision < 0) {
        return;
    }
    const double handle = block->getHandle();
    const auto needed = static_cast<std::size_t>(decision) + 1;
    std::vector<VnModelCoverage::Recorder>* list = coverage->findRecorderList(handle);
    if (list == nullptr || list->size() < needed) {
        list = &coverage->makeRecorderList(handle, needed);
    }
    (*list)[static_cast<std::size_t>(decision)].records.push_back({outcome, -1, 0});
}

} // namespace iterblock

IteratorExecBlock::~IteratorExecBlock() = default;

void IteratorExecBlock::Output(int) {}

IteratorBlock::IteratorBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

IteratorBlock::IteratorBlock(const IteratorBlock& other) : VNBlock(other) {}

// The parent is invalidated because losing its iterator changes what the subsystem is. The derived
// part is already destroyed here, so virtual calls on this block reach no override of a derived
// class.
IteratorBlock::~IteratorBlock()
{
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
}

void IteratorBlock::reserveMarkerAndMarkIterator(std::int32_t& markerIndex, bool resetStates)
{
    // Set first, so a record used before does not keep an old element when no marker is needed,
    // and a failed reservation leaves -1 behind.
    markerIndex = -1;
    // Held states need no marker. With reset states, one is reserved if the loop is nested in
    // another iterator or the diagram asks for it; the diagram is consulted only when there is no
    // parent iterator.
    if (resetStates &&
        (VNImplicitIteratorUtil::IterBlkHasParentIteratorBlock(this) || iterblock::diagramNeedsIterationMarker(this))) {
        markerIndex = iterblock::reserveIterationMarker(this);
    }
    setCompFlag(iterblock::kCompFlagIterator, true);
}

void IteratorBlock::markLoopReady()
{
    setCompForceEmitLevel(2);
    setCompFlag(iterblock::kCompFlagLoopReady, true);
}

void IteratorBlock::defineCoverageWhenReady()
{
    // A coverage id of 0 means there is nothing to define against, so both conditions must hold.
    // DefineCoverage is virtual and runs the version of the actual block kind.
    if (VNCompBlockPlatformInfo::getCompIsModelCovReady(this) && VNCompBlockPlatformInfo::getCompCoverageId(this) != 0) {
        DefineCoverage();
    }
}

VNExecBlock* IteratorBlock::CreateExecutionBlock()
{
    // The execution block's Output is empty; for a For subsystem the iterations are driven by its
    // output task instead.
    return new IteratorExecBlock(this);
}

void IteratorBlock::XCGCG(void*) {}

void IteratorBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    iterblock::checkPlacement(this, atRoot, graph);
}

VN_FILE_STATICS();
