// Message code generation on the recording construction facade: a sender with one message output
// bound to a queue block, a receiver behind the queue, and two observers of the send port (one
// active, whose context is a compiled function subsystem, and one left out of the sorted order).
// The code a message operation emits is compared as the facade's trace, one line per construct.
#include "langblocks/message/CGMessagesBlock.hpp"
#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/MsgCGIntrf.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "langblocks/message/SensorIntrf.hpp"
#include "platform/blockdiagram/blockcore/XCGLastError.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/codegen/cg/ClientAssertion.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/testing/BareBlock.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/MessageTestBlocks.hpp"
#include "tests/langblocks/support/TestQueueBlock.hpp"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lbtest::MessageObserverBlock;
using lbtest::MessageReceiverBlock;
using lbtest::MessageSenderBlock;
using lbtest::TestQueueBlock;
using Lines = std::vector<std::string>;

// The block that owns the simulation's message manager (its data names the manager's work vector).
class ManagerBlock : public vntest::BareBlock, public vnmsg::MsgManagerBlockData {
public:
    // Returns a freshly constructed block, so work vector indices set on this one are not carried
    // over to the clone.
    VNBlock* Clone() const override { return new ManagerBlock(); }
};

// The constructor builds and compiles the diagram, binds the gateways and the sensor by hand, then
// teaches the recording service which interface and variable to return for each block. A test
// drives a CGMessagesBlock made from impl and compares two results: facade.trace for the emitted
// code and reportedChecks() for broken invariants.
class CGMessagesTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts engines;
    vntest::RecordingMessagesContext msgs;
    MessageSenderBlock& sender = b.adopt(std::make_unique<MessageSenderBlock>(), u"Send");
    TestQueueBlock& queue = b.adopt(std::make_unique<TestQueueBlock>(), u"Queue");
    MessageReceiverBlock& receiver = b.adopt(std::make_unique<MessageReceiverBlock>(), u"Receive");
    MessageObserverBlock& watcher = b.adopt(std::make_unique<MessageObserverBlock>(), u"Watch");
    MessageObserverBlock& idle = b.adopt(std::make_unique<MessageObserverBlock>(), u"Idle");
    ManagerBlock& managerBlock = b.adopt(std::make_unique<ManagerBlock>(), u"MsgMgr");
    // The subsystem's name is what the trace prints when the active observer's system is executed,
    // as in "exec WatchFcn kind 7".
    vntest::DiagramBuilder::Subsystem watchFcn = b.subsystem(u"WatchFcn", 0, 0);

    CG::SimpleConstructionFacade facade;
    CG::Var payload{"u"};
    // The traces show these variable names, not the block names. Each output variable is the
    // second list of its block's interface below, so getOutput(0) on the sender prints as Send_y0.
    CG::Var senderOut{"Send_y0"};
    CG::Var watchOut{"Watch_y0"};
    CG::Var idleOut{"Idle_y0"};
    CG::Var queueId{"Queue_qid"};
    CG::Var managerVar{"MsgMgr_mgr"};
    XCGCG::CGIR_Block_IF senderIf{{}, {&senderOut}};
    XCGCG::CGIR_Block_IF receiverIf;
    XCGCG::CGIR_Block_IF watchIf{{}, {&watchOut}};
    XCGCG::CGIR_Block_IF idleIf{{}, {&idleOut}};
    std::map<const VNBlock*, XCGCG::CGIR_Block_IF*> interfaces;
    XCG::BuilderContext context;
    // Raw handle for the sender, created last in the constructor and released in the destructor. A
    // test that makes a second handle has to release that one itself.
    SFun_Block_Impl* impl = nullptr;

    CGMessagesTest()
    {
        // The function layer's state and the list of reported checks are shared by all tests in
        // the process, so both are cleared before the fixture uses them and again in the
        // destructor.
        XCG::SFunLayer::reset();
        CG::assertions::reported().clear();
        b.blockContext().services["MessagesContext"] = &msgs;
        sender.setGrNumOutputPorts(1);
        queue.setGrNumInputPorts(1);
        queue.setGrNumOutputPorts(1);
        receiver.setGrNumInputPorts(1);
        // Only the sender's side of the queue is wired in the diagram. The receiver's input stays
        // unconnected, and its link to the queue is made further down through its receive gateway.
        b.connect(sender, 0, queue, 0);
        for (MessageObserverBlock* o : {&watcher, &idle}) {
            o->setGrNumOutputPorts(1);
            // Width 2 on the output port is where the factor in "sizeof(double) * 2U" comes from.
            b.setWidth(*o, false, 0, 2);
        }
        // The two observers differ in their context: the watcher names a compiled subsystem, which
        // prints by name, while the idle one names itself, which prints as "exec ?" once it is
        // made active.
        watcher.contextBlock = watchFcn.block;
        idle.contextBlock = &idle;
        b.setWidth(sender, false, 0, 2);

        b.compile();
        lbtest::attachCompiledSubsystemRecords(b);
        // An index of -1 makes an observer inactive. Tests switch observers through this value:
        // they set the watcher to -1 to silence it and the idle one to 3 to bring it in.
        idle.setCompSortedOrderIndex(-1);
        // What propagation gives the message lines and the observers: real doubles.
        for (VNBlock* blk : std::initializer_list<VNBlock*>{&sender, &watcher, &idle}) {
            // Type 0 with complexity 0 yields "sizeof(double)" times the width. Type 1 would print
            // as single, and complexity 1 would double the factor.
            blk->setCompOutputPortDataType(0, 0);
            blk->setCompOutputPortComplexSignal(0, 0);
        }

        // What the engine binds after propagation.
        sender.initialize(1);
        auto gateway = std::make_unique<vnmsg::SendGateway>();
        gateway->senderBlock = &sender;
        gateway->queueBlock = &queue;
        queue.queueId = 0;
        // The queue takes the raw pointer before the unique_ptr is moved into the sender on the
        // next line. After that move the local gateway is null, so swapping the two lines would
        // bind the queue to nothing.
        queue.bindSendGateway(gateway.get());
        sender.bindOutputPortGateway(0, std::move(gateway));
        vnmsg::ReceiveGateway* rx = receiver.createReceiveGateway(0);
        rx->queueBlock = &queue;
        rx->receiverBlock = &receiver;
        auto sensor = boost::make_shared<vnmsg::SensorIntrf>(&sender);
        sensor->observers = {&watcher, &idle};
        sender.setSensor(0, sensor);
        // Two different indices show which one is used: the service below knows the manager's
        // variable only under 4, so code that took the second entry, 1, would get null.
        managerBlock.dworkIndices = {4, 1};

        // The code generator's side: the facade, the blocks' interfaces, the message library.
        for (XCGCG::CGIR_Block_IF* i : {&senderIf, &receiverIf, &watchIf, &idleIf}) {
            i->setFacade(&facade);
        }
        // The queue and the manager block have no entry, so the service answers null when asked
        // for their interface.
        interfaces = {{&sender, &senderIf}, {&receiver, &receiverIf}, {&watcher, &watchIf}, {&idle, &idleIf}};
        msgs.rec.answerWith("getCGIRBlock", [this](const vntest::RecordedCall& call) -> XCGCG::CGIR_Block_IF* {
            const auto it = interfaces.find(call.arg<const VNBlock*>(0));
            return it == interfaces.end() ? nullptr : it->second;
        });
        // Argument 0 is the block that asks, argument 1 the block that owns the work vector and
        // argument 2 its index. Only index 0 of the queue and index 4 of the manager block have a
        // variable; anything else gives null.
        msgs.rec.answerWith("getDWorkCGVar", [this](const vntest::RecordedCall& call) -> CG::Var* {
            const auto* owner = call.arg<const VNBlock*>(1);
            if (owner == &queue && call.arg<int>(2) == 0) {
                return &queueId;
            }
            return owner == &managerBlock && call.arg<int>(2) == 4 ? &managerVar : nullptr;
        });
        msgs.rec.answer<VNBlock*>("getMsgManagerBlock", &managerBlock);
        const std::pair<int, const char*> library[] = {{10, "createMessage"}, {11, "sendMessage"},
                                                       {12, "popMessage"},    {13, "getMessageData"},
                                                       {15, "destroyMessage"}};
        // The name registered for each operation number is the text the traces show for that call.
        for (const auto& [op, name] : library) {
            facade.addLibraryFcn(76, op, name);
        }
        context.block = &sender;
        context.facade = &facade;
        // Comes after the context has been filled in, since the handle is made from it. Later
        // changes to context.block leave this handle standing for the sender.
        impl = SFun_create_Block_Impl_internal(nullptr, &context, XCG::get_BlockFunctionTable_for_builtin_blocks(), 1, 2);
    }

    ~CGMessagesTest() override
    {
        // The handle goes first, while the facade and the interfaces it was built on still exist;
        // as members they are destroyed only after this body has run.
        SFun_Block_dtor(impl);
        XCG::SFunLayer::reset();
        CG::assertions::reported().clear();
    }

    // Gives one "path: text" entry per failed check, in the order reported and with repeats kept,
    // for example "message/CGMessagesBlock: qBase". Tests can therefore compare both the number of
    // reports and their order.
    std::vector<std::string> reportedChecks() const
    {
        std::vector<std::string> texts;
        for (const auto& r : CG::assertions::reported()) {
            texts.push_back(r.sourcePath + ": " + r.text);
        }
        return texts;
    }

    // The active observer's copy of the message's payload and the call of its system.
    const std::string observerCopy = "memcpy(Watch_y0, getMessageData(*msg), sizeof(double) * 2U)";
    // The braces hold the body of the function the system execution was diverted into, and
    // code_diverter is the name ClassicCodeDiverter gives that function. Paired with observerCopy,
    // this is what one active observer adds to a trace; the idle observer adds nothing.
    const std::string observerCall = "call code_diverter { exec WatchFcn kind 7 }";
};

