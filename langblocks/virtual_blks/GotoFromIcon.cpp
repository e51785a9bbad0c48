/*
 * Draws the five-sided icon of Goto and From blocks, composes its text and tests whether a point
 * lies on it. Drawing and hit testing both take the orientation code and then the outline from the
 * same two functions, so the area that reacts follows the shape on screen. The text is composed
 * first, then given more room if it needs it, and replaced by a short mark if it still does not
 * fit.
 */
#include "langblocks/virtual_blks/GotoFromIcon.hpp"

#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/graphics/GeoPolygon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cmath>
#include <cstdint>

namespace {

// Texts longer than this are cut.
constexpr std::size_t kMaxText = 64;
// 58 characters, three dots, a closing ">" and one bracket make 63, so a cut text stays within
// kMaxText.
constexpr std::size_t kKeptText = 58;

const std::u16string& ellipsis()
{
    static const std::u16string text(u"...");
    return text;
}

const std::u16string& tooWide()
{
    static const std::u16string text(u"-T-");
    return text;
}

// Takes the horizontal value first, although krpoint stores the vertical one first, and narrows
// both to 16 bits.
krpoint point(std::int32_t h, std::int32_t v)
{
    return krpoint{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)};
}

} // namespace

// The point takes a quarter of the block, and the text rectangle leaves that quarter out. For top
// 0, left 0, bottom 40, right 80 and code 0, qW is 20: the body ends at 59, the tip is at 79, and
// the text rectangle runs from 0 to 59.
GotoFromIconShape GotoFromIconShapeFor(const krrect& r, int code)
{
    const std::int32_t T = r.top;
    const std::int32_t L = r.left;
    const std::int32_t B = r.bottom;
    const std::int32_t R = r.right;
    const std::int32_t W = R - L;
    const std::int32_t H = B - T;
    const auto qW = static_cast<std::int32_t>(W * 0.25);
    const auto qH = static_cast<std::int32_t>(H * 0.25);
    const auto h75 = static_cast<std::int32_t>(H * 0.75);
    const std::int32_t cx = h_center(r);
    const std::int32_t cy = v_center(r);
    GotoFromIconShape shape;
    std::vector<krpoint>& p = shape.outline.points;
    switch (code) {
    case 1: // point down
        p = {point(L, B - qH), point(L, T), point(R - 1, T), point(R - 1, T + h75), point(cx, B)};
        shape.text = krrect{T, L, T + h75, R - 1};
        break;
    case 2: // point left
        p = {point(R - 1, B - 1), point(L + qW, B - 1), point(L, cy), point(L + qW, T), point(R - 1, T)};
        shape.text = krrect{T, L + qW, B - 1, R - 1};
        break;
    case 3: // point up
        p = {point(R - 1, B - 1), point(L, B - 1), point(L, T + qH), point(cx, T), point(R - 1, T + qH)};
        shape.text = krrect{T + qH, L, B - 1, R - 1};
        break;
    default: // point right
        p = {point(R - qW - 1, B - 1), point(L, B - 1), point(L, T), point(R - qW - 1, T), point(R - 1, cy)};
        shape.text = krrect{T, L, B - 1, R - qW - 1};
        break;
    }
    // Repeats the first corner to close the outline.
    p.push_back(p.front());
    return shape;
}

int GotoFromOrientationCode(const VNBlock* block)
{
    // The stored rotation decides (its sign bit marks a mirrored block); the orientation field is not
    // kept in step with it.
    const double rotation = block->getGrRotation();
    // signbit also sees a mirrored block with rotation zero, stored as -0.0, which a test for less
    // than zero would miss. For a Goto the result is turned by half: 0 becomes 2, and 3 becomes 1.
    const int code = VNRootBlock::rotation_mirror_to_orientation(std::fabs(rotation), std::signbit(rotation));
    // A Goto points to its input, on the side opposite to a From's output.
    return block->getBlockType() == GOTO_BLOCK ? (code + 2) % 4 : code;
}

int GotoFromGetIconDisplayOpt(const VNBlock* block, int index)
{
    return block->getGrEnumPrmValue(index);
}

