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
    SendGateway() = default;
    // A gateway is its port's, held by address: the queue bound to it names it, so it is not copied.
    SendGateway(const SendGateway&) = delete;
    SendGateway& operator=(const SendGateway&) = delete;
    // The queue bound to the gateway forgets it.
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
    friend class ImplicitQueueIntrf;
    // Leaves the queue bound to the gateway (which then names no gateway) and forgets what it
    // looked up: a block met later may lie where a freed one lay.
    void releaseQueue() noexcept;
    // The queue bound to the gateway goes: `queueBlock` is cleared unless it is known to be another
    // queue, so that the gateway never reaches the freed block.
    void queueDestroyed(const ImplicitQueueIntrf* queue) noexcept;

    // The queue interface of `queueBlock`. Every message sent needs it, so it is kept while the
    // gateway is bound to a queue, which tells it when it goes; unbound, it is looked up each time.
    const ImplicitQueueIntrf* boundQueue() const;
    ImplicitQueueIntrf* mBoundQueue = nullptr;
    mutable const VNBlock* mQueueLookedUpFor = nullptr;
    mutable const ImplicitQueueIntrf* mQueue = nullptr;
};

class VN_EXPORT ReceiveGateway {
public:
    ReceiveGateway() = default;
    // A gateway is its port's, held by address: the queue bound to it names it, so it is not copied.
    ReceiveGateway(const ReceiveGateway&) = delete;
    ReceiveGateway& operator=(const ReceiveGateway&) = delete;
    // The queue bound to the gateway forgets it.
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

private:
    friend class ImplicitQueueIntrf;
    // As the send gateway's: leaves the bound queue, and, when the bound queue goes, clears
    // `queueBlock` unless a lookup since has shown it to be another queue.
    void releaseQueue() noexcept;
    void queueDestroyed(const ImplicitQueueIntrf* queue) noexcept;
    const ImplicitQueueIntrf& lookedUpQueue() const;
    ImplicitQueueIntrf* mBoundQueue = nullptr;
    mutable const VNBlock* mQueueLookedUpFor = nullptr;
    mutable const ImplicitQueueIntrf* mQueue = nullptr;
};

} // namespace vnmsg