TEST_F(CGMessagesTest, SendingRunsTheObserversThenSendsOrDestroys)
{
    vnmsg::CGMessagesBlock cg(impl);
    CG::Var msg("msg");
    CG::Var* q = cg.getSendQueue(0);
    ASSERT_EQ(q, &queueId);
    cg.cgSendMessage(&msg, q, 0);
    EXPECT_EQ(facade.trace, (Lines{observerCopy, observerCall, "sendMessage(MsgMgr_mgr, *msg, *Queue_qid)"}));

    facade.trace.clear();
    // With a null queue the message is destroyed instead of sent. The destroy has to come last,
    // because the observer's copy reads its payload out of that same message.
    cg.cgSendMessage(&msg, nullptr, 0);
    EXPECT_EQ(facade.trace, (Lines{observerCopy, observerCall, "destroyMessage(MsgMgr_mgr, *msg)"}));

    // A local queue has no observers to tell.
    facade.trace.clear();
    cg.cgSendMessageToLocalQueue(&msg, &queueId);
    EXPECT_EQ(facade.trace, (Lines{"sendMessage(MsgMgr_mgr, *msg, *Queue_qid)"}));

    // The diverted system execution went into its own function, which was given back.
    EXPECT_EQ(senderIf.getConstructionTarget(), nullptr);
    EXPECT_TRUE(senderIf.getCode().empty());
    EXPECT_TRUE(reportedChecks().empty());
}

