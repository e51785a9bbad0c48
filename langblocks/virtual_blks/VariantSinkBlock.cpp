/*
 * Answers walks across a block whose single input feeds one active output, and builds such blocks.
 * Both walk methods take the choice from getCompiledActiveVariantIndex, where -1 means that no
 * choice is active, and pass port indices to answerWalk. Returning before that call leaves the
 * token without an answer.
 */
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <vector>

VariantSinkBlock::VariantSinkBlock(VnBlockContext* context) : InlineVariantBlock(VARIANTSINK_BLOCK, context) {}

VariantSinkBlock::VariantSinkBlock(const VariantSinkBlock* other) : InlineVariantBlock(other) {}

VariantSinkBlock::~VariantSinkBlock() = default;

VNBlock* VariantSinkBlock::CreateDefaultBlock(VnBlockContext* context)
{
    std::unique_ptr<VariantSinkBlock> block(new VariantSinkBlock(context));
    ConfigureDefaultBlock(block.get(), "Variant Sink", InlineVariantBlockPrmDecs::getInstance());
    return block.release();
}

VNBlock* VariantSinkBlock::Clone() const
{
    return new VariantSinkBlock(this);
}

// Here port is an output. With choice 1 active, a walk from output 1 reaches input 0 and one from
// output 0 gets nothing, unless the block is commented through.
void VariantSinkBlock::walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool) const
{
    runWalkThroughHook();
    if (port != getCompiledActiveVariantIndex() && !isCommentedThrough()) {
        return;
    }
    answerWalk(token, {0});
}

void VariantSinkBlock::walkThroughToOutputFcn(int, VNConnectionInfoToken* token, bool) const
{
    // Here the active choice does not matter: three choices answer {0, 1, 2}.
    if (walkthroughAllPorts()) {
        std::vector<int> all;
        for (int j = 0; j < getNumVariantChoicePorts(); ++j) {
            all.push_back(j);
        }
        answerWalk(token, all);
        return;
    }
    runWalkThroughHook();
    const int a = getCompiledActiveVariantIndex();
    if (a == -1 && !isCommentedThrough()) {
        return;
    }
    // Only a commented-through block gets here with -1; output 0 then takes the place of the
    // active one.
    answerWalk(token, {a == -1 ? 0 : a});
}

void VariantSinkBlock::setDefaultBlockParameters()
{
    setGrParamValue(PRM_OVERRIDE_USING_VARIANT, "");
    setGrNumInputPorts(1, nullptr, 1);
    setGrNumOutputPorts(2);
}

VN_FILE_STATICS();
