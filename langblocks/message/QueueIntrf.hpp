#pragma once
// The queue side of a block's message ports: a list of queue records (QueueIntrfBase), the queues an
// S-function keeps for itself with their work vectors (LocalQueueIntrf), and the interface of the
// queue blocks that sit between a sender and a receiver (ImplicitQueueIntrf).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/msgqueues/MsgQueues.hpp"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

class VNBlock;
class VnDims;

namespace vnmsg {

class ReceiveGateway;
class SendGateway;

class VN_EXPORT QueueIntrfBase {
public:
    virtual ~QueueIntrfBase();

    virtual void setQueueType(QueueTypeEnum) {}
    virtual void setDropDiagnostic(DropDiagnosticEnum) {}
    virtual void setDataSize(int /*bytes*/) {}
    virtual void setDataType(int /*dataTypeId*/) {}
    virtual void setDims(const VnDims*) {}
    // -1 not yet known, 0 real, 1 complex.
    virtual void setComplexity(int) {}
    // The index of the work vector that holds the queue id.
    virtual int getQueueIdDWorkIndex() const { return 0; }
    virtual int getSpecQueueId(unsigned long i) const;
    // The settings of spec i.
    virtual int getSpecCapacity(unsigned long i) const;
    virtual int getSpecDropDiagnostic(unsigned long i) const;
    virtual int getSpecQueueType(unsigned long i) const;
    virtual int getSpecPriorityOrder(unsigned long i) const;

    // The queue id of every spec, in spec order.
    std::vector<int> getCompQueueIds() const;

    std::vector<MsgQueueSpec> specs;
};

// The queues an S-function declares for itself; the S-function run time fills the fields.
class VN_EXPORT LocalQueueIntrf : public QueueIntrfBase {
public:
    ~LocalQueueIntrf() override;

    // For a block whose class derives from LocalQueueIntrf: the number of its queue records.
    static unsigned long GetNumDWorks(VNBlock& block);
    // Registers one work vector per queue record from `first` on (one real element of data type 10,
    // named "msgQid<j>") and keeps its index in the record; answers `first` plus the number of records.
    static unsigned long RegisterDWork(VNBlock& block, unsigned long first);

    std::vector<std::string> dworkNames;
    std::vector<boost::shared_ptr<VnDims>> dims;
    std::map<int, const MsgQueueSpec&> sendQueues;
    std::map<int, const MsgQueueSpec&> receiveQueues;
};

// Implemented by the queue blocks.
class VN_EXPORT ImplicitQueueIntrf : public QueueIntrfBase {
public:
    ImplicitQueueIntrf() = default;
    // A copy (a cloned queue block) is bound to no gateway.
    ImplicitQueueIntrf(const ImplicitQueueIntrf& other);
    ImplicitQueueIntrf& operator=(const ImplicitQueueIntrf&) = delete;
    // The gateways bound through bindSendGateway and bindRxGateway let go of the queue and its block.
    ~ImplicitQueueIntrf() override;

    virtual void setPriorityOrder(QueuePriorityOrderEnum) = 0;
    virtual void setQueueLength(double) = 0;
    // -1 when none.
    virtual int getQueueId() const = 0;
    // Nonzero when a message may be sent to the queue while it is full.
    virtual int allowsSendWhenFull() const = 0;
    virtual bool isExternalQueue() const = 0;
    // The queue's text option (what a queue drops when full).
    virtual void setOverwriteOption(const std::string& option) = 0;

    // The two stay bound until either goes (or is bound to another): a queue that goes clears the
    // gateway's queue block, a gateway that goes is forgotten by the queue. The same for each side.
    void bindSendGateway(SendGateway* gateway);
    void bindRxGateway(ReceiveGateway* gateway);
    // Has the messages service of the queue block set the direct feedthrough of its input port.
    void setCompInputPortDirectFeedThrough(VNBlock* queueBlock);

    SendGateway* sendGateway = nullptr;
    VNBlock* senderBlock = nullptr;
    ReceiveGateway* receiveGateway = nullptr;
    VNBlock* receiverBlock = nullptr;

private:
    friend class SendGateway;
    friend class ReceiveGateway;
    // The gateways bindSendGateway and bindRxGateway bound (the public fields may be written by anyone).
    SendGateway* mBoundSendGateway = nullptr;
    ReceiveGateway* mBoundReceiveGateway = nullptr;
};

} // namespace vnmsg
