// The layout of a model block that shows model event ports: its input side splits into a band for
// the event ports next to the side and a region for the data ports; each event port draws an icon of
// its kind and its label.

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Compares as unsigned because the control-port registry stores its signal type that way. A block
// without input ports gives false.
bool hasInputOfKind(const ModelRefBlock& block, unsigned kind)
{
    for (int i = 0; i < block.getGrNumInputPorts(); ++i) {
        if (static_cast<unsigned>(block.getGrInputPort(i)->getKind()) == kind) {
            return true;
        }
    }
    return false;
}

// Puts the block back where it was on every way out of the layout.
class LocationRestorer {
public:
    explicit LocationRestorer(ModelRefBlock& block) noexcept : mBlock(block), mSaved(block.getGrLocation()) {}
    ~LocationRestorer() { mBlock.setGrLocation(mSaved); }
    LocationRestorer(const LocationRestorer&) = delete;
    LocationRestorer& operator=(const LocationRestorer&) = delete;

private:
    ModelRefBlock& mBlock;
    // Held by value: the block's own location changes during the layout, so a reference would
    // follow it and restore nothing.
    krrect mSaved;
};

// The cast drops the fraction toward zero, so 4.68 becomes 4. Values must fit in 16 bits, since a
// double outside that range has no defined result here.
std::int16_t i16(double value) noexcept
{
    return static_cast<std::int16_t>(value);
}

} // namespace

// ---- the block's layout --------------------------------------------------------------------------

void ModelRefBlockMethod_ToBeDeprecated::positionPorts()
{
    positionPorts(mBlock);
}

// Picks one of three layouts and hands back its status, where 0 is success; a null block also
// gives 0. The overload without arguments drops that status.
int ModelRefBlockMethod_ToBeDeprecated::positionPorts(ModelRefBlock* block) const
{
    if (block == nullptr) {
        return 0;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // Control ports take precedence: one input of a registered kind hands the whole layout to the
    // engine, even if the block also has event ports.
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        if (entry != nullptr && hasInputOfKind(*block, entry->fPortSignalType)) {
            return engine.layoutPortsWithControlPorts(block);
        }
    }
    const int counted = block->getEventPortPositioningCount();
    // A negative positioning count falls back to the number of event ports the block holds. Zero
    // is a real count and leads to the default layout.
    const int n = counted >= 0 ? counted : block->getMdlEventPortInfo().getNumEventPorts();
    if (n > 0) {
        return block->AdjustDataAndModelEventPortPositions(n);
    }
    return engine.layoutPortsByDefault(block);
}

// The share of the side that goes to the event band. The data input count includes the n event
// ports, hence the subtraction; the larger of the remaining inputs and the outputs sets the rest.
// With 4 inputs, 2 of them events, and 3 outputs, the share is 2 / (2 + 3) = 0.4. A block without
// ports gives 0 instead of dividing by zero.
double ModelRefBlock::CalculateMdlEventPortsFraction(int n) const
{
    const int numInputs = getGrNumDataInputPorts();
    const int numOutputs = getGrNumOutputPorts();
    const int denominator = n + std::max(numInputs - n, numOutputs);
    return denominator <= 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(denominator);
}

void ModelRefBlock::CalculateMdlEventAndRegularPortRects(int n, krrect& eventRect, krrect& regularRect) const
{
    const int fontSize = VNRootBlockPlatformInfo::getGrBlockDiagram(this) != nullptr
                             ? static_cast<int>(getGrFontSize())
                             : static_cast<int>(getGrFont()->size);
    const int half = fontSize / 2;
    // The most length the band may take: a row of one and a half font sizes per port plus margins.
    // Font size 10 and 2 ports give 10 + 15 * 2 + 10 = 50.
    const int need = 2 * half + (fontSize + half) * n + 10;

    const krrect& block = getGrLocation();
    eventRect = block;
    regularRect = block;
    const int orientation = getGrOrientation();
    // For an orientation outside 0 to 3 both rectangles stay equal to the whole block.
    if (orientation > 3 || orientation < 0) {
        return;
    }
    const double fraction = CalculateMdlEventPortsFraction(n);
    int band = 0;
    // Orientations 0 and 2 stack ports vertically, so the band is cut from the top; 1 and 3 cut it
    // from the left. The band takes its proportional share m, capped at need. A block 100 high
    // with share 0.5 and need 50 gets a band of 50, with event ports between top + 20 and top +
    // 45.
    if (orientation == 0 || orientation == 2) {
        const int m = static_cast<int>(fraction * guiRectHeight(block));
        if (m < need) {
            eventRect.bottom = eventRect.top + m;
            // The top margin is applied just when the band is longer than the margin; otherwise
            // the rectangle would end up empty or inverted.
            if (m > 2 * half + 10) {
                eventRect.top += 2 * half + 10;
            }
            band = m;
        } else {
            eventRect.bottom = block.top + need - half;
            eventRect.top += 2 * half + 10;
            band = need;
        }
        regularRect.top += band;
    } else {
        const int m = static_cast<int>(fraction * guiRectWidth(block));
        if (m <= need) {
            eventRect.right = eventRect.left + m;
            if (m >= 11) {
                eventRect.left += 10;
            }
            band = m;
        } else {
            eventRect.right = block.left + need - half;
            eventRect.left += 10;
            band = need;
        }
        regularRect.left += band;
    }
}