// With tag A, local visibility and label x, option 0 gives "[A]", option 1 "<x>" and option 2
// "[A<x>]". Scoped visibility uses braces, and global has no brackets.
std::u16string GotoFromIconText(const VNBlock* block)
{
    const std::u16string tag = block->getGrParamUValue(0, false);
    int visibility = 0;
    int option = 0;
    std::u16string label;
    if (block->getBlockType() == GOTO_BLOCK) {
        visibility = GotoBlk::sGetGotoBlockTagVisibilityFromBlockParam(block);
        option = GotoBlk::sGotoIconDisplayOpt(block);
        if (option != 0) {
            label = GotoBlk::sGotoGetIconDisplayStrLabelPart(block);
        }
    } else if (const auto* from = dynamic_cast<const FromBlk*>(block)) {
        visibility = from->GetTagVisibility();
        option = from->GetIconDisplayOpt();
        if (option != 0) {
            label = from->GetSignalLabelFromIconDisplayStr();
        }
    }
    const bool blank = vnsvIsWhitespaceString(label);
    std::u16string text;
    std::u16string close;
    // A blank label falls back to the tag even for option 1, so the icon is not left without its
    // tag.
    if (blank || option != 1) {
        std::u16string open;
        if (visibility == 0) {
            open = u"[";
            close = u"]";
        } else if (visibility == 1) {
            open = u"{";
            close = u"}";
        }
        text = vnsvTrimUString(open + vnsvTrimUString(tag));
    }
    if (!blank) {
        // A label that already starts with "<" is taken as it is, without a second pair.
        const bool bracketed = label.front() == u'<';
        if (!bracketed) {
            text += u"<";
        }
        text += label;
        if (!bracketed) {
            text += u">";
        }
    }
    text += close;
    // The cut can remove the closing marks, so they are added again after the dots.
    if (text.size() > kMaxText) {
        text = text.substr(0, kKeptText) + ellipsis() + (blank ? u"" : u">") + close;
    }
    return text;
}

vnsvDiagnosticImpl* GotoFromDrawIconFcn(VNBlock* block, WinRec_tag* window, const krrect* rect)
{
    if (block == nullptr || window == nullptr || rect == nullptr) {
        return nullptr;
    }
    std::u16string text = GotoFromIconText(block);
    GotoFromIconShape shape = GotoFromIconShapeFor(*rect, GotoFromOrientationCode(block));
    // The fill goes first, so that the outline and the text lie on top of it.
    blk_SetFGColorPtr(window, block->getGrBackgroundColorPtr());
    blk_PaintPoly(window, &shape.outline);
    blk_SetFGColorPtr(window, block->getGrForegroundColorPtr());
    blk_DrawPoly(window, &shape.outline);
    GotoFromCheckTextRectOffsets(block, window, rect, &shape.text, fl::i18n::to_string(text).c_str());
    // Measured after the rectangle may have grown, so the mark appears only when the extra room
    // was not enough.
    if (blk_StringWidth(window, text) > shape.text.right - shape.text.left) {
        text = tooWide();
    }
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(&shape.text), v_center(&shape.text));
    blk_wm_DrawString(window, text);
    blk_wm_SetTextAlignment(window, 0, 3);
    return nullptr;
}

void GotoFromCheckTextRectOffsets(const VNBlock* block, WinRec_tag* window, const krrect* blockRect, krrect* textRect,
                                  const char* text)
{
    if (block == nullptr || blockRect == nullptr || textRect == nullptr) {
        return;
    }
    const int code = GotoFromOrientationCode(block);
    const int bw = guiRectWidth(*blockRect);
    const int tw = guiRectWidth(*textRect);
    const int w = blk_StringWidth(window, fl::i18n::to_ustring(text == nullptr ? "" : text));
    // Text wider than the whole block is left to the caller's mark, and text that already fits
    // needs nothing. Otherwise the rectangle grows toward the tip and its flat side stays put:
    // with block width 80, text rectangle 0 to 59, text width 70 and code 0, right becomes 71.
    // Codes 1 and 3 stay unchanged.
    if (w > bw || w <= tw) {
        return;
    }
    const int extra = bw > tw ? 1 : 0;
    if (code == 2) {
        textRect->left = textRect->right - w - extra;
    } else if (code == 0) {
        textRect->right = textRect->left + w + extra;
    }
}

bool GotoFromIsPointOnBlockFcn(const VNBlock* block, const krpoint& point)
{
    if (block == nullptr) {
        return false;
    }
    const GotoFromIconShape shape = GotoFromIconShapeFor(block->getGrLocation(), GotoFromOrientationCode(block));
    return geoPtInPolygon(shape.outline, point.h, point.v, 1.0);
}

VN_FILE_STATICS();

namespace {

// The order of the entries is not the order of the values: "Tag" comes second but has value 0, the
// default of the Goto.
EnumMsgIdPairs gIconDisplayPairs[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Signal_name_CB>()), 1),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Tag_CB>()), 0),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Tag_and_signal_name_CB>()), 2),
};

const EnumMsgIds gIconDisplayTable(3, gIconDisplayPairs, false);

} // namespace

const EnumMsgIds& IconDisplay_EnumStr()
{
    return gIconDisplayTable;
}
