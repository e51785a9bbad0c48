#include "langblocks/state_rw/GraphRemoveStateAccessorTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"

GraphRemoveStateAccessorTemplate::~GraphRemoveStateAccessorTemplate() = default;

void GraphRemoveStateAccessorTemplate::doCleanupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(getBlock())) {
        manager->removeStateAccessorInfo(getBlock());
    }
}

VN_FILE_STATICS();
