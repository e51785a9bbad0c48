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
};
