#include "langblocks/state_rw/GraphAddStateOwnerTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"

GraphAddStateOwnerTemplate::~GraphAddStateOwnerTemplate() = default;

void GraphAddStateOwnerTemplate::doSetupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(getBlock())) {
        manager->setStateOwnerBlk(getBlock());
    }
}

VN_FILE_STATICS();
