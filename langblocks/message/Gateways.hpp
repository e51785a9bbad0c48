#pragma once
// Where one message port sends (SendGateway) and where one message port receives (ReceiveGateway).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/msgqueues/MsgQueues.hpp"

#include <cstdint>

class VNBlock;

namespace vnmsg {

class ImplicitQueueIntrf;

class VN_EXPORT SendGateway {
public:
    virtual ~SendGateway();

    // The queue block's id, else the external queue's, else -1.
    int getSendQueueId() const;
    // Sends through the executor; a full queue block that does not take messages when full throws
    // SendMessageToFullQueue and sends nothing. `flag` is handed on to the queue library.
    bool SendMsg(MsgExec* exec, _vnMessage* msg, bool flag) const;

    VNBlock* senderBlock = nullptr;
    VNBlock* queueBlock = nullptr;
    std::uint64_t portIndex = 0;
    const MsgQueueSpec* externalQueue = nullptr;
    std::int32_t externalQueueIndex = -1;

private:
    // The queue interface of `queueBlock`, looked up again only when the block changes: every
    // message sent needs it.
    const ImplicitQueueIntrf* boundQueue() const;
    mutable const VNBlock* mQueueLookedUpFor = nullptr;
    mutable const ImplicitQueueIntrf* mQueue = nullptr;
};

class VN_EXPORT ReceiveGateway {
public:
    virtual ~ReceiveGateway();

    // The receiver's queue settings of the port: length 1.0 and type 0 without a receiver.
    double getReceiveQueueLength() const;
    QueueTypeEnum getReceiveQueueType() const;
    // The bound queue block's id and whether it is an external queue.
    int getReceiveStgId() const;
    bool getIsExternalQueue() const;

    VNBlock* queueBlock = nullptr;
    VNBlock* receiverBlock = nullptr;
    std::uint64_t portIndex = 0;
    bool mightQueryNumMsg = false;
};

} // namespace vnmsg
