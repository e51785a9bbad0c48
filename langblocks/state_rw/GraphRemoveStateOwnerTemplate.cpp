#include "langblocks/state_rw/GraphRemoveStateOwnerTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"

GraphRemoveStateOwnerTemplate::~GraphRemoveStateOwnerTemplate() = default;

void GraphRemoveStateOwnerTemplate::doCleanupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(getBlock())) {
        manager->removeStateOwnerInfo(getBlock());
    }
}

VN_FILE_STATICS();