// Two passes place the ports: the events within the band, then data inputs and outputs within the
// remaining region. A nonzero engine status ends the layout at once, and a failure in the second
// pass leaves the event ports already placed.
int ModelRefBlock::AdjustDataAndModelEventPortPositions(int n)
{
    const int numInputs = getGrNumDataInputPorts();
    const int numOutputs = getGrNumOutputPorts();
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const LocationRestorer restore(*this);

    krrect eventRect;
    krrect regularRect;
    CalculateMdlEventAndRegularPortRects(n, eventRect, regularRect);

    std::vector<krpoint> inputs;
    std::vector<krpoint> outputs;
    // The position call takes the block and no rectangle, so the block itself is moved onto the
    // band first. Zero outputs are asked for, as those belong to the second pass.
    setGrLocation(eventRect);
    if (const int failed = engine.computePortPositions(this, n, 0, inputs, outputs)) {
        return failed;
    }
    for (int k = 0; k < n && k < static_cast<int>(inputs.size()); ++k) {
        // Event ports are the last data inputs: with 5 inputs and 2 events, k = 0 and 1 address
        // ports 3 and 4.
        engine.setPortPosition(this, numInputs - n + k, true, inputs[static_cast<std::size_t>(k)]);
    }

    setGrLocation(regularRect);
    const int numData = std::max(numInputs - n, 0);
    if (const int failed = engine.computePortPositions(this, numData, numOutputs, inputs, outputs)) {
        return failed;
    }
    for (int k = 0; k < numData && k < static_cast<int>(inputs.size()); ++k) {
        engine.setPortPosition(this, k, true, inputs[static_cast<std::size_t>(k)]);
    }
    for (int k = 0; k < numOutputs && k < static_cast<int>(outputs.size()); ++k) {
        engine.setPortPosition(this, k, false, outputs[static_cast<std::size_t>(k)]);
    }
    return 0;
}

// ---- the event ports' icons and labels -----------------------------------------------------------

int ModelEventPortInterface::drawPortLabel(const ModelRefBlock* block, int port, WinRec_tag* window,
                                           const krrect* rect) const
{
    const int side = static_cast<int>(1.6 * wm_StringHeight(window));
    const krrect& bounds = block->getGrLocation();
    const krpoint at = block->getGrInputPort(port)->getLocationPoint(0);
    const int width = guiRectWidth(bounds);
    const int height = guiRectHeight(bounds);
    // Scales the port's place in the block to the drawing rectangle. A port 25 into a block 50
    // wide lands 100 into a rectangle 200 wide. The double keeps the fraction until the end, and a
    // zero extent is divided by 1 instead.
    const int x = static_cast<int>(rect->left + static_cast<double>(at.h - bounds.left) * guiRectWidth(*rect) /
                                                    (width == 0 ? 1 : width));
    const int y = static_cast<int>(rect->top + static_cast<double>(at.v - bounds.top) * guiRectHeight(*rect) /
                                                   (height == 0 ? 1 : height));

    krrect square;
    krrect labelRect = *rect;
    switch (block->getGrOrientation()) {
    case 0:
        // The far edge is the near edge plus side, not y + side / 2, so an odd side keeps its
        // length: side 19 at y 50 spans 41 to 60. The label then moves one side inward, clear of
        // the icon.
        guiSetRect(square, rect->left, y - side / 2, rect->left + side, y - side / 2 + side);
        guiOffsetRect(labelRect, side, 0);
        break;
    case 1:
        guiSetRect(square, x - side / 2, rect->top, x - side / 2 + side, rect->top + side);
        guiOffsetRect(labelRect, 0, side);
        break;
    case 2:
        guiSetRect(square, rect->right - side, y - side / 2, rect->right, y - side / 2 + side);
        guiOffsetRect(labelRect, -side, 0);
        break;
    case 3:
        guiSetRect(square, x - side / 2, rect->bottom - side, x - side / 2 + side, rect->bottom);
        guiOffsetRect(labelRect, 0, -side);
        break;
    default:
        guiSetRect(square, 0, 0, side, side);
        break;
    }
    // Dispatches to the icon of the concrete port kind, which draws within the square chosen
    // above.
    drawIconInRect(block, window, &square);
    return VnGrClasses::GetVNContext().drawPortLabel(block, port, window, &labelRect, getPortLabel(), 0, 1);
}

