// The S-function message API over the four message slots of an S-function record.
#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "langblocks/message/SFcnMessageAPI.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/BareBlock.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The record sits in the fixture, and the block just points at it. The getters accept either one,
// and the tests mix both to show that they reach the same slots.
struct SFcnMessages : ::testing::Test {
    vntest::DiagramBuilder b;
    SFcnRec rec;
    VNBlock& block = b.adopt(std::make_unique<vntest::BareBlock>(SFUNCTION_BLOCK), u"S");

    SFcnMessages() { block.setSFcnInfo(&rec); }
    // rec is destroyed before the builder that owns the block, so the block has to let go of it
    // first.
    ~SFcnMessages() override { block.setSFcnInfo(nullptr); }
};

} // namespace

TEST_F(SFcnMessages, EmptySlotsAnswerNothing)
{
    EXPECT_FALSE(SFcnHasMessageSendPorts(&block));
    EXPECT_FALSE(SFcnHasMessageReceivePorts(&block));
    EXPECT_FALSE(SFcnHasMessageLocalQueues(&block));
    EXPECT_EQ(SFcnGetSendMsgAPI(&block), nullptr);
    EXPECT_EQ(SFcnGetRxMsgAPI(&rec), nullptr);
    EXPECT_EQ(SFcnGetMsgExecAPI(&block), nullptr);
    EXPECT_EQ(SFcnGetLocalQueueMsgAPI(&block), nullptr);
    EXPECT_EQ(SFcnGetMsgSimState(&block), nullptr);
    // With no exec object there is nowhere to keep the flag; the call just has to return.
    SFcnSetDesMsgFlag(&block);
    EXPECT_FALSE(SFcnHasMessageSendPorts(nullptr));
}

TEST_F(SFcnMessages, CreatingTwiceKeepsTheFirstObjects)
{
    // Creating the receive side also creates the shared exec object. Its manager stays null until
    // a caller sets it.
    SFcnCreateReceiveMessageAPIs(&rec);
    vnmsg::SFcnReceiveIntrf* rx = SFcnGetRxMsgAPI(&block);
    vnmsg::MsgExec* exec = SFcnGetMsgExecAPI(&block);
    ASSERT_NE(rx, nullptr);
    ASSERT_NE(exec, nullptr);
    EXPECT_EQ(exec->manager, nullptr);
    EXPECT_FALSE(exec->desMsgFlag);
    SFcnCreateReceiveMessageAPIs(&rec);
    SFcnCreateSendMessageAPIs(&rec);
    SFcnCreateLocalQueueMessageAPIs(&rec);
    EXPECT_EQ(SFcnGetRxMsgAPI(&block), rx);
    EXPECT_EQ(SFcnGetMsgExecAPI(&rec), exec);
    EXPECT_TRUE(SFcnHasMessageReceivePorts(&block));
    EXPECT_TRUE(SFcnHasMessageSendPorts(&block));
    EXPECT_TRUE(SFcnHasMessageLocalQueues(&block));
    EXPECT_TRUE(SFcnGetLocalQueueMsgAPI(&rec)->specs.empty());

    // Destroying empties the exec slot too; rx and exec must not be used after this.
    SFcnDestroyMessageAPIs(&rec);
    EXPECT_FALSE(SFcnHasMessageSendPorts(&block));
    EXPECT_FALSE(SFcnHasMessageReceivePorts(&block));
    EXPECT_FALSE(SFcnHasMessageLocalQueues(&block));
    EXPECT_EQ(SFcnGetMsgExecAPI(&block), nullptr);
}

TEST_F(SFcnMessages, SimStateOfTheLocalQueuesUntilTheDesFlag)
{
    _vnMsgManager manager;
    SFcnCreateLocalQueueMessageAPIs(&rec);
    SFcnGetMsgExecAPI(&block)->manager = &manager;
    vnmsg::LocalQueueIntrf* queues = SFcnGetLocalQueueMsgAPI(&block);
    // Without specs there is no state.
    EXPECT_EQ(SFcnGetMsgSimState(&block), nullptr);

    queues->specs.resize(1);
    queues->specs[0].queueId = manager.createQueue(2);
    _vnMessage m{{5, 6}};
    manager.push(&m, queues->specs[0].queueId);
    dxArray* state = SFcnGetMsgSimState(&block);
    ASSERT_NE(state, nullptr);
    // Emptying the queue before the restore makes sure that the one message counted afterwards
    // comes from the state.
    manager.clear(queues->specs[0].queueId);
    SFcnSetMsgSimState(&block, state);
    ASSERT_EQ(manager.getNumMessages(queues->specs[0].queueId), 1u);
    EXPECT_EQ(manager.peekAll(queues->specs[0].queueId)[0]->payload, (std::vector<unsigned char>{5, 6}));

    // The flag stops both directions: no state is handed out, and a state handed in is ignored, so
    // the cleared queue stays at 0.
    SFcnSetDesMsgFlag(&block);
    EXPECT_TRUE(SFcnGetMsgExecAPI(&block)->desMsgFlag);
    EXPECT_EQ(SFcnGetMsgSimState(&block), nullptr);
    manager.clear(queues->specs[0].queueId);
    SFcnSetMsgSimState(&block, state);
    EXPECT_EQ(manager.getNumMessages(queues->specs[0].queueId), 0u);
    // Setting a state does not consume it: it was passed in twice and the caller still frees it.
    dxDestroyArray(state);
}

TEST(SendIntrf, InitializeDiscardsGatewaysAndSensors)
{
    vnmsg::SFcnSendIntrf tx;
    tx.initialize(2);
    auto gw = std::make_unique<vnmsg::SendGateway>();
    vnmsg::SendGateway* raw = gw.get();
    tx.bindOutputPortGateway(1, std::move(gw));
    EXPECT_EQ(tx.getSendGateway(1), raw);
    EXPECT_EQ(tx.getSendGateway(0), nullptr);
    // The port owns its gateway, so binding again frees the first one and raw no longer names
    // anything.
    tx.bindOutputPortGateway(1, std::make_unique<vnmsg::SendGateway>());
    EXPECT_NE(tx.getSendGateway(1), nullptr);
    // initialize does not keep what still fits: port 1 exists before and after, yet its gateway is
    // gone.
    tx.initialize(3);
    EXPECT_EQ(tx.gateways.size(), 3u);
    EXPECT_EQ(tx.sensors.size(), 3u);
    EXPECT_EQ(tx.getSendGateway(1), nullptr);
    EXPECT_FALSE(tx.getSensor(2));
}
