#pragma once
// The message-queue library: the simulation's message manager with its queues, the messages that
// travel through them, the queue records the blocks keep and the executor an S-function sends with.
//
// A queue is a bounded first-in-first-out list of message pointers, made by the manager and told by
// its id (0, 1, ...). The queues do not own the messages they hold; messages that a restored
// simulation state brings are owned by the manager. Sending and popping allocate nothing.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct dxArray_tag;

// One message: its payload bytes.
struct VN_EXPORT _vnMessage {
    std::vector<unsigned char> payload;
};

// The simulation's message manager.
class VN_EXPORT _vnMsgManager {
public:
    _vnMsgManager();
    ~_vnMsgManager();
    _vnMsgManager(const _vnMsgManager&) = delete;
    _vnMsgManager& operator=(const _vnMsgManager&) = delete;

    // A new queue holding up to `capacity` messages (at least one); answers its id.
    int createQueue(std::size_t capacity);
    int getNumQueues() const noexcept { return static_cast<int>(mQueues.size()); }
    bool isValidQueue(int queueId) const noexcept { return queueId >= 0 && queueId < getNumQueues(); }
    // The number of waiting messages and whether the queue is full. An unknown id throws the
    // internal-error diagnostic.
    std::size_t getNumMessages(int queueId) const;
    bool isFull(int queueId) const;
    // Appends the message; a full queue drops its oldest message first. Answers whether one was
    // dropped. An unknown id (also -1) throws the internal-error diagnostic.
    bool push(_vnMessage* msg, int queueId);
    // Takes the oldest message (null when there is none).
    _vnMessage* pop(int queueId);
    // The waiting messages, oldest first.
    std::vector<const _vnMessage*> peekAll(int queueId) const;
    // Empties the queue.
    void clear(int queueId);
    // A message the manager owns (for restored states).
    _vnMessage* adoptMessage(std::unique_ptr<_vnMessage> msg);

private:
    struct Queue {
        std::vector<_vnMessage*> ring;
        std::size_t head = 0;
        std::size_t count = 0;
    };
    Queue& queue(int queueId);
    const Queue& queue(int queueId) const;

    std::vector<Queue> mQueues;
    std::vector<std::unique_ptr<_vnMessage>> mOwned;
};

namespace vnmsg {

// The settings of a queue; the values are the library's and are passed through unchanged.
enum QueueTypeEnum : std::int32_t { FIFO_QUEUE = 0, LIFO_QUEUE = 1, PRIORITY_QUEUE = 2 };
enum QueuePriorityOrderEnum : std::int32_t { ASCENDING_PRIORITY = 0, DESCENDING_PRIORITY = 1 };
enum DropDiagnosticEnum : std::int32_t { DROP_DIAGNOSTIC_NONE = 0, DROP_DIAGNOSTIC_WARNING = 1, DROP_DIAGNOSTIC_ERROR = 2 };

// The record of one queue a block keeps.
struct VN_EXPORT MsgQueueSpec {
    std::int32_t dworkIndex = -1;
    std::int32_t queueId = -1;
    // The four settings of the queue, in this order: its type, its capacity, its priority order,
    // its drop diagnostic.
    std::int32_t queueType = 0;
    std::int32_t capacity = 1;
    std::int32_t priorityOrder = 0;
    std::int32_t dropDiagnostic = 0;
};

// The S-function's handle on the message run time.
class VN_EXPORT MsgExec {
public:
    virtual ~MsgExec();

    // Whether the queue is full (an unknown id, also -1, throws the internal-error diagnostic).
    bool IsMsgQueueFull(int queueId) const;
    // Appends the message to the queue; `dropOldest` lets a full queue drop its oldest message, else
    // a full queue keeps its messages and the send answers false. Answers whether it was queued. An
    // unknown id (also -1) throws the internal-error diagnostic.
    bool SendMsg(_vnMessage* msg, int queueId, bool dropOldest) const;

    _vnMsgManager* manager = nullptr;
    void* reserved = nullptr;
    bool desMsgFlag = false;
};

namespace Util {
// The simulation state of the queues: a cell row with one entry per queue id, each a cell row of the
// waiting messages' payloads (double rows of byte values), oldest first. The caller destroys it.
VN_EXPORT dxArray_tag* getSimStateForQueues(_vnMsgManager* manager, const std::vector<int>& queueIds);
// Restores what getSimStateForQueues gave: the queues are emptied and refilled with new messages
// owned by the manager. A state that does not match the queues throws the internal-error diagnostic.
VN_EXPORT void setSimStateForQueues(_vnMsgManager* manager, const std::vector<int>& queueIds, const dxArray_tag* state);
} // namespace Util

} // namespace vnmsg