TEST_F(CGMessagesTest, CreatingAMessageNeedsAQueue)
{
    vnmsg::CGMessagesBlock cg(impl);
    // Creating a message for a queue does not run the observers: the trace holds only the
    // declaration and the call. They are told later, when the message is sent.
    CG::Var* msg = cg.cgCreateMessage(&payload, cg.getDataSizeForOutputPort(0), &queueId, 0);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->getName(), "msg");
    EXPECT_EQ(facade.trace,
              (Lines{"var void* msg", "msg = createMessage(MsgMgr_mgr, u, sizeof(double) * 2U, *Queue_qid)"}));

    // Without a queue the active observers get the payload itself; no message is made.
    facade.trace.clear();
    // The null result tells the caller that there is no message to send or destroy. The copy reads
    // u directly, with no getMessageData call, because the payload never went into a message.
    EXPECT_EQ(cg.cgCreateMessage(&payload, cg.getDataSizeForOutputPort(0), nullptr, 0), nullptr);
    EXPECT_EQ(facade.trace,
              (Lines{"memcpy(Watch_y0, u, sizeof(double) * 2U)", observerCall}));

    // Nothing without active observers.
    watcher.setCompSortedOrderIndex(-1);
    facade.trace.clear();
    EXPECT_EQ(cg.cgCreateMessage(&payload, cg.getDataSizeForOutputPort(0), nullptr, 0), nullptr);
    EXPECT_TRUE(facade.trace.empty());
    // The payload was passed in directly, so the service is not asked for a sensor value. That
    // request belongs to SENSOR_VALUE_FROM_CONTEXT.
    EXPECT_EQ(msgs.rec.count("getSensorValueExpr"), 0U);
}

