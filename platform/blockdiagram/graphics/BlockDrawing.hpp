#pragma once
// The editor's drawing services for blocks.

#include "buildinfo/vn_export.hpp"

#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <string>

class VNBlock;
struct WinRec_tag;

// Asks for the block to be redrawn: the block context's invalidate (nothing without a block or a
// context).
VN_EXPORT void blk_Invalidate(VNBlock* block);

// Draws a transfer function, the numerator over the denominator, within the rectangle:
// "DrawTF(numerator / denominator; top, left, bottom, right)". The help text and the flag are the
// editor's. Nothing without a window or a rectangle.
VN_EXPORT void blk_draw_tf(VNBlock* block, WinRec_tag* window, const std::u16string& numerator,
                           const std::u16string& denominator, const krrect* rect, const std::u16string& help,
                           bool flag);
// Draws the trigger symbol of the edge (1 rising, -1 falling, 0 either) within the rectangle:
// "TriggerIcon(edge; top, left, bottom, right)".
VN_EXPORT void blk_DrawTriggerIconInRect(VNBlock* block, WinRec_tag* window, const krrect* rect, int edge);
