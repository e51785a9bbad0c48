// A small diagram whose blocks exchange messages: a sender with one message output, a queue block,
// a receiver, and two observers on the send port (one of them left out of the sorted order). After
// compilation the engine's post-propagation work binds the gateways, configures the queue and
// attaches the sensor; then the diagram is simulated step by step.
#include "langblocks/message/CGMessagesBlock.hpp"
#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/MsgModelQueries.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "langblocks/message/SensorIntrf.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "langblocks/common/XCGUtil.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/codegen/cg/ClientAssertion.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/MessageTestBlocks.hpp"
#include "tests/langblocks/support/TestQueueBlock.hpp"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using lbtest::MessageObserverBlock;
using lbtest::MessageReceiverBlock;
using lbtest::MessageSenderBlock;
using lbtest::TestQueueBlock;

class MessageDiagram : public lbtest::LangBlocksTest {
protected:
    vntest::RecordingMessagesContext msgs;
    _vnMsgManager manager;
    vnmsg::MsgExec exec;
    MessageSenderBlock& sender = b.adopt(std::make_unique<MessageSenderBlock>(), u"Send");
    TestQueueBlock& queue = b.adopt(std::make_unique<TestQueueBlock>(), u"Queue");
    MessageReceiverBlock& receiver = b.adopt(std::make_unique<MessageReceiverBlock>(), u"Receive");
    MessageObserverBlock& watcher = b.adopt(std::make_unique<MessageObserverBlock>(), u"Watch");
    MessageObserverBlock& idle = b.adopt(std::make_unique<MessageObserverBlock>(), u"Idle");

    MessageDiagram()
    {
        b.blockContext().services["MessagesContext"] = &msgs;
        exec.manager = &manager;
        sender.msgExec = &exec;
        receiver.manager = &manager;
        sender.setGrNumOutputPorts(1);
        queue.setGrNumInputPorts(1);
        queue.setGrNumOutputPorts(1);
        receiver.setGrNumInputPorts(1);
        receiver.setGrNumOutputPorts(1);
        b.connect(sender, 0, queue, 0);
        b.connect(queue, 0, receiver, 0);
        for (MessageObserverBlock* o : {&watcher, &idle}) {
            o->setGrNumOutputPorts(1);
            o->contextBlock = o;
            b.setWidth(*o, false, 0, 2);
        }
        watcher.functionName = "onMessage";
        idle.functionName = "onIdle";
        for (VNBlock* blk : std::initializer_list<VNBlock*>{&sender, &queue}) {
            b.setWidth(*blk, false, 0, 2);
        }
        b.setWidth(queue, true, 0, 2);
        b.setWidth(receiver, true, 0, 2);
        b.setWidth(receiver, false, 0, 2);
        // The receiver asks for a queue of one message.
        receiver.setQueueSize(0, 1.0);
        receiver.setDropDiagnostic(0, vnmsg::DROP_DIAGNOSTIC_ERROR);
    }

    // What the engine does after propagation: bind both sides of the queue, configure it from the
    // receiver, and attach the observers of the send port.
    void bindMessagePorts()
    {
        sender.initialize(1);
        auto gateway = std::make_unique<vnmsg::SendGateway>();
        gateway->senderBlock = &sender;
        gateway->queueBlock = &queue;
        gateway->portIndex = 0;
        queue.bindSendGateway(gateway.get());
        queue.senderBlock = &sender;
        sender.bindOutputPortGateway(0, std::move(gateway));

        vnmsg::ReceiveGateway* rx = receiver.createReceiveGateway(0);
        rx->queueBlock = &queue;
        rx->receiverBlock = &receiver;
        rx->portIndex = 0;
        queue.bindRxGateway(rx);
        queue.receiverBlock = &receiver;

        receiver.PreConfigQueueForDoPostPropagationTasks(&queue);
        receiver.configureQueue(0, &queue);
        queue.setCompInputPortDirectFeedThrough(&queue);
        queue.queueId = manager.createQueue(static_cast<std::size_t>(rx->getReceiveQueueLength()));

        auto sensor = boost::make_shared<vnmsg::SensorIntrf>(&sender);
        sensor->observers = {&watcher, &idle};
        sender.setSensor(0, sensor);
    }

