// The message-queue library: bounded queues, the executor's full test and send, the simulation
// state of queues, and the messages service a block reaches by name.
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/msgqueues/MsgQueues.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/BareBlock.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string identifierOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.diagnostic().items.front().identifier();
    }
    return "";
}

} // namespace

TEST(MsgQueues, ExecutorSendsUntilFullAndKeepsOrder)
{
    _vnMsgManager manager;
    const int q = manager.createQueue(2);
    vnmsg::MsgExec exec;
    exec.manager = &manager;
    _vnMessage a, b, c;

    EXPECT_FALSE(exec.IsMsgQueueFull(q));
    EXPECT_TRUE(exec.SendMsg(&a, q, false));
    EXPECT_TRUE(exec.SendMsg(&b, q, false));
    EXPECT_TRUE(exec.IsMsgQueueFull(q));
    // A full queue keeps what it has unless the send may drop the oldest message.
    EXPECT_FALSE(exec.SendMsg(&c, q, false));
    EXPECT_EQ(manager.peekAll(q), (std::vector<const _vnMessage*>{&a, &b}));
    EXPECT_TRUE(exec.SendMsg(&c, q, true));
    EXPECT_EQ(manager.pop(q), &b);
    EXPECT_EQ(manager.pop(q), &c);
    EXPECT_EQ(manager.pop(q), nullptr);
}

TEST(MsgQueues, UnknownQueueIdsAreInternalErrors)
{
    _vnMsgManager manager;
    manager.createQueue(1);
    vnmsg::MsgExec exec;
    exec.manager = &manager;
    _vnMessage m;
    for (int id : {-1, 1}) {
        EXPECT_EQ(identifierOf([&] { exec.SendMsg(&m, id, false); }), "Vantric:General:InternalError") << id;
        EXPECT_EQ(identifierOf([&] { (void)exec.IsMsgQueueFull(id); }), "Vantric:General:InternalError") << id;
    }
    EXPECT_EQ(manager.getNumMessages(0), 0u);
    vnmsg::MsgExec noManager;
    EXPECT_EQ(identifierOf([&] { noManager.SendMsg(&m, 0, false); }), "Vantric:General:InternalError");
}

TEST(MsgQueues, NewRecordsHaveTheirDefaults)
{
    const vnmsg::MsgExec exec;
    EXPECT_EQ(exec.manager, nullptr);
    EXPECT_EQ(exec.reserved, nullptr);
    EXPECT_FALSE(exec.desMsgFlag);
    const vnmsg::MsgQueueSpec spec;
    EXPECT_EQ(spec.queueId, -1);
}

TEST(MsgQueues, SimulationStateRoundTripsThePayloads)
{
    _vnMsgManager manager;
    const int q0 = manager.createQueue(3);
    const int q1 = manager.createQueue(3);
    _vnMessage a{{1, 2, 255}}, b{{7}};
    manager.push(&a, q0);
    manager.push(&b, q0);

    dxArray* state = vnmsg::Util::getSimStateForQueues(&manager, {q0, q1});
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(dxGetNumberOfElements(state), 2u);
    manager.clear(q0);
    _vnMessage stray;
    manager.push(&stray, q1);

    vnmsg::Util::setSimStateForQueues(&manager, {q0, q1}, state);
    dxDestroyArray(state);
    const auto msgs = manager.peekAll(q0);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0]->payload, (std::vector<unsigned char>{1, 2, 255}));
    EXPECT_EQ(msgs[1]->payload, (std::vector<unsigned char>{7}));
    EXPECT_EQ(manager.getNumMessages(q1), 0u);
}

TEST(MsgQueues, AStateForOtherQueuesIsRefused)
{
    _vnMsgManager manager;
    const int q = manager.createQueue(1);
    dxArray* state = vnmsg::Util::getSimStateForQueues(&manager, {q});
    EXPECT_EQ(identifierOf([&] { vnmsg::Util::setSimStateForQueues(&manager, {q, q}, state); }),
              "Vantric:General:InternalError");
    EXPECT_EQ(identifierOf([&] { vnmsg::Util::setSimStateForQueues(&manager, {q}, nullptr); }),
              "Vantric:General:InternalError");
    dxDestroyArray(state);
}

TEST(MessagesContextService, IsFoundByNameAndRecordsItsCalls)
{
    vntest::DiagramBuilder b;
    vntest::RecordingMessagesContext msgs;
    b.blockContext().services["MessagesContext"] = &msgs;
    VNBlock& block = b.adopt(std::make_unique<vntest::BareBlock>(), u"Q");

    auto* found = dynamic_cast<MessagesContext*>(block.getContextService("MessagesContext"));
    ASSERT_EQ(found, &msgs);
    found->setQueueInputDirectFeedThrough(&block);
    found->callObservingFunction(nullptr, "observe", 2);
    EXPECT_EQ(found->getMsgManagerBlock(nullptr), nullptr);
    std::vector<VNBlock*> wireless;
    msgs.rec.answerWith("getWirelessQueues", [&](const vntest::RecordedCall& c) {
        c.arg<std::vector<VNBlock*>*>(1)->push_back(&block);
    });
    found->getWirelessQueues(nullptr, wireless);
    EXPECT_EQ(wireless, std::vector<VNBlock*>{&block});
    EXPECT_EQ(msgs.rec.texts(), (std::vector<std::string>{"setQueueInputDirectFeedThrough(Q)",
                                                          "callObservingFunction(null, observe, 2)",
                                                          "getMsgManagerBlock(null)", "getWirelessQueues(null, ptr)"}));
}