namespace {

// The square shrunk by 2 on every side, and the measures the icons are drawn by.
struct IconFrame {
    krrect r;
    int w;
    int h;
    int cx;
};

// Works on a copy, so the caller's square is unchanged. A square of side 19 gives w and h of 15,
// and cx lies 7 right of the inset left edge.
IconFrame frameOf(const krrect* square)
{
    IconFrame f;
    f.r = *square;
    f.r.top += 2;
    f.r.left += 2;
    f.r.bottom -= 2;
    f.r.right -= 2;
    f.w = guiRectWidth(f.r);
    f.h = guiRectHeight(f.r);
    f.cx = f.r.left + f.w / 2;
    return f;
}

void line(WinRec_tag* window, int h1, int v1, int h2, int v2)
{
    blk_wm_MoveTo(window, i16(h1), i16(v1));
    blk_wm_LineTo(window, i16(h2), i16(v2));
}

} // namespace

void ModelInitializePortInterface::drawIconInRect(const ModelRefBlock* block, WinRec_tag* window,
                                                  const krrect* rect) const
{
    const IconFrame f = frameOf(rect);
    blk_FrameArc(block, window, &f.r, 120, 300);
    // The stroke straddles the top of the arc: with h = 15 it runs from 2 above the inset top to 4
    // below it.
    line(window, f.cx, f.r.top + 1 - f.h / 4, f.cx, f.r.top + 1 + f.h / 4);
}

void ModelTerminatePortInterface::drawIconInRect(const ModelRefBlock* block, WinRec_tag* window,
                                                 const krrect* rect) const
{
    const IconFrame f = frameOf(rect);
    blk_FrameArc(block, window, &f.r, 0, 360);
    line(window, f.cx, f.r.top + f.h / 4, f.cx, f.r.bottom - f.h / 4);
}

void ModelResetPortInterface::drawIconInRect(const ModelRefBlock* block, WinRec_tag* window, const krrect* rect) const
{
    const IconFrame f = frameOf(rect);
    const int qx = (f.r.left + f.r.right) / 2 + 1;
    const int qy = (f.r.top + f.r.bottom) / 2;
    const int q = (f.r.right - f.r.left) / 2;
    const double a = 0.7071067811865476; // horizontal terms
    const double b = 0.7071067811865475; // vertical terms
    Polygon2 triangle;
    // Each point gives its vertical coordinate first. For an inset square from 0 to 15, qx is 8
    // and qy and q are 7, so the points (v, h) become (1, 4), (1, 2) and (3, 4): a small arrowhead
    // at the upper left of the arc.
    triangle.points = {
        krpoint{i16(qy - (q + 1.3) * b), i16(qx - (q - 2.3) * a)},
        krpoint{i16(qy - (q + 1.25) * b), i16(qx - (q + 1.25) * a)},
        krpoint{i16(qy - (q - 1.75) * b), i16(qx - (q - 1.75) * a)},
    };
    blk_PaintPoly(window, &triangle);
    blk_FrameArc(block, window, &f.r, 130, 290);
    // A reset that also initializes adds the stroke of the initialize icon, one unit lower.
    if (mIsResetWithInit) {
        line(window, f.cx, f.r.top + 2 - f.h / 4, f.cx, f.r.top + 2 + f.h / 4);
    }
}

void ModelPeriodicEventPortInterface::drawIconInRect(const ModelRefBlock* block, WinRec_tag* window,
                                                     const krrect* rect) const
{
    const IconFrame f = frameOf(rect);
    blk_FrameArc(block, window, &f.r, 160, 295);
    // Multiplying before dividing matters at icon sizes: 5 * 15 / 32 is 2, while 15 / 32 alone
    // would be 0.
    line(window, f.r.left + 5 * f.w / 32, f.r.top + 2, f.cx, f.r.top + f.h / 2);
    line(window, f.cx, f.r.top, f.cx, f.r.top + f.h / 5);
}

VN_FILE_STATICS();