    void compileAndBind()
    {
        b.compile();
        // The idle observer is not in the sorted order (as a block compilation leaves out).
        idle.setCompSortedOrderIndex(-1);
        sender.setCompTidForSingleRuntimeRateBlock(1);
        // What propagation gives the queue's input: real doubles.
        queue.setCompInputPortDataType(0, 0);
        queue.setCompInputPortComplexSignal(0, 0);
        bindMessagePorts();
        b.createExecutionBlocks();
    }
};

} // namespace

TEST_F(MessageDiagram, OneStepSendsReceivesAndRunsTheActiveObserver)
{
    compileAndBind();
    EXPECT_TRUE(sender.inlineSensorOutputs(0));
    EXPECT_EQ(queue.sendGateway, sender.getSendGateway(0));
    EXPECT_EQ(queue.receiveGateway, receiver.getReceiveGateway(0));
    // Two doubles of eight bytes; the receiver's settings; then the feedthrough through the service.
    EXPECT_EQ(queue.log, (std::vector<std::string>{"setDataSize(16)", "setDataType(0)", "setDims(2)", "setComplexity(0)",
                                                   "setQueueType(0)", "setPriorityOrder(0)", "setQueueLength(1)",
                                                   "setDropDiagnostic(2)", "setOverwriteOption(Oldest message)"}));
    EXPECT_EQ(msgs.rec.texts(), std::vector<std::string>{"setQueueInputDirectFeedThrough(Queue)"});
    msgs.rec.clearCalls();

    vntest::SimulationStepper sim(b);
    sim.step(0.0);

    const double* got = sim.output<double>(receiver, 0);
    EXPECT_EQ(std::vector<double>(got, got + 2), (std::vector<double>{1.0, 10.0}));
    const double* seen = sim.output<double>(watcher, 0);
    EXPECT_EQ(std::vector<double>(seen, seen + 2), (std::vector<double>{1.0, 10.0}));
    const double* skipped = sim.output<double>(idle, 0);
    EXPECT_EQ(std::vector<double>(skipped, skipped + 2), (std::vector<double>{0.0, 0.0}));
    const auto& calls = msgs.rec.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "callObservingFunction");
    EXPECT_EQ(calls[0].arg<void*>(0), static_cast<void*>(b.executionBlockOf(watcher)));
    EXPECT_EQ(calls[0].arg<std::string>(1), "onMessage");
    EXPECT_EQ(calls[0].arg<int>(2), 1);
    EXPECT_EQ(manager.getNumMessages(queue.queueId), 0u);

    sim.step(1.0);
    EXPECT_EQ(std::vector<double>(got, got + 2), (std::vector<double>{2.0, 20.0}));
    EXPECT_EQ(receiver.received, 2);
    EXPECT_EQ(msgs.rec.calls().size(), 2u);
}

TEST_F(MessageDiagram, ADeletedQueueBlockLeavesTheSendGatewayWithoutAQueue)
{
    b.compile();
    bindMessagePorts();
    vnmsg::SendGateway* gateway = sender.getSendGateway(0);
    _vnMessage first;
    ASSERT_TRUE(gateway->SendMsg(&exec, &first, false)) << "the gateway has looked its queue up";

    // The queue block goes between two bindings: the gateway no longer names it.
    b.root().removeBlock(&queue);
    delete &queue;
    EXPECT_EQ(gateway->queueBlock, nullptr);
    EXPECT_EQ(gateway->getSendQueueId(), -1);

    // The next binding's queue block takes the sends.
    auto& next = b.adopt(std::make_unique<TestQueueBlock>(), u"Queue2");
    next.queueId = manager.createQueue(1);
    gateway->queueBlock = &next;
    next.bindSendGateway(gateway);
    EXPECT_EQ(gateway->getSendQueueId(), next.queueId);
    _vnMessage second;
    EXPECT_TRUE(gateway->SendMsg(&exec, &second, false));
    EXPECT_EQ(manager.peekAll(next.queueId), std::vector<const _vnMessage*>{&second});
}

