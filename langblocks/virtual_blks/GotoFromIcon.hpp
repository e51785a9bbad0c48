#pragma once
// The icon the Goto and From blocks share: a pentagon with one pointed side (a From's output side,
// a Goto's input side) and a text inside: the tag in the brackets of its visibility ([A] local,
// {A} scoped, A global) and, on request, the signal name in angle brackets. The blocks draw and
// hit-test through these functions; the editor may call them directly.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <string>

class EnumMsgIds;
class VNBlock;
class vnsvDiagnosticImpl;
struct WinRec_tag;

// The IconDisplay choices: "Signal name" 1, "Tag" 0, "Tag and signal name" 2, in this order.
VN_EXPORT const EnumMsgIds& IconDisplay_EnumStr();

// The outline (six points, the last the first again) and the text rectangle of the icon in the
// rectangle for an orientation code (0 point right, 1 down, 2 left, 3 up).
struct VN_EXPORT GotoFromIconShape {
    Polygon2 outline;
    krrect text;
};
VN_EXPORT GotoFromIconShape GotoFromIconShapeFor(const krrect& rect, int code);
// The block's orientation code: its orientation, turned half a turn for a Goto block.
VN_EXPORT int GotoFromOrientationCode(const VNBlock* block);
// The text the icon shows for the block.
VN_EXPORT std::u16string GotoFromIconText(const VNBlock* block);

VN_EXPORT int GotoFromGetIconDisplayOpt(const VNBlock* block, int index);
// Draws the icon; no diagnostic.
VN_EXPORT vnsvDiagnosticImpl* GotoFromDrawIconFcn(VNBlock* block, WinRec_tag* window, const krrect* rect);
// Widens the text rectangle over the point of the outline when the text needs it (codes 0 and 2).
VN_EXPORT void GotoFromCheckTextRectOffsets(const VNBlock* block, WinRec_tag* window, const krrect* blockRect,
                                            krrect* textRect, const char* text);
VN_EXPORT bool GotoFromIsPointOnBlockFcn(const VNBlock* block, const krpoint& point);