TEST_F(CGMessagesTest, PopDataAccessCopyAndErrorStatus)
{
    vnmsg::CGMessagesBlock cg(impl);
    // Without a variable to fill, the call declares its own void* msg and returns it. With one, as
    // in the next call, it assigns to that variable, returns it and adds no declaration.
    CG::Var* popped = cg.cgPopMessage(&queueId, nullptr);
    ASSERT_NE(popped, nullptr);
    CG::Var given("m");
    EXPECT_EQ(cg.cgPopMessage(&queueId, &given), &given);
    CG::Var* data = cg.cgGetMessageData(&given, cg.getCGType(0));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getName(), "msgData");
    // The size is the caller's own byte count, here two doubles of eight bytes, and is emitted
    // unchanged as 16U.
    cg.cgMemcpy(cg.getOutput(0), data, facade.uintConstE(16));
    cg.cgSetErrorStatus("queue overflow");
    EXPECT_EQ(facade.trace, (Lines{"var void* msg", "msg = popMessage(MsgMgr_mgr, *Queue_qid)",
                                   "m = popMessage(MsgMgr_mgr, *Queue_qid)", "var double* msgData",
                                   "msgData = (double*)getMessageData(*m)", "memcpy(Send_y0, *msgData, 16U)",
                                   "LibSetRTModelErrorStatus(\"queue overflow\")"}));
    // The number after the slash matches the arguments passed: three for memcpy, one for the error
    // status. The message library calls leave no entry here, since the facade already knows those
    // functions.
    EXPECT_EQ(senderIf.getDeclarations(), (Lines{"extern memcpy/3 -> void", "hbx LibSetRTModelErrorStatus/1 -> void"}));
    EXPECT_EQ(facade.findFcn("memcpy"), nullptr) << "declared in the block's scope";
    EXPECT_EQ(senderIf.getScope().find("memcpy")->classicLevel, 1);
}

TEST_F(CGMessagesTest, AComplexPayloadDoublesTheSizeFactor)
{
    vnmsg::CGMessagesBlock cg(impl);
    sender.setCompOutputPortComplexSignal(0, 1);
    // Width 2 times two parts per complex element gives 4. The size is worked out from the port's
    // compiled attributes at each call, so the same cg object answers differently after the
    // changes below.
    EXPECT_EQ(cg.getDataSizeForOutputPort(0)->getText(), "sizeof(double) * 4U");
    sender.setCompOutputPortComplexSignal(0, 0);
    sender.setCompOutputPortDataType(0, 1);
    EXPECT_EQ(cg.getDataSizeForOutputPort(0)->getText(), "sizeof(single) * 2U");

    // The observer's copy follows the observer's port.
    watcher.setCompOutputPortComplexSignal(0, 1);
    CG::Var msg("msg");
    // The sender's port is single and real by now, yet the copy is expected as sizeof(double) *
    // 4U. Only the watcher's own port, double and complex with width 2, accounts for that size.
    cg.cgNotifyMessageObservers(0, &msg);
    EXPECT_EQ(facade.trace, (Lines{"memcpy(Watch_y0, getMessageData(*msg), sizeof(double) * 4U)", observerCall}));
    facade.trace.clear();
    // A negative port index is accepted and emits nothing.
    cg.cgNotifyMessageObservers(-1, &msg);
    EXPECT_TRUE(facade.trace.empty());
}