// The compile binds both message ports to the queue between them; the queue block then goes: neither
// gateway names it (nothing reads the freed block), and the next compile binds them to no queue.
TEST_F(MessageDiagram, TheCompileBindsBothPortsAndADeletedQueueLeavesNoGatewayNamingIt)
{
    b.compile();
    vnmsg::SendGateway* send = sender.getSendGateway(0);
    vnmsg::ReceiveGateway* rx = receiver.getReceiveGateway(0);
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->senderBlock, &sender);
    EXPECT_EQ(send->queueBlock, &queue);
    EXPECT_EQ(rx->receiverBlock, &receiver);
    EXPECT_EQ(rx->queueBlock, &queue);
    EXPECT_EQ(queue.sendGateway, send);
    EXPECT_EQ(queue.receiveGateway, rx);
    EXPECT_EQ(queue.senderBlock, &sender);
    EXPECT_EQ(queue.receiverBlock, &receiver);
    queue.queueId = manager.createQueue(1);
    EXPECT_EQ(rx->getReceiveStgId(), queue.queueId);

    b.destroy(queue);
    EXPECT_EQ(send->queueBlock, nullptr);
    EXPECT_EQ(rx->queueBlock, nullptr);
    EXPECT_THROW(rx->getReceiveStgId(), fl::except::IException) << "no queue to ask";

    b.compile();
    EXPECT_EQ(sender.getSendGateway(0)->queueBlock, nullptr);
    EXPECT_EQ(receiver.getReceiveGateway(0)->queueBlock, nullptr);
}

TEST_F(MessageDiagram, AFullQueueThatRefusesSendingStopsTheStep)
{
    compileAndBind();
    receiver.consume = false;
    vntest::SimulationStepper sim(b);
    sim.step(0.0);
    EXPECT_EQ(manager.getNumMessages(queue.queueId), 1u);
    msgs.rec.clearCalls();
    try {
        sim.step(1.0);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.front().identifier(), "Vantric:Message:SendMessageToFullQueue");
        EXPECT_NE(std::string(e.what()).find("model/Send"), std::string::npos) << e.what();
    }
    // Nothing was sent and no observer ran.
    EXPECT_EQ(manager.getNumMessages(queue.queueId), 1u);
    EXPECT_TRUE(msgs.rec.calls().empty());

    // A queue that allows it takes the message (the third) in place of its oldest.
    queue.allowsFull = true;
    sim.step(2.0);
    const std::vector<const _vnMessage*> waiting = manager.peekAll(queue.queueId);
    ASSERT_EQ(waiting.size(), 1u);
    double first = 0.0;
    std::memcpy(&first, waiting[0]->payload.data(), sizeof first);
    EXPECT_EQ(first, 3.0);
    EXPECT_EQ(msgs.rec.calls().size(), 1u);
}

TEST_F(MessageDiagram, ModelWideQueriesOfTheCompiledDiagram)
{
    compileAndBind();
    // What propagation marks on the message lines.
    sender.getCompOutputPortRecord(0).messageMode = 2;
    queue.getCompInputPortRecord(0).messageMode = 2;
    queue.getCompOutputPortRecord(0).messageMode = 2;
    receiver.getCompInputPortRecord(0).messageMode = 2;

    EXPECT_EQ(vnmsg::GetQueueIntrf(&queue), static_cast<vnmsg::QueueIntrfBase*>(&queue));
    EXPECT_EQ(vnmsg::GetQueueIntrf(&sender), nullptr);
    // Neither side of the queue is an S-function: every message buffer may go unused.
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&sender, 0));
    EXPECT_TRUE(vnmsg::IsUnusedMessageInputBuffer(&queue, 0));
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&queue, 0));
    EXPECT_TRUE(vnmsg::IsUnusedMessageInputBuffer(&receiver, 0));
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&receiver, 0)) << "a data output";
    EXPECT_EQ(msgs.rec.count("sfcnUsesMessageBuffers"), 0U);

    msgs.rec.answer<int>("getNumMsgQueues", 1);
    EXPECT_EQ(vnmsg::GetNumMsgQueuesInModel(&queue), 1);
    EXPECT_EQ(msgs.rec.last("getNumMsgQueues")->arg<const VNRootBD*>(0), &b.diagram());
}

