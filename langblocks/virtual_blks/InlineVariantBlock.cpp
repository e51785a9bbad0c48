#include "langblocks/virtual_blks/InlineVariantBlock.hpp"

#include "messages/FileStatics.hpp"

InlineVariantBlock::InlineVariantBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

InlineVariantBlock::InlineVariantBlock(const InlineVariantBlock* other)
    : VNBlock(*other), mCommentThrough(other->mCommentThrough), mCurrentChoice(other->mCurrentChoice)
{
}

InlineVariantBlock::~InlineVariantBlock() = default;

VNBlock* InlineVariantBlock::Clone() const
{
    return new InlineVariantBlock(this);
}

bool InlineVariantBlock::isPreprocessorConditionOn() const
{
    return isPreprocessorConditionOn(this);
}

bool InlineVariantBlock::isPreprocessorConditionOn(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    const char* override = block->getGrParamStoredText(PRM_OVERRIDE_USING_VARIANT);
    const bool noOverride = override == nullptr || *override == '\0';
    return noOverride && block->getGrParamIntValue(PRM_GENERATE_PREPROCESSOR_CONDITIONALS) != 0;
}

bool InlineVariantBlock::IsBlockInlineVariantBlock(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    const int type = static_cast<int>(block->getBlockType());
    return type == 146 || type == 147;
}

bool InlineVariantBlock::IsVariantSrcValidForCommentThrough() const
{
    return mCommentThrough && static_cast<int>(getBlockType()) == 146;
}

bool InlineVariantBlock::IsVariantSinkValidForCommentThrough(int choice) const
{
    return mCommentThrough && static_cast<int>(getBlockType()) == 147 && choice >= 0 &&
           choice < getGrNumOutputPorts();
}

VN_FILE_STATICS();
