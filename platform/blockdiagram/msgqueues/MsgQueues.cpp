/*
 * Keeps message pointers in ring buffers and converts the waiting messages to and from a cell
 * array for the simulation state. Operations on a queue resolve its id through queue(), which
 * throws for an unknown one, then work on the ring: head is the slot of the oldest message, count
 * the number waiting. MsgExec checks that it has a manager before it forwards to these operations.
 * A restore builds new messages, hands them to the manager to own and pushes them oldest first.
 */
#include "platform/blockdiagram/msgqueues/MsgQueues.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>
#include <string>

namespace {

[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

} // namespace

_vnMsgManager::_vnMsgManager() = default;
_vnMsgManager::~_vnMsgManager() = default;

int _vnMsgManager::createQueue(std::size_t capacity)
{
    Queue q;
    // At least one slot, since a ring of size zero would make the modulo steps below divide by
    // zero.
    q.ring.assign(std::max<std::size_t>(capacity, 1), nullptr);
    mQueues.push_back(std::move(q));
    return getNumQueues() - 1;
}

// The reference points into mQueues, so a later createQueue can invalidate it.
_vnMsgManager::Queue& _vnMsgManager::queue(int queueId)
{
    if (!isValidQueue(queueId)) {
        internalError("message queue " + std::to_string(queueId) + " does not exist");
    }
    return mQueues[static_cast<std::size_t>(queueId)];
}

const _vnMsgManager::Queue& _vnMsgManager::queue(int queueId) const
{
    // The non-const lookup modifies nothing, and its result becomes const again on return.
    return const_cast<_vnMsgManager*>(this)->queue(queueId);
}

std::size_t _vnMsgManager::getNumMessages(int queueId) const
{
    return queue(queueId).count;
}

bool _vnMsgManager::isFull(int queueId) const
{
    const Queue& q = queue(queueId);
    return q.count == q.ring.size();
}

bool _vnMsgManager::push(_vnMessage* msg, int queueId)
{
    Queue& q = queue(queueId);
    bool dropped = false;
    if (q.count == q.ring.size()) {
        // In a full ring the next free slot is the head itself. With 3 slots, head 2 and count 3,
        // head wraps to 0 and count falls to 2, so the new message goes to (0 + 2) % 3 = 2, the
        // slot just given up.
        q.head = (q.head + 1) % q.ring.size();
        --q.count;
        dropped = true;
    }
    q.ring[(q.head + q.count) % q.ring.size()] = msg;
    ++q.count;
    return dropped;
}

_vnMessage* _vnMsgManager::pop(int queueId)
{
    Queue& q = queue(queueId);
    if (q.count == 0) {
        return nullptr;
    }
    _vnMessage* msg = q.ring[q.head];
    q.ring[q.head] = nullptr;
    q.head = (q.head + 1) % q.ring.size();
    --q.count;
    return msg;
}

std::vector<const _vnMessage*> _vnMsgManager::peekAll(int queueId) const
{
    const Queue& q = queue(queueId);
    std::vector<const _vnMessage*> out;
    out.reserve(q.count);
    // Walks from head and wraps: with 3 slots, head 2 and count 2 it reads slots 2 and 0.
    for (std::size_t i = 0; i < q.count; ++i) {
        out.push_back(q.ring[(q.head + i) % q.ring.size()]);
    }
    return out;
}

void _vnMsgManager::clear(int queueId)
{
    Queue& q = queue(queueId);
    std::fill(q.ring.begin(), q.ring.end(), nullptr);
    q.head = 0;
    q.count = 0;
}

// The message stays in mOwned after it is popped or dropped, so the pointer remains valid as long
// as the manager lives.
_vnMessage* _vnMsgManager::adoptMessage(std::unique_ptr<_vnMessage> msg)
{
    mOwned.push_back(std::move(msg));
    return mOwned.back().get();
}

namespace vnmsg {

MsgExec::~MsgExec() = default;

bool MsgExec::IsMsgQueueFull(int queueId) const
{
    if (manager == nullptr) {
        internalError("IsMsgQueueFull: no message manager");
    }
    return manager->isFull(queueId);
}

bool MsgExec::SendMsg(_vnMessage* msg, int queueId, bool dropOldest) const
{
    if (manager == nullptr) {
        internalError("SendMsg: no message manager");
    }
    if (!manager->isValidQueue(queueId)) {
        internalError("SendMsg: message queue " + std::to_string(queueId) + " does not exist");
    }
    if (manager->isFull(queueId) && !dropOldest) {
        return false;
    }
    // The answer about a dropped message is ignored: true here means that msg was queued, even at
    // the cost of an older one.
    manager->push(msg, queueId);
    return true;
}

namespace Util {

dxArray_tag* getSimStateForQueues(_vnMsgManager* manager, const std::vector<int>& queueIds)
{
    if (manager == nullptr) {
        internalError("getSimStateForQueues: no message manager");
    }
    dxArray* state = dxCreateCellMatrix(1, queueIds.size());
    for (std::size_t i = 0; i < queueIds.size(); ++i) {
        std::vector<const _vnMessage*> msgs;
        try {
            msgs = manager->peekAll(queueIds[i]);
        } catch (...) {
            // state is a raw pointer, so it must be destroyed here before the error for an unknown
            // id goes on to the caller.
            dxDestroyArray(state);
            throw;
        }
        dxArray* list = dxCreateCellMatrix(1, msgs.size());
        for (std::size_t m = 0; m < msgs.size(); ++m) {
            const auto& bytes = msgs[m]->payload;
            dxArray* row = dxCreateDoubleMatrix(1, bytes.size());
            // Widens each byte to a double from 0 to 255, which the restore casts back exactly.
            std::copy(bytes.begin(), bytes.end(), dxGetPr(row));
            dxSetCell(list, m, row);
        }
        dxSetCell(state, i, list);
    }
    return state;
}

void setSimStateForQueues(_vnMsgManager* manager, const std::vector<int>& queueIds, const dxArray_tag* state)
{
    if (manager == nullptr) {
        internalError("setSimStateForQueues: no message manager");
    }
    if (state == nullptr || !dxIsCell(state) || dxGetNumberOfElements(state) != queueIds.size()) {
        internalError("setSimStateForQueues: the state does not match the queues");
    }
    for (std::size_t i = 0; i < queueIds.size(); ++i) {
        const dxArray* list = dxGetCell(state, i);
        if (list == nullptr || !dxIsCell(list)) {
            internalError("setSimStateForQueues: the state of a queue is not a list of messages");
        }
        manager->clear(queueIds[i]);
        for (std::size_t m = 0; m < dxGetNumberOfElements(list); ++m) {
            const dxArray* row = dxGetCell(list, m);
            if (row == nullptr || !dxIsDouble(row)) {
                internalError("setSimStateForQueues: a message is not a row of bytes");
            }
            auto msg = std::make_unique<_vnMessage>();
            const double* pr = dxGetPr(row);
            for (std::size_t b = 0; b < dxGetNumberOfElements(row); ++b) {
                msg->payload.push_back(static_cast<unsigned char>(pr[b]));
            }
            // Adopted before it is queued, as the queue holds a bare pointer. A list of 4 messages
            // for a queue of 3 leaves the last 3, since push drops the oldest.
            manager->push(manager->adoptMessage(std::move(msg)), queueIds[i]);
        }
    }
}

} // namespace Util

} // namespace vnmsg