namespace {

// The send block's code constructor: a message made from the block's payload work vector, sent to
// the queue its port is bound to; without a queue, the message the block keeps in its second work
// vector goes to the observers and is destroyed.
class SendCodeConstructor : public XCG::Block {
public:
    explicit SendCodeConstructor(SFun_Block_Impl* impl) : mImpl(impl, this), mCg(impl) {}
    void cgOutput() override
    {
        CG::Var* queue = mCg.getSendQueue(0);
        CG::Var* msg = queue != nullptr ? mCg.cgCreateMessage(mCg.getDWork(0), mCg.getDataSizeForOutputPort(0), queue, 0)
                                        : mCg.getDWork(1);
        mCg.cgSendMessage(msg, queue, 0);
    }

private:
    XCG::OwnedBlockImpl mImpl;
    vnmsg::CGMessagesBlock mCg;
};

} // namespace

TEST_F(MessageDiagram, TheSendBlocksCodeRunsTheObserverThenSends)
{
    vntest::ScopedEngineContexts engines;
    vntest::DiagramBuilder::Subsystem onMessage = b.subsystem(u"OnMessage", 0, 0);
    compileAndBind();
    lbtest::attachCompiledSubsystemRecords(b);
    watcher.contextBlock = onMessage.block;
    // What propagation gives the send port and the observer: real doubles.
    sender.setCompOutputPortDataType(0, 0);
    watcher.setCompOutputPortDataType(0, 0);

    // The code generator's records: the queue's id work vector, the blocks' interfaces, the
    // message library; the diagram has no manager block.
    CG::SimpleConstructionFacade facade;
    CG::Var qid("Queue_qid");
    CG::Var payload("Send_payload");
    CG::Var kept("Send_msg");
    CG::Var watchOut("Watch_y0");
    VNCompBlockPlatformInfo::setCompDWorkGlobalIndex(&queue, 0, 3);
    XCGUtil::SetBlockDWorkCGVar(&queue, 0, &qid);
    XCGCG::CGIR_Block_IF senderIf;
    senderIf.setDWorkCGVars({&payload, &kept});
    XCGCG::CGIR_Block_IF watchIf({}, {&watchOut});
    for (XCGCG::CGIR_Block_IF* i : {&senderIf, &watchIf}) {
        i->setFacade(&facade);
    }
    msgs.rec.answerWith("getCGIRBlock", [&](const vntest::RecordedCall& call) -> XCGCG::CGIR_Block_IF* {
        const auto* blk = call.arg<const VNBlock*>(0);
        return blk == &sender ? &senderIf : blk == &watcher ? &watchIf : nullptr;
    });
    for (const auto& [op, name] : {std::pair<int, const char*>{10, "createMessage"}, {11, "sendMessage"},
                                   {13, "getMessageData"}, {15, "destroyMessage"}}) {
        facade.addLibraryFcn(76, op, name);
    }
    CG::assertions::reported().clear();
    XCG::BuilderContext context;
    context.block = &sender;
    context.facade = &facade;
    queue.queueId = 0;

    XCG::construct_code_for_builtin_block<SendCodeConstructor>(nullptr, &context);
    const std::string manager = "(void*)ssGetMsgMemMgr(VNLibVantricFunctionCtx(tSimStruct, \"\"))";
    const std::string copy = "memcpy(Watch_y0, getMessageData(*msg), sizeof(double) * 2U)";
    EXPECT_EQ(facade.trace,
              (std::vector<std::string>{"var void* msg",
                                        "msg = createMessage(" + manager + ", Send_payload, sizeof(double) * 2U, *Queue_qid)",
                                        copy, "call code_diverter { exec OnMessage kind 7 }",
                                        "sendMessage(" + manager + ", *msg, *Queue_qid)"}));
    // The queue's id came from the compiled diagram's records once the messages service had none.
    EXPECT_EQ(msgs.rec.last("getDWorkCGVar")->arg<const VNBlock*>(1), &queue);

    // Without a queue: the observers, then the kept message is destroyed.
    facade.trace.clear();
    sender.getSendGateway(0)->queueBlock = nullptr;
    XCG::construct_code_for_builtin_block<SendCodeConstructor>(nullptr, &context);
    EXPECT_EQ(facade.trace, (std::vector<std::string>{"memcpy(Watch_y0, getMessageData(*Send_msg), sizeof(double) * 2U)",
                                                      "call code_diverter { exec OnMessage kind 7 }",
                                                      "destroyMessage(" + manager + ", *Send_msg)"}));
    EXPECT_TRUE(CG::assertions::reported().empty());
    XCGUtil::SetBlockDWorkCGVar(&queue, 0, nullptr);
}
