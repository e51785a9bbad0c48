/*
 * Implements the event-calendar properties block, which has no ports and whose execution block
 * computes nothing. Its effect is its presence in a graph: checkCanAddToGraph tests whether the
 * graph may take it, addToGraph records it in the graph's event-calendar slot, and deleteFromGraph
 * clears that slot. The rest creates the default block, draws its arrow-shaped icon and sets its
 * pre-compile properties.
 */
#include "langblocks/config/EventDomainConfigBlock.hpp"

#include "langblocks/config/EventDomainConfigBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Engine flag bits the factory sets on a new block: in its 64-bit attribute word and in the flag
// word of its kind.
constexpr std::uint64_t kAttribCleared = 0x2 | 0x4 | 0x20000;
constexpr std::uint64_t kAttribSet = 0x10000;
constexpr std::uint32_t kKindFlag = 0x4000;
constexpr int kCapabilitySet = 2;

// One icon polygon serves every event-calendar block (drawing happens on the engine thread only).
Polygon2& sharedIconPolygon()
{
    // Sized once for the six corners that each orientation fills in; paintAndFramePoly overwrites
    // them at each draw, so nothing may keep the polygon for later.
    static Polygon2 polygon{std::vector<krpoint>(6)};
    return polygon;
}

// Takes the horizontal coordinate first but stores the vertical one first. Both are narrowed to 16
// bits, so coordinates must stay within -32768 to 32767.
krpoint pt(std::int32_t h, std::int32_t v)
{
    return krpoint{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)};
}

} // namespace

EventDomainConfigBlock::EventDomainConfigBlock(VnBlockContext* context) : VNBlock(EVENTDOMAINCONFIG_BLOCK, context) {}

EventDomainConfigBlock::EventDomainConfigBlock(const EventDomainConfigBlock* other) : VNBlock(*other) {}

EventDomainConfigBlock::~EventDomainConfigBlock() = default;

EventDomainConfigBlock* EventDomainConfigBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"Event-Calendar Properties");

    // The unique_ptr frees the half-built block if a later step throws; release at the end hands
    // it to the caller.
    auto block = std::make_unique<EventDomainConfigBlock>(context);
    block->setGrName(defaultName);
    block->setGrNumInputPorts(0, nullptr, 1);
    block->setGrNumOutputPorts(0);
    EventDomainConfigBlockPrmDescs* descs = EventDomainConfigBlockPrmDescs::getInstance();
    descs->setStaticDialogInfo(block.get());
    descs->setDynamicDialogInfo(block.get());
    descs->setDefaultGrPrmValues(block.get());
    // Clears before setting and leaves other bits alone: a word of 0x7 becomes 0x10001.
    block->setAttribWord((block->getAttribWord() & ~kAttribCleared) | kAttribSet);
    block->setBlockTypeFlag(kKindFlag, true);
    return block.release();
}

VNExecBlock* EventDomainConfigBlock::CreateExecutionBlock()
{
    return new EventDomainConfigExecBlock();
}

VNBlock* EventDomainConfigBlock::Clone() const
{
    return new EventDomainConfigBlock(this);
}

void EventDomainConfigBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    paintAndFramePoly(window, rect, getGrOrientation(), getGrBackgroundColorPtr(), getGrForegroundColorPtr());
    // Midpoint of the icon: left 100 and width 40 give 120.
    const auto h = static_cast<std::int16_t>(rect->left + guiRectWidth(*rect) / 2);
    const auto v = static_cast<std::int16_t>(rect->top + guiRectHeight(*rect) / 2);
    blk_wm_MoveTo(window, h, v);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_DrawString(window, u"EC");
    // The alignment is a setting of the window, so it is put to 0, 3 again for whatever is drawn
    // next.
    blk_wm_SetTextAlignment(window, 0, 3);
}

