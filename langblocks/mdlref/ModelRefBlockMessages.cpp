#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"

// The target's message slots are untyped: the messages interface is the referenced model's queue
// interface, and the unused-buffer slot answers a non-null value for an unused buffer.

vnmsg::QueueIntrfBase* ModelRefBlock::compTgtGetMessagesIntrf() const
{
    const vnMdlRefCompTgt* target = getCompTgt();
    return target == nullptr ? nullptr : static_cast<vnmsg::QueueIntrfBase*>(target->getMessagesInterface());
}

bool ModelRefBlock::compTgtIsUnusedMessageOutputBuffer(int port) const
{
    const vnMdlRefCompTgt* target = getCompTgt();
    return target != nullptr && target->getUnusedOutputBuffer(port) != nullptr;
}
