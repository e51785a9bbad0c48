// The queue and receive sides of the message interfaces and the send gateway: local-queue work
// vectors, receive-port settings and gateways, the compiled attributes handed to a queue, and where
// a send goes.
#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "tests/langblocks/support/TestQueueBlock.hpp"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Block and local-queue interface are one object here, because RegisterDWork takes the block alone
// and both reads its specs and writes its work vectors. The tests below therefore look at the same
// object for the spec index and for the block's vector.
class LocalQueueBlock : public vntest::BareBlock, public vnmsg::LocalQueueIntrf {
public:
    VNBlock* Clone() const override { return new LocalQueueBlock(); }
};

class ReceivingBlock : public vntest::BareBlock, public vnmsg::SFcnReceiveIntrf {
public:
    VNBlock* Clone() const override { return new ReceivingBlock(); }
};

} // namespace

TEST(LocalQueueIntrf, RegisterDWorkNamesOneWorkVectorPerSpec)
{
    vntest::DiagramBuilder b;
    auto& block = b.adopt(std::make_unique<LocalQueueBlock>(), u"L");
    block.specs.resize(2);
    block.dworkNames.resize(2);
    // Seven vectors give indices 0 to 6, so the two specs registered from index 5 land on the last
    // two slots, 5 and 6.
    block.setCompNumDWork(7);

    EXPECT_EQ(vnmsg::LocalQueueIntrf::GetNumDWorks(block), 2u);
    // The answer is the next free index, 5 + 2 = 7, so several registrations can be chained.
    EXPECT_EQ(vnmsg::LocalQueueIntrf::RegisterDWork(block, 5), 7u);
    EXPECT_EQ(block.getCompDWorkName(5), "msgQid0");
    EXPECT_EQ(block.getCompDWorkName(6), "msgQid1");
    EXPECT_EQ(block.getCompDWorkWidth(5), 1);
    EXPECT_EQ(block.getCompDWork(6).dataType, 10);
    EXPECT_EQ(block.dworkNames, (std::vector<std::string>{"msgQid0", "msgQid1"}));
    EXPECT_EQ(block.specs[0].dworkIndex, 5);
    EXPECT_EQ(block.specs[1].dworkIndex, 6);
}

TEST(LocalQueueIntrf, NoSpecsRegisterNothing)
{
    vntest::DiagramBuilder b;
    auto& block = b.adopt(std::make_unique<LocalQueueBlock>(), u"L");
    EXPECT_EQ(vnmsg::LocalQueueIntrf::RegisterDWork(block, 3), 3u);
    EXPECT_EQ(block.getCompNumDWork(), 0);
}

TEST(QueueIntrfBase, CompQueueIdsFollowSpecOrder)
{
    vnmsg::LocalQueueIntrf queues;
    EXPECT_TRUE(queues.getCompQueueIds().empty());
    queues.specs.resize(3);
    queues.specs[0].queueId = 4;
    queues.specs[1].queueId = 0;
    queues.specs[2].queueId = 9;
    // The ids come back in list order, unsorted, and the 0 in the middle is kept as an id and not
    // skipped as an unset one.
    EXPECT_EQ(queues.getCompQueueIds(), (std::vector<int>{4, 0, 9}));
    EXPECT_EQ(queues.getSpecQueueId(2), 9);
    EXPECT_EQ(queues.getQueueIdDWorkIndex(), 0);
}

TEST(SFcnReceiveIntrf, SettersGrowAllFourListsTogether)
{
    vnmsg::SFcnReceiveIntrf rx;
    EXPECT_EQ(rx.queueType.size(), 1u);
    EXPECT_TRUE(rx.queueLength.empty());
    // Port 3 needs the indices 0 to 3, so one setter call brings the four lists to four entries,
    // including the three lists this call does not write.
    rx.setDropDiagnostic(3, vnmsg::DROP_DIAGNOSTIC_ERROR);
    EXPECT_EQ(rx.queueLength.size(), 4u);
    EXPECT_EQ(rx.queueType.size(), 4u);
    EXPECT_EQ(rx.priorityOrder.size(), 4u);
    EXPECT_EQ(rx.dropDiagnostic.size(), 4u);
    EXPECT_EQ(rx.dropDiagnostic[3], vnmsg::DROP_DIAGNOSTIC_ERROR);
    EXPECT_EQ(rx.dropDiagnostic[0], 0);

    vnmsg::SFcnReceiveIntrf fresh;
    // Port 0 fits the one entry queueType starts with, so nothing grows and queueLength stays
    // empty. The lists can therefore differ in length, and a getter cannot take the length of one
    // list for that of another.
    fresh.setQueueType(0, vnmsg::LIFO_QUEUE);
    EXPECT_EQ(fresh.queueType.size(), 1u);
    EXPECT_TRUE(fresh.queueLength.empty());
    // A port no setter reached answers the defaults.
    EXPECT_EQ(fresh.getReceiveQueueLength(5), 0.0);
    EXPECT_EQ(fresh.getReceiveQueueType(5), 0);
    EXPECT_EQ(fresh.getReceivePriorityOrder(5), 0);
}

