/*
 * Connects the send and receive ports of message blocks to their queues and answers, for a port,
 * which queue id to use. A gateway and its queue point at each other, so whichever goes first has
 * to clear the other's pointer: releaseQueue does it from the gateway's side, queueDestroyed is
 * the queue's notice to the gateway. The cast from queue block to queue interface is remembered
 * together with the block it was made for, and is repeated when queueBlock changes. Sending goes
 * through SendMsg, which tests a bound queue for room before it passes the message to the
 * executor.
 */
#include "langblocks/message/Gateways.hpp"

#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/Message.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

namespace vnmsg {

namespace {

// A queue block bound to a gateway always implements the queue interface.
const ImplicitQueueIntrf& queueOf(const VNBlock* queueBlock)
{
    // A null block fails the cast as well and ends in the same internal error, so callers that
    // allow an unbound gateway must test queueBlock first.
    const auto* queue = dynamic_cast<const ImplicitQueueIntrf*>(queueBlock);
    if (queue == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("message gateway: the bound block is not a queue")));
    }
    return *queue;
}

// The receive interface of a receiving block: an S-Function block's is in its record, any other
// block is one.
const ReceiveIntrf& receiveIntrfOf(const VNBlock* receiver)
{
    const ReceiveIntrf* intrf = nullptr;
    if (receiver->getBlockType() == SFUNCTION_BLOCK) {
        const SFcnRec* rec = receiver->getSFcnInfo();
        // A missing record or an empty interface pointer leaves intrf null and ends in the error
        // below.
        intrf = rec == nullptr ? nullptr : static_cast<const SFcnReceiveIntrf*>(rec->msgReceiveIntrf.get());
    } else {
        intrf = dynamic_cast<const ReceiveIntrf*>(receiver);
    }
    if (intrf == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("ReceiveGateway: the receiving block has no receive interface")));
    }
    return *intrf;
}

} // namespace

SendGateway::~SendGateway()
{
    releaseQueue();
}

// Clears the queue's pointers to this gateway before forgetting the queue, so that it cannot call
// back into a destroyed gateway. queueBlock stays set.
void SendGateway::releaseQueue() noexcept
{
    if (mBoundQueue != nullptr) {
        mBoundQueue->mBoundSendGateway = nullptr;
        // The queue may meanwhile name another gateway as its sender; that link is not this
        // gateway's to clear.
        if (mBoundQueue->sendGateway == this) {
            mBoundQueue->sendGateway = nullptr;
        }
        mBoundQueue = nullptr;
    }
    mQueue = nullptr;
    mQueueLookedUpFor = nullptr;
}

void SendGateway::queueDestroyed(const ImplicitQueueIntrf* queue) noexcept
{
    // A notice from a queue that this gateway is not bound to changes nothing.
    if (mBoundQueue != queue) {
        return;
    }
    // The engine binds a gateway's queue block and the queue together, so the block is the queue's
    // unless a lookup since has shown it to be another one.
    const bool another = queueBlock != nullptr && queueBlock == mQueueLookedUpFor && mQueue != queue;
    if (!another) {
        queueBlock = nullptr;
    }
    mBoundQueue = nullptr;
    mQueue = nullptr;
    mQueueLookedUpFor = nullptr;
}

const ImplicitQueueIntrf* SendGateway::boundQueue() const
{
    if (queueBlock == nullptr) {
        return nullptr;
    }
    // Without a bound queue no notice of destruction would clear the remembered pointer, because
    // queueDestroyed ignores queues other than mBoundQueue. The cast is therefore made anew on
    // each call.
    if (mBoundQueue == nullptr) {
        return &queueOf(queueBlock);
    }
    if (queueBlock != mQueueLookedUpFor) {
        mQueue = &queueOf(queueBlock);
        mQueueLookedUpFor = queueBlock;
    }
    return mQueue;
}

