/*
 * Reads the settings of queue records, gives a block's local queues their work vectors, and ties
 * an implicit queue to the gateways on its two sides. A queue and a bound gateway point at each
 * other, so binding, rebinding and destruction have to deal with both ends. Work vectors are
 * handed out as one consecutive index range, and each record keeps the index it was given.
 */
#include "langblocks/message/QueueIntrf.hpp"

#include "langblocks/message/Gateways.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace vnmsg {

QueueIntrfBase::~QueueIntrfBase() = default;

// The index must be below specs.size(); the per-spec getters index the list without a check.
int QueueIntrfBase::getSpecQueueId(unsigned long i) const
{
    return specs[i].queueId;
}

int QueueIntrfBase::getSpecCapacity(unsigned long i) const
{
    return specs[i].capacity;
}

int QueueIntrfBase::getSpecDropDiagnostic(unsigned long i) const
{
    return specs[i].dropDiagnostic;
}

int QueueIntrfBase::getSpecQueueType(unsigned long i) const
{
    return specs[i].queueType;
}

int QueueIntrfBase::getSpecPriorityOrder(unsigned long i) const
{
    return specs[i].priorityOrder;
}

// Reads the records directly, so overriding getSpecQueueId in a subclass does not change this
// list.
std::vector<int> QueueIntrfBase::getCompQueueIds() const
{
    std::vector<int> ids;
    ids.reserve(specs.size());
    for (const MsgQueueSpec& spec : specs) {
        ids.push_back(spec.queueId);
    }
    return ids;
}

LocalQueueIntrf::~LocalQueueIntrf() = default;

namespace {

LocalQueueIntrf& localQueuesOf(VNBlock& block)
{
    // The cast succeeds only when the block's own class also derives from LocalQueueIntrf;
    // otherwise the throw keeps the null pointer from being dereferenced.
    auto* queues = dynamic_cast<LocalQueueIntrf*>(&block);
    if (queues == nullptr) {
        block.CreateDiagnosticAndThrow(
            Vantric::General::InternalError("LocalQueueIntrf: the block keeps no local queues"), "");
    }
    return *queues;
}

} // namespace

unsigned long LocalQueueIntrf::GetNumDWorks(VNBlock& block)
{
    return localQueuesOf(block).specs.size();
}

unsigned long LocalQueueIntrf::RegisterDWork(VNBlock& block, unsigned long first)
{
    LocalQueueIntrf& queues = localQueuesOf(block);
    if (queues.dworkNames.size() < queues.specs.size()) {
        queues.dworkNames.resize(queues.specs.size());
    }
    // With first = 4 and three records, indexes 4, 5 and 6 get the names msgQid0, msgQid1 and
    // msgQid2, and the result is 7, the index after the last one used.
    for (std::size_t j = 0; j < queues.specs.size(); ++j) {
        const int index = static_cast<int>(first + j);
        block.setCompDWorkInfo(index, 1, 10, 0);
        queues.dworkNames[j] = "msgQid" + std::to_string(j);
        block.setCompDWorkName(index, queues.dworkNames[j]);
        queues.specs[j].dworkIndex = index;
    }
    return first + queues.specs.size();
}

// Only the base part, with its records, is copied. The gateway and block pointers take their null
// defaults, so destroying the copy notifies no gateway of the original.
ImplicitQueueIntrf::ImplicitQueueIntrf(const ImplicitQueueIntrf& other) : QueueIntrfBase(other) {}

ImplicitQueueIntrf::~ImplicitQueueIntrf()
{
    if (mBoundSendGateway != nullptr) {
        mBoundSendGateway->queueDestroyed(this);
    }
    if (mBoundReceiveGateway != nullptr) {
        mBoundReceiveGateway->queueDestroyed(this);
    }
}

void ImplicitQueueIntrf::bindRxGateway(ReceiveGateway* gateway)
{
    if (gateway != mBoundReceiveGateway) {
        if (mBoundReceiveGateway != nullptr) {
            mBoundReceiveGateway->releaseQueue();
        }
        if (gateway != nullptr) {
            // The gateway may still be bound to another queue, so that bond is released before
            // mBoundQueue is overwritten.
            gateway->releaseQueue();
            gateway->mBoundQueue = this;
        }
        mBoundReceiveGateway = gateway;
    }
    // Written even when the bond is unchanged, since the public field may have been altered
    // elsewhere.
    receiveGateway = gateway;
}

void ImplicitQueueIntrf::bindSendGateway(SendGateway* gateway)
{
    // Mirrors bindRxGateway: the same gateway leaves the bond alone, and null only unbinds.
    if (gateway != mBoundSendGateway) {
        if (mBoundSendGateway != nullptr) {
            mBoundSendGateway->releaseQueue();
        }
        if (gateway != nullptr) {
            gateway->releaseQueue();
            gateway->mBoundQueue = this;
        }
        mBoundSendGateway = gateway;
    }
    sendGateway = gateway;
}

void ImplicitQueueIntrf::setCompInputPortDirectFeedThrough(VNBlock* queueBlock)
{
    // A null block and a block without the service end in the same error.
    auto* messages = queueBlock == nullptr
                         ? nullptr
                         : dynamic_cast<MessagesContext*>(queueBlock->getContextService("MessagesContext"));
    if (messages == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "setCompInputPortDirectFeedThrough: the queue block has no messages service")));
    }
    messages->setQueueInputDirectFeedThrough(queueBlock);
}

} // namespace vnmsg
