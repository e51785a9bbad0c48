/*
 * Both hooks hand the block, together with this subsystem, to mDecoratorList, which does the
 * actual work of updating.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"

void SubsystemBlock::UpdateDecoratorListWhenBlockAdded(VNBlock* block)
{
    mDecoratorList.UpdateDecoratorListWhenBlockAdded(this, block);
}

void SubsystemBlock::UpdateDecoratorListWhenBlockDeleted(VNBlock* block)
{
    mDecoratorList.UpdateDecoratorListWhenBlockDeleted(this, block);
}

VN_FILE_STATICS();
