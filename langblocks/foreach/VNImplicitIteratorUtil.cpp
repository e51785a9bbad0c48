#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

bool VNImplicitIteratorUtil::IsImplicitIterator(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == FOREACH_BLOCK;
}

bool VNImplicitIteratorUtil::NeedActiveSignal(const VNBlock* block) noexcept
{
    return block != nullptr && block->getGrParamIntValue(STATE_HANDLING) == 1 &&
           block->getGrParamIntValue(NEED_ACTIVE_ITERATION_SIGNAL) == 1;
}

VN_FILE_STATICS();