TEST(SFcnReceiveIntrf, ConfigureQueueHandsOverThePortSettingsInOrder)
{
    vnmsg::SFcnReceiveIntrf rx;
    rx.setQueueSize(1, 16.0);
    rx.setQueueType(1, vnmsg::PRIORITY_QUEUE);
    rx.setQueuePriorityOrder(1, vnmsg::DESCENDING_PRIORITY);
    rx.setDropDiagnostic(1, vnmsg::DROP_DIAGNOSTIC_WARNING);
    lbtest::TestQueueBlock queue;
    rx.configureQueue(1, &queue);
    // The test queue logs calls as they arrive, so this comparison fixes their order as well as
    // their values. The overwrite option comes last although no setter above touched it.
    EXPECT_EQ(queue.log, (std::vector<std::string>{"setQueueType(2)", "setPriorityOrder(1)", "setQueueLength(16)",
                                                   "setDropDiagnostic(1)", "setOverwriteOption(Oldest message)"}));
}

TEST(ReceiveIntrf, TheFirstMightQueryFlagStaysAndReachesLaterGateways)
{
    vnmsg::SFcnReceiveIntrf rx;
    rx.setMightQueryNumMsg(2, true);
    // A later false must not take back an earlier true; at(2) below would also throw if the port
    // had no entry.
    rx.setMightQueryNumMsg(2, false);
    EXPECT_TRUE(rx.mightQueryNumMsg.at(2));
    vnmsg::ReceiveGateway* gw = rx.createReceiveGateway(2);
    EXPECT_TRUE(gw->mightQueryNumMsg);
    // Creating is idempotent per port, so a pointer handed out earlier still names the port's
    // gateway.
    EXPECT_EQ(rx.createReceiveGateway(2), gw);
    EXPECT_EQ(rx.getReceiveGateway(2), gw);

    vnmsg::ReceiveGateway* other = rx.createReceiveGateway(0);
    EXPECT_FALSE(other->mightQueryNumMsg);
    EXPECT_EQ(other->queueBlock, nullptr);
    EXPECT_EQ(other->portIndex, 0u);
    EXPECT_EQ(rx.gateways.max_load_factor(), 1.0F);
}

TEST(ReceiveIntrf, AReceivePortWithoutGatewayIsAnInternalError)
{
    vnmsg::SFcnReceiveIntrf rx;
    try {
        (void)rx.getReceiveGateway(1);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.front().identifier(), "Vantric:General:InternalError");
    }
}

TEST(ReceiveGateway, AnswersTheReceiverSettings)
{
    vnmsg::ReceiveGateway none;
    // Without a receiver block the gateway falls back to its own defaults. Its length is 1.0, not
    // the 0.0 that SFcnReceiveIntrf answers for a port without settings.
    EXPECT_EQ(none.getReceiveQueueLength(), 1.0);
    EXPECT_EQ(none.getReceiveQueueType(), 0);

    vntest::DiagramBuilder b;
    auto& receiver = b.adopt(std::make_unique<ReceivingBlock>(), u"R");
    receiver.setQueueSize(1, 8.0);
    receiver.setQueueType(1, vnmsg::LIFO_QUEUE);
    vnmsg::ReceiveGateway gw;
    gw.receiverBlock = &receiver;
    // The gateway was given no length or type: it asks the receiver with this port index, so 1
    // must match the port the setters used to get 8.0 and LIFO_QUEUE.
    gw.portIndex = 1;
    EXPECT_EQ(gw.getReceiveQueueLength(), 8.0);
    EXPECT_EQ(gw.getReceiveQueueType(), vnmsg::LIFO_QUEUE);

    // An S-Function block keeps its receive interface in its record.
    auto& sfcn = b.adopt(std::make_unique<vntest::BareBlock>(SFUNCTION_BLOCK), u"S");
    SFcnRec rec;
    auto rx = boost::make_shared<vnmsg::SFcnReceiveIntrf>();
    rx->setQueueSize(0, 3.0);
    rec.msgReceiveIntrf = rx;
    sfcn.setSFcnInfo(&rec);
    vnmsg::ReceiveGateway sgw;
    sgw.receiverBlock = &sfcn;
    EXPECT_EQ(sgw.getReceiveQueueLength(), 3.0);
    // rec is a local declared after the builder and goes first, while the block lives on in the
    // builder; detaching keeps the block from pointing at a dead record.
    sfcn.setSFcnInfo(nullptr);

    auto& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Q");
    queue.queueId = 4;
    queue.external = true;
    gw.queueBlock = &queue;
    EXPECT_EQ(gw.getReceiveStgId(), 4);
    EXPECT_TRUE(gw.getIsExternalQueue());
    vnmsg::SFcnReceiveIntrf owner;
    owner.createReceiveGateway(0)->queueBlock = &queue;
    EXPECT_EQ(owner.getReceiveStgId(0), 4);
}

