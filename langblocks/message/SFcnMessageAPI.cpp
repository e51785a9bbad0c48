/*
 * Manages the four message objects hanging off an S-function's record: send side, receive side,
 * local queues and the executor. They are held as untyped shared pointers, created on demand, and
 * handed out again as typed raw pointers that the record still owns. Each create function also
 * ensures the shared executor exists. Saving and restoring queue state needs both that executor
 * and a non-empty list of local queues.
 */
#include "langblocks/message/SFcnMessageAPI.hpp"

#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

#include <boost/make_shared.hpp>

namespace {

SFcnRec* recOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : block->getSFcnInfo();
}

// The cast from void is unchecked, so T must be exactly the type createIfEmpty stored in that
// member. The result is null when the record is null or the member is empty.
template <class T>
T* slot(SFcnRec* rec, boost::shared_ptr<void> SFcnRec::*member)
{
    return rec == nullptr ? nullptr : static_cast<T*>((rec->*member).get());
}

// An object already present is kept, so repeated calls do not lose its settings, and the executor
// made for the send side is reused for receive ports and local queues. The shared pointer
// remembers how to destroy a T although the member is untyped.
template <class T>
void createIfEmpty(SFcnRec* rec, boost::shared_ptr<void> SFcnRec::*member)
{
    if (rec != nullptr && !(rec->*member)) {
        rec->*member = boost::make_shared<T>();
    }
}

// The executor and local queues whose state may be read or restored, or null.
vnmsg::LocalQueueIntrf* simStateQueues(const VNBlock* block, vnmsg::MsgExec*& exec)
{
    // The executor is handed back even when the result is null, so callers must test the returned
    // queues before using it.
    SFcnRec* rec = recOf(block);
    exec = slot<vnmsg::MsgExec>(rec, &SFcnRec::msgExec);
    if (exec == nullptr || exec->desMsgFlag) {
        return nullptr;
    }
    // An empty queue list counts as no state at all.
    auto* queues = slot<vnmsg::LocalQueueIntrf>(rec, &SFcnRec::msgLocalQueues);
    return queues == nullptr || queues->specs.empty() ? nullptr : queues;
}

} // namespace

// Tells whether the send object exists, not how many ports it describes; it is true as soon as
// SFcnCreateSendMessageAPIs has run on the record.
bool SFcnHasMessageSendPorts(const VNBlock* block)
{
    const SFcnRec* rec = recOf(block);
    return rec != nullptr && rec->msgSendIntrf != nullptr;
}

bool SFcnHasMessageReceivePorts(const VNBlock* block)
{
    const SFcnRec* rec = recOf(block);
    return rec != nullptr && rec->msgReceiveIntrf != nullptr;
}

bool SFcnHasMessageLocalQueues(const VNBlock* block)
{
    const SFcnRec* rec = recOf(block);
    return rec != nullptr && rec->msgLocalQueues != nullptr;
}

vnmsg::SFcnSendIntrf* SFcnGetSendMsgAPI(SFcnRec* rec)
{
    return slot<vnmsg::SFcnSendIntrf>(rec, &SFcnRec::msgSendIntrf);
}

vnmsg::SFcnSendIntrf* SFcnGetSendMsgAPI(VNBlock* block)
{
    return SFcnGetSendMsgAPI(recOf(block));
}

vnmsg::SFcnReceiveIntrf* SFcnGetRxMsgAPI(SFcnRec* rec)
{
    return slot<vnmsg::SFcnReceiveIntrf>(rec, &SFcnRec::msgReceiveIntrf);
}

vnmsg::SFcnReceiveIntrf* SFcnGetRxMsgAPI(VNBlock* block)
{
    return SFcnGetRxMsgAPI(recOf(block));
}

vnmsg::MsgExec* SFcnGetMsgExecAPI(SFcnRec* rec)
{
    return slot<vnmsg::MsgExec>(rec, &SFcnRec::msgExec);
}

vnmsg::MsgExec* SFcnGetMsgExecAPI(const VNBlock* block)
{
    return SFcnGetMsgExecAPI(recOf(block));
}

vnmsg::LocalQueueIntrf* SFcnGetLocalQueueMsgAPI(SFcnRec* rec)
{
    return slot<vnmsg::LocalQueueIntrf>(rec, &SFcnRec::msgLocalQueues);
}

vnmsg::LocalQueueIntrf* SFcnGetLocalQueueMsgAPI(VNBlock* block)
{
    return SFcnGetLocalQueueMsgAPI(recOf(block));
}

void SFcnCreateSendMessageAPIs(SFcnRec* rec)
{
    createIfEmpty<vnmsg::SFcnSendIntrf>(rec, &SFcnRec::msgSendIntrf);
    createIfEmpty<vnmsg::MsgExec>(rec, &SFcnRec::msgExec);
}

void SFcnCreateReceiveMessageAPIs(SFcnRec* rec)
{
    createIfEmpty<vnmsg::SFcnReceiveIntrf>(rec, &SFcnRec::msgReceiveIntrf);
    createIfEmpty<vnmsg::MsgExec>(rec, &SFcnRec::msgExec);
}

void SFcnCreateLocalQueueMessageAPIs(SFcnRec* rec)
{
    createIfEmpty<vnmsg::LocalQueueIntrf>(rec, &SFcnRec::msgLocalQueues);
    createIfEmpty<vnmsg::MsgExec>(rec, &SFcnRec::msgExec);
}

// Afterwards the Has functions answer false and the getters null for this record, and pointers
// obtained earlier must no longer be used. The create functions can then build new objects.
void SFcnDestroyMessageAPIs(SFcnRec* rec)
{
    if (rec == nullptr) {
        return;
    }
    rec->msgSendIntrf.reset();
    rec->msgReceiveIntrf.reset();
    rec->msgExec.reset();
    rec->msgLocalQueues.reset();
}

// The flag lives in the executor, so a call before any create function has run leaves no trace.
// Once set, state is neither read nor restored through the two functions below.
void SFcnSetDesMsgFlag(const VNBlock* block)
{
    if (vnmsg::MsgExec* exec = SFcnGetMsgExecAPI(block)) {
        exec->desMsgFlag = true;
    }
}

void SFcnSetMsgSimState(const VNBlock* block, const dxArray_tag* state)
{
    if (state == nullptr) {
        return;
    }
    vnmsg::MsgExec* exec = nullptr;
    if (vnmsg::LocalQueueIntrf* queues = simStateQueues(block, exec)) {
        vnmsg::Util::setSimStateForQueues(exec->manager, queues->getCompQueueIds(), state);
    }
}

// Null means there is nothing to save, and SFcnSetMsgSimState accepts that null and leaves the
// queues unchanged.
dxArray_tag* SFcnGetMsgSimState(const VNBlock* block)
{
    vnmsg::MsgExec* exec = nullptr;
    vnmsg::LocalQueueIntrf* queues = simStateQueues(block, exec);
    return queues == nullptr ? nullptr : vnmsg::Util::getSimStateForQueues(exec->manager, queues->getCompQueueIds());
}