TEST_F(CGMessagesTest, SendQueues)
{
    vnmsg::CGMessagesBlock cg(impl);
    vnmsg::SendGateway* gateway = sender.getSendGateway(0);
    EXPECT_FALSE(cg.isExternalQueueForMdlRefSimTgt(gateway));

    // Neither a queue block nor an external queue.
    gateway->queueBlock = nullptr;
    // Having no queue is a valid answer, not a broken invariant: the result is null and the
    // closing check expects no reports. Callers pass that null on to cgSendMessage or
    // cgCreateMessage, which handle it.
    EXPECT_EQ(cg.getSendQueue(0), nullptr);
    EXPECT_EQ(cg.getSendQueue(3), nullptr) << "a port without a gateway";
    EXPECT_TRUE(facade.trace.empty());

    // An external queue: through the S-function's run-time record only for a model-reference
    // simulation target.
    gateway->externalQueueIndex = 2;
    engines.engine.rec.answer<bool>("isBuiltForMdlRefSimTarget", true);
    EXPECT_TRUE(cg.isExternalQueueForMdlRefSimTgt(gateway));
    // The gateway's queue block is still null from the step above, so the external index decides.
    // Index 2 becomes the last argument of the emitted call, and its result lands in a newly
    // declared int variable named queue.
    CG::Var* q = cg.getSendQueue(0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getName(), "queue");
    EXPECT_EQ(facade.trace, (Lines{"var int queue",
                                   "queue = ssGetExternalQueueForOutput(VNLibVantricFunctionCtx(tSimStruct, \"\"), 2)"}));
    EXPECT_EQ(senderIf.getDeclarations(), (Lines{"extern ssGetExternalQueueForOutput/2 -> void",
                                                 "hbx VNLibVantricFunctionCtx/2 -> void*"}));
    EXPECT_EQ(engines.engine.rec.last("isBuiltForMdlRefSimTarget")->arg<const VNBlock*>(0), &sender);
    EXPECT_TRUE(reportedChecks().empty());
}

TEST_F(CGMessagesTest, ReceiveQueues)
{
    // The shared context is pointed at the receiver only to make a second handle. The fixture's
    // impl still stands for the sender, which the last part of this test relies on.
    context.block = &receiver;
    SFun_Block_Impl* rxImpl =
        SFun_create_Block_Impl_internal(nullptr, &context, XCG::get_BlockFunctionTable_for_builtin_blocks(), 1, 2);
    vnmsg::CGMessagesBlock rx(rxImpl);
    EXPECT_EQ(rx.getReceiveQueue(0), &queueId);
    // The receiver is the block that asks, while the variable belongs to the queue block its
    // gateway names.
    EXPECT_EQ(msgs.rec.last("getDWorkCGVar")->arg<const VNBlock*>(0), &receiver);

    // Not bound to a queue block: a broken invariant, reported.
    receiver.getReceiveGateway(0)->queueBlock = &idle;
    // The idle observer is a block but not a queue, so the lookup stops at the qBase check and
    // returns null.
    EXPECT_EQ(rx.getReceiveQueue(0), nullptr);
    // The fixture's destructor releases only impl, so this handle is released here. rx is still in
    // scope but must not be used past this point.
    SFun_Block_dtor(rxImpl);

    // The sender is no receiver; its gateway's queue has no id variable anywhere.
    vnmsg::CGMessagesBlock cg(impl);
    EXPECT_EQ(cg.getReceiveQueue(0), nullptr);
    // Replaces the fixture's answer for every owner, so a queue that is properly bound still has
    // no id variable.
    msgs.rec.answerWith("getDWorkCGVar", [](const vntest::RecordedCall&) -> CG::Var* { return nullptr; });
    EXPECT_EQ(cg.getSendQueue(0), nullptr);
    // The first two reports come from the two getReceiveQueue calls, one each. The last two both
    // come from the single getSendQueue call: the variable lookup reports first, then the caller
    // that received null.
    EXPECT_EQ(reportedChecks(),
              (Lines{"message/CGMessagesBlock: qBase", "message/CGMessagesBlock: receiver != nullptr",
                     "message/VNMsgBlockCGAPI: dstStateVar", "message/CGMessagesBlock: queue != 0"}));
}