// A bound queue block takes precedence over an external queue, and -1 stands for neither.
int SendGateway::getSendQueueId() const
{
    if (const ImplicitQueueIntrf* queue = boundQueue()) {
        return queue->getQueueId();
    }
    if (externalQueue != nullptr) {
        return externalQueue->queueId;
    }
    return -1;
}

bool SendGateway::SendMsg(MsgExec* exec, _vnMessage* msg, bool flag) const
{
    const ImplicitQueueIntrf* queue = boundQueue();
    const int id = queue != nullptr ? queue->getQueueId() : externalQueue != nullptr ? externalQueue->queueId : -1;
    // Only a bound queue with a valid id is tested for room. An external queue skips the test, and
    // an id of -1 is still passed to the executor, whose result is returned.
    if (queue != nullptr && id != -1) {
        const bool allowsWhenFull = queue->allowsSendWhenFull() != 0;
        if (exec->IsMsgQueueFull(id) && !allowsWhenFull) {
            // Thrown before the executor gets the message, so a refused send leaves the queue as
            // it was. The port is reported counting from 1: portIndex 0 appears as port 1.
            senderBlock->CreateDiagnosticAndThrow(
                Vantric::Message::SendMessageToFullQueue(senderBlock->getFullPath(false),
                                                         static_cast<std::int64_t>(portIndex + 1)),
                "");
        }
    }
    return exec->SendMsg(msg, id, flag);
}

ReceiveGateway::~ReceiveGateway()
{
    releaseQueue();
}

// Mirrors the send side: the queue's receiveGateway is cleared only if it still names this
// gateway.
void ReceiveGateway::releaseQueue() noexcept
{
    if (mBoundQueue != nullptr) {
        mBoundQueue->mBoundReceiveGateway = nullptr;
        if (mBoundQueue->receiveGateway == this) {
            mBoundQueue->receiveGateway = nullptr;
        }
        mBoundQueue = nullptr;
    }
    mQueue = nullptr;
    mQueueLookedUpFor = nullptr;
}

void ReceiveGateway::queueDestroyed(const ImplicitQueueIntrf* queue) noexcept
{
    if (mBoundQueue != queue) {
        return;
    }
    // Same rule as for the send gateway: queueBlock survives only if a lookup has shown it to
    // belong to a queue other than the one going away.
    const bool another = queueBlock != nullptr && queueBlock == mQueueLookedUpFor && mQueue != queue;
    if (!another) {
        queueBlock = nullptr;
    }
    mBoundQueue = nullptr;
    mQueue = nullptr;
    mQueueLookedUpFor = nullptr;
}

const ImplicitQueueIntrf& ReceiveGateway::lookedUpQueue() const
{
    // The null test matters for an unbound gateway: queueBlock and mQueueLookedUpFor are then both
    // null and equal, and queueOf has to run so that it throws instead of a null queue being
    // dereferenced.
    if (queueBlock != mQueueLookedUpFor || mQueue == nullptr) {
        mQueue = &queueOf(queueBlock);
        mQueueLookedUpFor = queueBlock;
    }
    return *mQueue;
}

// Length and type come from the receiving block's settings, not from the queue. A gateway without
// a receiver answers with length 1.0 and type 0.
double ReceiveGateway::getReceiveQueueLength() const
{
    return receiverBlock == nullptr ? 1.0 : receiveIntrfOf(receiverBlock).getReceiveQueueLength(portIndex);
}

QueueTypeEnum ReceiveGateway::getReceiveQueueType() const
{
    return receiverBlock == nullptr ? QueueTypeEnum(0) : receiveIntrfOf(receiverBlock).getReceiveQueueType(portIndex);
}

// Unlike getSendQueueId, this has no -1 for an unbound gateway: the lookup throws if no queue
// block is set.
int ReceiveGateway::getReceiveStgId() const
{
    return lookedUpQueue().getQueueId();
}

bool ReceiveGateway::getIsExternalQueue() const
{
    return lookedUpQueue().isExternalQueue();
}

} // namespace vnmsg
