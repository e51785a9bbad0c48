#pragma once
// Blocks for the message tests and benchmarks, standing in for the outside message blocks: a
// sender with one message output, a receiver with one message input and an observer. Their
// execution blocks do what the outside blocks do at run time: the sender fills a message, sends it
// through its port's gateway and runs the port's sensor; the receiver takes the oldest message of
// its queue into its output; the observer's output is where its sensor copies the payload.

#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/ObserverIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "langblocks/message/SensorIntrf.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/testing/BareBlock.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lbtest {

// Sends one message per output step: the payload holds `payloadDoubles` doubles, the first the
// number of the step (1, 2, ...) and each further one ten times the one before. A full queue that
// takes messages when full drops its oldest one.
class MessageSenderBlock : public vntest::BareBlock, public vnmsg::SendIntrf {
public:
    static constexpr int POOL = 8;
    explicit MessageSenderBlock(int payloadDoubles = 2) : mPool(POOL)
    {
        for (_vnMessage& m : mPool) {
            m.payload.resize(static_cast<std::size_t>(payloadDoubles) * sizeof(double));
        }
    }
    VNBlock* Clone() const override { return new MessageSenderBlock(); }
    VNExecBlock* CreateExecutionBlock() override { return new Exec(this); }

    // Fills the next message of the pool; answers it.
    _vnMessage* nextMessage()
    {
        _vnMessage& m = mPool[static_cast<std::size_t>(mSent % POOL)];
        ++mSent;
        double value = static_cast<double>(mSent);
        for (std::size_t i = 0; i < m.payload.size() / sizeof(double); ++i, value *= 10.0) {
            std::memcpy(m.payload.data() + i * sizeof(double), &value, sizeof(double));
        }
        return &m;
    }
    // The executor the sends go through (the engine's; not owned).
    vnmsg::MsgExec* msgExec = nullptr;

private:
    struct Exec final : VNExecBlock {
        explicit Exec(MessageSenderBlock* owner) : VNExecBlock(owner), sender(owner) {}
        void Output(int) override
        {
            _vnMessage* msg = sender->nextMessage();
            sender->getSendGateway(0)->SendMsg(sender->msgExec, msg, true);
            if (vnmsg::SensorIntrf* sensor = sender->sensors[0].get()) {
                sensor->runSensor(msg->payload.data());
            }
        }
        MessageSenderBlock* sender;
    };
    std::vector<_vnMessage> mPool;
    long mSent = 0;
};

// Takes the oldest waiting message into its output each step (while `consume` is set).
class MessageReceiverBlock : public vntest::BareBlock, public vnmsg::SFcnReceiveIntrf {
public:
    VNBlock* Clone() const override { return new MessageReceiverBlock(); }
    VNExecBlock* CreateExecutionBlock() override { return new Exec(this); }

    _vnMsgManager* manager = nullptr;
    bool consume = true;
    long received = 0;

private:
    struct Exec final : VNExecBlock {
        explicit Exec(MessageReceiverBlock* owner) : VNExecBlock(owner), receiver(owner) {}
        void Output(int) override
        {
            if (!receiver->consume) {
                return;
            }
            _vnMessage* msg = receiver->manager->pop(receiver->getReceiveStgId(0));
            const vnSimPortSignal* out = getOutputSignal(0);
            if (msg == nullptr || out == nullptr) {
                return;
            }
            ++receiver->received;
            std::memcpy(out->address, msg->payload.data(), msg->payload.size());
        }
        MessageReceiverBlock* receiver;
    };
};

// An observer; its execution block's run-time handle is the execution block itself.
class MessageObserverBlock : public vntest::BareBlock, public vnmsg::ObserverIntrf {
public:
    VNBlock* Clone() const override { return new MessageObserverBlock(); }
    VNExecBlock* CreateExecutionBlock() override
    {
        auto* exec = new Exec(this);
        exec->setRunTimeHandle(exec);
        return exec;
    }

private:
    struct Exec final : VNExecBlock {
        using VNExecBlock::VNExecBlock;
        void Output(int) override {}
    };
};

} // namespace lbtest