TEST_F(CGMessagesTest, TheMessageManager)
{
    // The manager block's first named work vector.
    EXPECT_EQ(vnmsg::MsgCGIntrf::getMsgManagerVar(&sender), &managerVar);
    // The manager block is looked up for the whole diagram, not for the sender.
    EXPECT_EQ(msgs.rec.last("getMsgManagerBlock")->arg<const VNRootBD*>(0), &b.diagram());

    // Without a manager block: through the S-function's run-time record.
    msgs.rec.answer<VNBlock*>("getMsgManagerBlock", nullptr);
    CG::Expr* manager = vnmsg::MsgCGIntrf::getMsgManagerExpr(&facade, &sender);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getText(), "(void*)ssGetMsgMemMgr(VNLibVantricFunctionCtx(tSimStruct, \"\"))");
    EXPECT_EQ(manager->getType(), facade.pointerT(facade.voidT()));
    EXPECT_EQ(senderIf.getScope().find("ssGetMsgMemMgr")->classicLevel, 1);

    // A manager block whose data names no work vector: reported, and nothing is emitted.
    msgs.rec.answer<VNBlock*>("getMsgManagerBlock", &managerBlock);
    managerBlock.dworkIndices.clear();
    vnmsg::CGMessagesBlock cg(impl);
    CG::Var msg("msg");
    // Destroying and creating both need the manager's variable, so each call reports the missing
    // work vector once and gives up before emitting anything. That is why the same text is
    // expected twice.
    cg.cgDestroyMessage(&msg);
    EXPECT_EQ(cg.cgCreateMessage(&payload, facade.uintConstE(16), &queueId, 0), nullptr);
    EXPECT_TRUE(facade.trace.empty());
    EXPECT_EQ(reportedChecks(), (Lines{"message/VNMsgBlockCGAPI: dWorkV != 0", "message/VNMsgBlockCGAPI: dWorkV != 0"}));

    // The messages service has no variable: the one recorded for the manager's work vector (none
    // here: not code-generated), then the report.
    CG::assertions::reported().clear();
    managerBlock.dworkIndices = {7};
    EXPECT_EQ(vnmsg::MsgCGIntrf::getMsgManagerVar(&sender), nullptr);
    EXPECT_EQ(msgs.rec.last("getDWorkCGVar")->arg<int>(2), 7);
    EXPECT_EQ(reportedChecks(), (Lines{"message/VNMsgBlockCGAPI: dWorkV != 0"}));
}

TEST_F(CGMessagesTest, AFailingInterfaceCallThrowsItsLastError)
{
    vnmsg::CGMessagesBlock cg(impl);
    CG::Var msg("msg");
    // Arms a single failure of the named operation. The next wrapper call that uses it must turn
    // the failure into an exception carrying the layer's last error text.
    XCG::SFunLayer::failNext(XCG::SFunLayer::Op::AppendRegion);
    try {
        cg.cgDestroyMessage(&msg);
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the region could not be appended");
    }
    // Throwing also clears the stored error, so a later call does not find a stale one.
    EXPECT_EQ(SFun_getLastError(), nullptr) << "taken";
    // Each public call goes through several interface operations, so failures are also armed for
    // looking up the block and for fetching the facade.
    XCG::SFunLayer::failNext(XCG::SFunLayer::Op::GetVnBlock);
    EXPECT_THROW(cg.getSendQueue(0), std::runtime_error);
    XCG::SFunLayer::failNext(XCG::SFunLayer::Op::CgirFacade);
    EXPECT_THROW(cg.getDataSizeForOutputPort(0), std::runtime_error);

    // A handle without a block.
    vnmsg::CGMessagesBlock none(nullptr);
    try {
        // Constructing with a null handle is allowed; the exception comes at the first call that
        // needs the block.
        none.cgPopMessage(&queueId, nullptr);
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no block to construct code for");
    }
    EXPECT_TRUE(facade.trace.empty());
}