TEST(ReceiveIntrf, PreConfigHandsTheQueueItsCompiledInput)
{
    vntest::DiagramBuilder b;
    auto& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Q");
    queue.setGrNumInputPorts(1);
    // 2 x 3 gives 6 elements, which is both the setDims(6) in the log and the factor in 6 x 8 =
    // 48.
    queue.setCompInputPortDims(0, VnDims(std::vector<int>{2, 3}));
    queue.setCompInputPortDataType(0, 0);
    queue.setCompInputPortComplexSignal(0, 1);
    vnmsg::SFcnReceiveIntrf rx;
    rx.PreConfigQueueForDoPostPropagationTasks(&queue);
    // Six doubles of eight bytes each.
    EXPECT_EQ(queue.log, (std::vector<std::string>{"setDataSize(48)", "setDataType(0)", "setDims(6)", "setComplexity(1)"}));

    // Clearing the log leaves just the second call's entries. A complexity of -1 is handed on
    // unchanged, not turned into 0 or 1.
    queue.log.clear();
    queue.setCompInputPortComplexSignal(0, -1);
    rx.PreConfigQueueForDoPostPropagationTasks(&queue);
    EXPECT_EQ(queue.log.back(), "setComplexity(-1)");
}

TEST(ImplicitQueueIntrf, BindsGatewaysAndAsksTheMessagesServiceForFeedthrough)
{
    vntest::DiagramBuilder b;
    vntest::RecordingMessagesContext msgs;
    // The queue block finds the service by this name in the block context, so it has to be entered
    // before the feedthrough call below.
    b.blockContext().services["MessagesContext"] = &msgs;
    auto& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Q");
    vnmsg::SendGateway sgw;
    vnmsg::ReceiveGateway rgw;
    queue.bindSendGateway(&sgw);
    queue.bindRxGateway(&rgw);
    EXPECT_EQ(queue.sendGateway, &sgw);
    EXPECT_EQ(queue.receiveGateway, &rgw);
    queue.setCompInputPortDirectFeedThrough(&queue);
    EXPECT_EQ(msgs.rec.texts(), std::vector<std::string>{"setQueueInputDirectFeedThrough(Q)"});
}

namespace {

// One sender and one queue of capacity 1, joined by gw: a single message fills the queue, so a
// test reaches the full state with its second send. gw is the last member and is destroyed first,
// while the queue block owned by the builder still exists.
struct SendFixture : ::testing::Test {
    vntest::DiagramBuilder b;
    _vnMsgManager manager;
    vnmsg::MsgExec exec;
    VNBlock& sender = b.adopt(std::make_unique<vntest::BareBlock>(), u"Sender");
    lbtest::TestQueueBlock& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Q");
    vnmsg::SendGateway gw;

    SendFixture()
    {
        exec.manager = &manager;
        queue.queueId = manager.createQueue(1);
        gw.senderBlock = &sender;
        gw.queueBlock = &queue;
        // Counted from 0; the diagnostic text counts from 1, so 2 appears there as output port 3.
        gw.portIndex = 2;
    }
};

} // namespace

TEST_F(SendFixture, ANewGatewayIsEmpty)
{
    const vnmsg::SendGateway fresh;
    EXPECT_EQ(fresh.senderBlock, nullptr);
    EXPECT_EQ(fresh.queueBlock, nullptr);
    EXPECT_EQ(fresh.externalQueue, nullptr);
    EXPECT_EQ(fresh.portIndex, 0u);
    EXPECT_EQ(fresh.externalQueueIndex, -1);
    EXPECT_EQ(fresh.getSendQueueId(), -1);
}

TEST_F(SendFixture, AFullQueueThatRefusesSendingThrowsAndKeepsItsMessages)
{
    // The manager keeps the pointers it is given, as the address comparison with peekAll shows, so
    // the messages have to live as long as the test looks at the queue.
    _vnMessage first, second;
    EXPECT_TRUE(gw.SendMsg(&exec, &first, false));
    try {
        gw.SendMsg(&exec, &second, true);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.front().identifier(), "Vantric:Message:SendMessageToFullQueue");
        EXPECT_NE(std::string(e.what()).find("output port 3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Sender"), std::string::npos) << e.what();
    }
    EXPECT_EQ(manager.peekAll(queue.queueId), std::vector<const _vnMessage*>{&first});
}