void EventDomainConfigBlock::paintAndFramePoly(WinRec_tag* window, const krrect* rect, int orientation,
                                               const Color_tag* fill, const Color_tag* restore) const
{
    Polygon2& poly = sharedIconPolygon();
    const std::int32_t l = rect->left;
    const std::int32_t t = rect->top;
    const std::int32_t r = rect->right;
    const std::int32_t b = rect->bottom;
    // A quarter of each side, truncated, sets the depth of the arrow's point and of its notch: a
    // width of 30 gives 7.
    const auto w = static_cast<std::int32_t>(static_cast<double>(r - l) * 0.25);
    const auto h = static_cast<std::int32_t>(static_cast<double>(b - t) * 0.25);
    const std::int32_t hc = h_center(rect);
    const std::int32_t vc = v_center(rect);
    auto& p = poly.points;
    switch (orientation) {
    case 0:
        // The point is on the left and the notch on the right; orientations 1, 2 and 3 point up,
        // right and down. With left 0, top 0, right 40 and bottom 20, w is 10: the body's left
        // corners are at 10, the right ones at 39 and the notch at 29. The 1 taken off keeps
        // corners inside the right and bottom edges.
        p = {pt(l + w, b - 1), pt(r - 1, b - 1), pt(r - 1 - w, vc), pt(r - 1, t), pt(l + w, t), pt(l, vc)};
        break;
    case 1:
        p = {pt(l, b - 1), pt(l, t + h), pt(hc, t), pt(r - 1, t + h), pt(r - 1, b - 1), pt(hc, b - 1 - h)};
        break;
    case 2:
        p = {pt(r - 1 - w, b - 1), pt(l, b - 1), pt(l + w, vc), pt(l, t), pt(r - 1 - w, t), pt(r - 1, vc)};
        break;
    case 3:
        p = {pt(l, t), pt(l, b - 1 - h), pt(hc, b - 1), pt(r - 1, b - 1 - h), pt(r - 1, t), pt(hc, t + h)};
        break;
    default:
        break;
    }
    // The polygon is painted in the current foreground color, so the fill goes in there first; the
    // second color set afterwards is the one Draw's text uses.
    blk_SetFGColorPtr(window, fill);
    blk_PaintPoly(window, &poly);
    blk_SetFGColorPtr(window, restore);
}

void EventDomainConfigBlock::DoPostPropagationTasks() {}

void EventDomainConfigBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode) {}

void EventDomainConfigBlock::InitOrCheckPreCompileData()
{
    setPreCompNDSignalCompliant(true);
    setPreCompDirectFeedthrough(true);
    // The block asks for no rate of its own and registers the shared inherited sample time
    // instead.
    SampleTimeHandle inherited = vnexec::execspec::sampletime::InheritedSampleTime::getInstance();
    registerBlockRate(inherited);
}

const VnBlockCapabilities* EventDomainConfigBlock::getCapabilities() const
{
    return const_cast<EventDomainConfigBlock*>(this)->AllocCapabilities(kCapabilitySet);
}

void EventDomainConfigBlock::checkCanAddToGraph(bool topLevel, const vnGraph* graph)
{
    // The identifiers are the function-call stub port's, kept so that callers matching on them keep
    // working.
    if (topLevel) {
        ThrowException(CreateDiagnostic(Vantric::FcnCall::StubPortBlockNotAllowedInRoot(), ""));
    }
    if (graph == nullptr) {
        return;
    }
    if (graph->getControlPortBlock(GRAPH_SLOT_TRIGGER) != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::FcnCall::StubPortBlockMustBeInFcnCallSubsys(graph->getFullPath()), ""));
    }
    // The slot is compared with null, not with this block, so the check has to run before
    // addToGraph fills it.
    if (graph->getEventCalendarBlock() != nullptr) {
        ThrowException(CreateDiagnostic(Vantric::FcnCall::BadFcnCallStubStatusNum(graph->getFullPath()), ""));
    }
}

void EventDomainConfigBlock::addToGraph(vnGraph* graph)
{
    if (graph != nullptr) {
        graph->setEventCalendarBlock(this);
    }
}

void EventDomainConfigBlock::deleteFromGraph(vnGraph* graph)
{
    // Clears the slot just when it points at this block, so deleting one that was never recorded
    // leaves another's entry in place.
    if (graph != nullptr && graph->getEventCalendarBlock() == this) {
        graph->setEventCalendarBlock(nullptr);
    }
}

EventDomainConfigExecBlock::EventDomainConfigExecBlock() : VNExecBlock(nullptr) {}

EventDomainConfigExecBlock::~EventDomainConfigExecBlock() = default;

void EventDomainConfigExecBlock::Output(int) {}

VN_FILE_STATICS();
