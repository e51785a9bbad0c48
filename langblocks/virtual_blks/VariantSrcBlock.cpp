/*
 * Answers walks across a block in which one active input of several feeds output 0, builds such
 * blocks and draws their ground mark. It mirrors the sink: the walk towards the inputs has to pick
 * a choice, while the walk towards the output only checks that it started at the active one.
 */
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>

VariantSrcBlock::VariantSrcBlock(VnBlockContext* context) : InlineVariantBlock(VARIANTSOURCE_BLOCK, context) {}

VariantSrcBlock::VariantSrcBlock(const VariantSrcBlock* other) : InlineVariantBlock(other) {}

VariantSrcBlock::~VariantSrcBlock() = default;

VNBlock* VariantSrcBlock::CreateDefaultBlock(VnBlockContext* context)
{
    std::unique_ptr<VariantSrcBlock> block(new VariantSrcBlock(context));
    ConfigureDefaultBlock(block.get(), "Variant Source", InlineVariantBlockPrmDecs::getInstance());
    return block.release();
}

VNBlock* VariantSrcBlock::Clone() const
{
    return new VariantSrcBlock(this);
}

void VariantSrcBlock::walkThroughToInputFcn(int, VNConnectionInfoToken* token, bool) const
{
    runWalkThroughHook();
    // Active input 1 answers {1}; with -1 the walk stops, or answers {0} when the block is
    // commented through.
    const int a = getCompiledActiveVariantIndex();
    if (a == -1 && !isCommentedThrough()) {
        return;
    }
    answerWalk(token, {a == -1 ? 0 : a});
}

void VariantSrcBlock::walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool) const
{
    runWalkThroughHook();
    // An inactive input reaches the output only when the block is commented through or all ports
    // are walked.
    if (port != getCompiledActiveVariantIndex() && !isCommentedThrough() && !walkthroughAllPorts()) {
        return;
    }
    answerWalk(token, {0});
}

void VariantSrcBlock::setDefaultBlockParameters()
{
    setGrParamValue(PRM_OVERRIDE_USING_VARIANT, "");
    setGrNumInputPorts(2, nullptr, 1);
    setGrNumOutputPorts(1);
    setGrBooleanParamValue(PRM_ALLOW_ZERO_VARIANT_CONTROLS, false);
}

// Draws a stem from the middle of the square and three bars, each 4 units shorter than the one
// before. For a square with left 10, right 30, top 0 and bottom 20, the bars lie at 30, 40 and 50;
// facing up, they lie at -10, -20 and -30.
void VariantSrcBlock::DrawGround(WinRec_tag* window, const krrect& square)
{
    if (window == nullptr) {
        return;
    }
    const int side = square.right - square.left;
    const int hc = (square.left + square.right) / 2;
    const bool up = getGrOrientation() == 3;
    // Below the bottom edge, or mirrored above the top edge for a block facing up.
    const int edge = up ? square.top : square.bottom;
    // The sign is applied before the halving, and integer division truncates towards zero, so an
    // odd side gives the same distances in both directions.
    const int dir = up ? -1 : 1;
    const auto line = [window](int h0, int v0, int h1, int v1) {
        blk_wm_MoveTo(window, static_cast<std::int16_t>(h0), static_cast<std::int16_t>(v0));
        blk_wm_LineTo(window, static_cast<std::int16_t>(h1), static_cast<std::int16_t>(v1));
    };
    line(hc, (square.top + square.bottom) / 2, hc, edge + dir * side / 2);
    line(square.left - 2, edge + dir * side / 2, square.right + 2, edge + dir * side / 2);
    line(square.left, edge + dir * side, square.right, edge + dir * side);
    line(square.left + 2, edge + dir * (3 * side / 2), square.right - 2, edge + dir * (3 * side / 2));
}

VN_FILE_STATICS();