TEST_F(CGMessagesTest, TheSensorsPayloadByValueType)
{
    CG::Expr payloadExpr("payload_of_u", nullptr);
    msgs.rec.answer<CG::Expr*>("getSensorValueExpr", &payloadExpr);
    CG::Region* region =
        vnmsg::MsgCGIntrf::runSensor(&facade, sender.getSensor(0), &payload, vnmsg::MsgCGIntrf::SENSOR_VALUE_FROM_CONTEXT);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getLines(), (Lines{"memcpy(Watch_y0, payload_of_u, sizeof(double) * 2U)", observerCall}));
    EXPECT_EQ(msgs.rec.last("getSensorValueExpr")->arg<CG::Var*>(1), &payload);
    // A value type of 2 gives no region, so a caller has to check for null before appending the
    // result.
    EXPECT_EQ(vnmsg::MsgCGIntrf::runSensor(&facade, sender.getSensor(0), &payload,
                                           static_cast<vnmsg::MsgCGIntrf::SensorValueType>(2)),
              nullptr);
    EXPECT_TRUE(facade.trace.empty()) << "a region is the caller's to append";

    // Two active observers: each copy, then its call, in observer order.
    idle.setCompSortedOrderIndex(3);
    region = vnmsg::MsgCGIntrf::runSensor(&facade, sender.getSensor(0), &payload, vnmsg::MsgCGIntrf::SENSOR_VALUE_IS_PAYLOAD);
    ASSERT_NE(region, nullptr);
    // Idle's copy and call are expected ahead of Watch's, although the constructor names the
    // watcher first when it fills the sensor. Its call prints "?" because its context block is not
    // a compiled subsystem.
    EXPECT_EQ(region->getLines(), (Lines{"memcpy(Idle_y0, u, sizeof(double) * 2U)", "call code_diverter { exec ? kind 7 }",
                                         "memcpy(Watch_y0, u, sizeof(double) * 2U)", observerCall}));
}

TEST(ClassicCodeDiverterTest, DivertsTheBlocksEmissionsForItsLife)
{
    CG::SimpleConstructionFacade facade;
    XCGCG::CGIR_Block_IF block;
    block.setFacade(&facade);
    CG::Cfg before;
    // A non-null target is set first, so that the later check can tell restoring the old target
    // from merely clearing it.
    block.setConstructionTarget(&before);
    // Declared outside the inner scope because the function is inspected after the diverter is
    // gone. It outlives the diverter because it is kept in the block's scope, as the last check
    // confirms.
    CG::Fcn* fcn = nullptr;
    {
        vnmsg::ClassicCodeDiverter diverter(&block);
        fcn = diverter.getFcn();
        ASSERT_NE(fcn, nullptr);
        EXPECT_EQ(block.getConstructionTarget(), &fcn->getCfg());
        EXPECT_TRUE(fcn->getCfg().isUnderConstruction());
        // Goes to the diverted function because the block's construction target now points there.
        // A null system prints as "?", and the 7 comes out as the kind.
        block.emitSystemExecution(nullptr, 7);
    }
    EXPECT_EQ(block.getConstructionTarget(), &before);
    EXPECT_EQ(fcn->getName(), "code_diverter");
    // Only this one bit is checked; other flags may be set or clear.
    EXPECT_EQ(fcn->getFlags() & 0x10U, 0x10U);
    EXPECT_TRUE(fcn->getCfg().isClassic());
    EXPECT_TRUE(fcn->getCfg().isChained());
    // Construction was open inside the scope, so it is the diverter's destructor that closes it,
    // along with putting the old target back.
    EXPECT_FALSE(fcn->getCfg().isUnderConstruction());
    EXPECT_EQ(fcn->getCfg().lines, (Lines{"exec ? kind 7"}));
    EXPECT_TRUE(before.lines.empty());
    EXPECT_EQ(block.getScope().getFcns().size(), 1U);
}

} // namespace
