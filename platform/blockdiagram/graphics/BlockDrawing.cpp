/*
 * Records block drawing as text and passes redraw requests to the block's context. Both draw
 * functions turn their arguments into one entry for the window's record, formatting the rectangle
 * through rectText, and return without an entry if window or rectangle is null.
 */
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

void blk_Invalidate(VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    if (VnBlockContext* context = block->getBlockContext()) {
        context->invalidate(block);
    }
}

namespace {

// Top comes before left: top 5, left 10, bottom 25, right 40 gives "5, 10, 25, 40".
std::string rectText(const krrect& r)
{
    return std::to_string(r.top) + ", " + std::to_string(r.left) + ", " + std::to_string(r.bottom) + ", " +
           std::to_string(r.right);
}

} // namespace

// Block, help text and flag do not influence the entry.
void blk_draw_tf(VNBlock*, WinRec_tag* window, const std::u16string& numerator, const std::u16string& denominator,
                 const krrect* rect, const std::u16string&, bool)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    window->record("DrawTF(" + fl::i18n::to_string(numerator) + " / " + fl::i18n::to_string(denominator) + "; " +
                   rectText(*rect) + ")");
}

void blk_DrawTriggerIconInRect(VNBlock*, WinRec_tag* window, const krrect* rect, int edge)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    window->record("TriggerIcon(" + std::to_string(edge) + "; " + rectText(*rect) + ")");
}
