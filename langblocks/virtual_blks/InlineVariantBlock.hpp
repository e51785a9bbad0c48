#pragma once
// The inline variant blocks: the Variant Source (type 146) and Variant Sink (type 147) blocks, which
// pick one of their signals by variant condition.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

class VN_EXPORT InlineVariantBlock : public VNBlock {
public:
    // The dialog parameters the variant queries read.
    enum DialogParam : int {
        PRM_GENERATE_PREPROCESSOR_CONDITIONALS = 4, // on/off
        PRM_OVERRIDE_USING_VARIANT = 5,             // text; empty: no override
    };

    InlineVariantBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    explicit InlineVariantBlock(const InlineVariantBlock* other);
    ~InlineVariantBlock() override;

    VNBlock* Clone() const override;

    // Whether the block's variants are kept as preprocessor conditionals in the generated code: no
    // variant overrides the active one and "GeneratePreprocessorConditionals" is on.
    bool isPreprocessorConditionOn() const;
    // The same question of any variant source or sink block by its parameters (false for null).
    static bool isPreprocessorConditionOn(const VNBlock* block);

    // Whether the block is a Variant Source (146) or Variant Sink (147) block (false for null).
    static bool IsBlockInlineVariantBlock(const VNBlock* block);
    // Whether the block, commented out, passes its signal straight through: a Variant Source block,
    // or a Variant Sink block for the given choice (one of its outputs). The engine's variant
    // activation records the block's comment-through state and its current choice.
    bool IsVariantSrcValidForCommentThrough() const;
    bool IsVariantSinkValidForCommentThrough(int choice) const;
    void setValidForCommentThrough(bool on) noexcept { mCommentThrough = on; }
    int getCurrentChoice() const noexcept { return mCurrentChoice; }
    void setCurrentChoice(int choice) noexcept { mCurrentChoice = choice; }

private:
    bool mCommentThrough = false;
    int mCurrentChoice = 0;
};
