#include "langblocks/state_rw/GraphAddStateAccessorTemplate.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"

GraphAddStateAccessorTemplate::~GraphAddStateAccessorTemplate() = default;

void GraphAddStateAccessorTemplate::doSetupAccessToBlock()
{
    if (BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(getBlock())) {
        manager->addStateAccessorInfo(getBlock());
    }
}

VN_FILE_STATICS();