TEST_F(SendFixture, AFullQueueThatAllowsSendingTakesTheMessage)
{
    // With allowsFull the gateway lets the send through, and the new message takes the place of
    // the old one: capacity 1, first in, then second, leaves second.
    queue.allowsFull = true;
    _vnMessage first, second;
    gw.SendMsg(&exec, &first, true);
    EXPECT_TRUE(gw.SendMsg(&exec, &second, true));
    EXPECT_EQ(manager.peekAll(queue.queueId), std::vector<const _vnMessage*>{&second});
}

TEST_F(SendFixture, AnExternalQueueIsUsedWithoutTheFullCheck)
{
    vnmsg::MsgQueueSpec external;
    external.queueId = manager.createQueue(1);
    vnmsg::SendGateway ext;
    ext.senderBlock = &sender;
    // With no queueBlock the id comes from this spec. The gateway holds its address, not a copy,
    // so the spec has to outlive the sends.
    ext.externalQueue = &external;
    EXPECT_EQ(ext.getSendQueueId(), external.queueId);
    _vnMessage first, second;
    EXPECT_TRUE(ext.SendMsg(&exec, &first, false));
    // Full: the library refuses quietly; no full-queue diagnostic.
    EXPECT_FALSE(ext.SendMsg(&exec, &second, false));
    EXPECT_EQ(manager.peekAll(external.queueId), std::vector<const _vnMessage*>{&first});
}

TEST_F(SendFixture, WithNeitherQueueTheSendGoesToIdMinusOne)
{
    // The id falls to -1, and the send must end in an error that names it; a quiet false, as a
    // full external queue gives, would hide the missing queue.
    vnmsg::SendGateway nowhere;
    nowhere.senderBlock = &sender;
    _vnMessage m;
    try {
        nowhere.SendMsg(&exec, &m, false);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.front().identifier(), "Vantric:General:InternalError");
        EXPECT_NE(std::string(e.what()).find("-1"), std::string::npos) << e.what();
    }
}

TEST_F(SendFixture, ABoundQueueAndItsGatewayForgetEachOtherWhicheverGoesFirst)
{
    // The queue goes first: the gateway it was bound to answers no queue and reaches nothing freed.
    auto doomed = std::make_unique<lbtest::TestQueueBlock>();
    doomed->queueId = manager.createQueue(1);
    gw.queueBlock = doomed.get();
    // Setting queueBlock gives the gateway its queue; binding gives the queue its gateway. Both
    // directions are needed, because the destructor of one clears the pointer held by the other.
    // Without that, getSendQueueId would read a destroyed block after the reset below.
    doomed->bindSendGateway(&gw);
    EXPECT_EQ(gw.getSendQueueId(), doomed->queueId);
    doomed.reset();
    EXPECT_EQ(gw.queueBlock, nullptr);
    EXPECT_EQ(gw.getSendQueueId(), -1);

    // The gateway goes first: the queue no longer names it, and going later touches nothing.
    auto gateway = std::make_unique<vnmsg::SendGateway>();
    gateway->queueBlock = &queue;
    queue.bindSendGateway(gateway.get());
    EXPECT_EQ(queue.sendGateway, gateway.get());
    gateway.reset();
    EXPECT_EQ(queue.sendGateway, nullptr);

    // Bound to another gateway, a queue that goes leaves the first gateway's block alone.
    vnmsg::SendGateway other;
    auto second = std::make_unique<lbtest::TestQueueBlock>();
    gw.queueBlock = second.get();
    second->bindSendGateway(&gw);
    // Rebinding makes the queue's sendGateway point at other, so gw is no longer its concern when
    // it is destroyed. If it cleared gw anyway, the sender would lose a queue that still exists.
    second->bindSendGateway(&other);
    gw.queueBlock = &queue;
    second.reset();
    EXPECT_EQ(gw.queueBlock, &queue);
    EXPECT_EQ(gw.getSendQueueId(), queue.queueId);
}

TEST_F(SendFixture, AnotherQueueBlockBoundLaterTakesTheSends)
{
    _vnMessage first, second;
    gw.SendMsg(&exec, &first, false);
    auto& other = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Q2");
    other.queueId = manager.createQueue(1);
    // The gateway reads queueBlock at send time, so changing the pointer is enough to redirect; Q
    // keeps the first message and Q2 takes the second.
    gw.queueBlock = &other;
    EXPECT_EQ(gw.getSendQueueId(), other.queueId);
    EXPECT_TRUE(gw.SendMsg(&exec, &second, false));
    EXPECT_EQ(manager.peekAll(other.queueId), std::vector<const _vnMessage*>{&second});
    // A block that is no queue is refused, not sent to.
    gw.queueBlock = &sender;
    // queueBlock can hold an ordinary block, so the gateway has to check that it is a queue before
    // it sends.
    EXPECT_THROW(gw.SendMsg(&exec, &second, false), vnsv::except::DiagnosticException);
}
