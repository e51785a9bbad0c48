// The model-wide message queries: payload types, unused message buffers, rate agreement, the queue
// interface of a block, and the queries the messages service answers for the block's diagram.
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/message/MsgModelQueries.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/TypeSystemFeatures.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/TestQueueBlock.hpp"

#include "platform/blockdiagram/compileengine/VNCompBD.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using vnexec::execspec::sampletime::WrapperSampleTime;

constexpr int kMessage = 2;

class MsgModelQueriesTest : public lbtest::LangBlocksTest {
protected:
    vntest::RecordingMessagesContext msgs;

    MsgModelQueriesTest() { b.blockContext().services["MessagesContext"] = &msgs; }

    void setRate(VNBlock& block, double period, double offset = 0.0)
    {
        BlockSamplingInfo::setBlockRate(nullptr, &block, SampleTime::create(period, offset), false);
    }
};

TEST_F(MsgModelQueriesTest, PayloadDataTypes)
{
    VNTypeSys::DataTypeTable table;
    const int str = table.registerDataType("string", 0);
    table.getDataType(str)->category = VNTypeSys::DT_CATEGORY_STRING;
    const int bus = table.registerDataType("MyBus", 0);
    table.getDataType(bus)->category = VNTypeSys::DT_CATEGORY_STRUCT;
    table.getDataType(bus)->isBus = true;
    const int busAlias = table.registerDataType("MyBusAlias", 0);
    table.setDataTypeIdAliasedTo(busAlias, bus);
    const int enumType = table.registerDataType("Colour", 0);
    table.getDataType(enumType)->isEnum = true;
    table.getDataType(enumType)->category = VNTypeSys::DT_CATEGORY_ENUM;
    const int fixpt = table.registerDataType("fixdt", 0);
    table.getDataType(fixpt)->category = VNTypeSys::DT_CATEGORY_FIXPT;

    struct Case {
        int id;
        bool withStrings;
        bool withoutStrings;
    };
    const std::vector<Case> cases = {
        {-1, false, false},        {0, true, true}, {8, true, true},       {enumType, true, true},
        {bus, true, true},         {busAlias, true, true}, {str, true, false}, {fixpt, false, false},
        {table.getNumDataTypes() + 5, false, false},
    };
    for (const Case& c : cases) {
        {
            vnfeature::ScopedValue on(*VNFEAT_VNStringSupport, 1);
            EXPECT_EQ(vnmsg::IsSupportedMessagePayloadDataType(&table, c.id), c.withStrings) << c.id;
        }
        {
            vnfeature::ScopedValue off(*VNFEAT_VNStringSupport, 0);
            EXPECT_EQ(vnmsg::IsSupportedMessagePayloadDataType(&table, c.id), c.withoutStrings) << c.id;
        }
    }
    // The switch is read on every call, also when the table already decided.
    vnfeature::ScopedValue on(*VNFEAT_VNStringSupport, 1);
    const auto before = VNFEAT_VNStringSupport->uses();
    (void)vnmsg::IsSupportedMessagePayloadDataType(&table, 0);
    (void)vnmsg::IsSupportedMessagePayloadDataType(&table, -1);
    EXPECT_EQ(VNFEAT_VNStringSupport->uses(), before + 2);
}

TEST_F(MsgModelQueriesTest, InputBuffers)
{
    vntest::TestBlock& plain = b.block(CONSTANT_BLOCK, u"Plain", 2, 1);
    plain.getCompInputPortRecord(0).messageMode = kMessage;
    EXPECT_TRUE(vnmsg::IsUnusedMessageInputBuffer(&plain, 0));
    EXPECT_FALSE(vnmsg::IsUnusedMessageInputBuffer(&plain, 1)) << "a data port";
    EXPECT_FALSE(vnmsg::IsUnusedMessageInputBuffer(&plain, -1));
    EXPECT_FALSE(vnmsg::IsUnusedMessageInputBuffer(&plain, 2));

    // A payload reader's input may be unused without carrying messages.
    vntest::TestBlock& reader = b.block(SFUNCTION_BLOCK, u"Reader", 1, 1);
    reader.setTypeRecord(VNBlockTypeRecord::get(SFUNCTION_BLOCK, vnsvString(u"MessagePayloadReader")));
    EXPECT_TRUE(vnmsg::IsUnusedMessageInputBuffer(&reader, 0));
    // ... unless, as an S-function, it uses its buffers.
    msgs.rec.answer<bool>("sfcnUsesMessageBuffers", true);
    EXPECT_FALSE(vnmsg::IsUnusedMessageInputBuffer(&reader, 0));
    EXPECT_EQ(msgs.rec.last("sfcnUsesMessageBuffers")->arg<const VNBlock*>(0), &reader);
    // A non-S-function does not ask.
    msgs.rec.clearCalls();
    EXPECT_TRUE(vnmsg::IsUnusedMessageInputBuffer(&plain, 0));
    EXPECT_EQ(msgs.rec.count("sfcnUsesMessageBuffers"), 0U);
}

TEST_F(MsgModelQueriesTest, QueueBuffersFollowTheSFunctionOnTheirOtherSide)
{
    auto& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Queue");
    queue.setGrNumInputPorts(1);
    queue.setGrNumOutputPorts(1);
    queue.getCompInputPortRecord(0).messageMode = kMessage;
    queue.getCompOutputPortRecord(0).messageMode = kMessage;
    vntest::TestBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SFcn", 1, 1);
    vntest::TestBlock& other = b.block(CONSTANT_BLOCK, u"Other", 1, 1);
    msgs.rec.answer<bool>("sfcnUsesMessageBuffers", true);

    queue.senderBlock = &other;
    queue.receiverBlock = &other;
    EXPECT_TRUE(vnmsg::IsUnusedMessageInputBuffer(&queue, 0));
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&queue, 0));
    queue.senderBlock = &sfcn;
    EXPECT_FALSE(vnmsg::IsUnusedMessageInputBuffer(&queue, 0));
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&queue, 0)) << "the output follows the receiver";
    queue.receiverBlock = &sfcn;
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&queue, 0));
    msgs.rec.answer<bool>("sfcnUsesMessageBuffers", false);
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&queue, 0));
}

TEST_F(MsgModelQueriesTest, OutputBuffers)
{
    vntest::TestBlock& plain = b.block(CONSTANT_BLOCK, u"Plain", 0, 2);
    plain.getCompOutputPortRecord(1).messageMode = kMessage;
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&plain, 1));
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&plain, 0));
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&plain, -1));
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&plain, 2));

    vntest::TestBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SFcn", 0, 1);
    sfcn.getCompOutputPortRecord(0).messageMode = kMessage;
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&sfcn, 0));
    msgs.rec.answer<bool>("sfcnUsesMessageBuffers", true);
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&sfcn, 0));
}

TEST_F(MsgModelQueriesTest, AModelBlockDefersToItsCompileTarget)
{
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingCompTgt* target = nullptr;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [&](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        target = new vntest::RecordingCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)),
                                              call.arg<VNRootBD*>(1));
        return target;
    });
    auto& model = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                              ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                          u"M");
    model.setGrNumOutputPorts(2);
    model.getCompOutputPortRecord(0).messageMode = kMessage;
    model.getCompOutputPortRecord(1).messageMode = kMessage;
    // Without a target: nothing to ask, so used; no queue interface.
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&model, 0));
    EXPECT_EQ(vnmsg::GetQueueIntrf(&model), nullptr);

    ASSERT_EQ(model.createCompTgt(&b.diagram()), nullptr);
    ASSERT_NE(target, nullptr);
    static int unusedMark = 0;
    target->rec.answerWith("getUnusedOutputBuffer", [](const vntest::RecordedCall& call) -> void* {
        return call.arg<int>(0) == 1 ? &unusedMark : nullptr;
    });
    EXPECT_FALSE(vnmsg::IsUnusedMessageOutputBuffer(&model, 0));
    EXPECT_TRUE(vnmsg::IsUnusedMessageOutputBuffer(&model, 1));
    EXPECT_EQ(target->rec.count("getUnusedOutputBuffer"), 2U);

    lbtest::TestQueueBlock referenced;
    target->rec.answer<void*>("getMessagesInterface", static_cast<vnmsg::QueueIntrfBase*>(&referenced));
    EXPECT_EQ(vnmsg::GetQueueIntrf(&model), static_cast<vnmsg::QueueIntrfBase*>(&referenced));
}

TEST_F(MsgModelQueriesTest, QueueInterfaces)
{
    vntest::TestBlock& plain = b.block(CONSTANT_BLOCK, u"Plain", 1, 1);
    EXPECT_EQ(vnmsg::GetQueueIntrf(&plain), nullptr);
    EXPECT_EQ(vnmsg::GetQueueIntrf(nullptr), nullptr);
    auto& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Queue");
    EXPECT_EQ(vnmsg::GetQueueIntrf(&queue), static_cast<vnmsg::QueueIntrfBase*>(&queue));
    // An S-function without a record keeps no local queues.
    vntest::TestBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SFcn", 1, 1);
    EXPECT_EQ(vnmsg::GetQueueIntrf(&sfcn), nullptr);
}

TEST_F(MsgModelQueriesTest, SampleTimeEquality)
{
    vntest::TestBlock& g1 = b.block(GROUND_BLOCK, u"G1", 0, 1);
    vntest::TestBlock& g2 = b.block(GROUND_BLOCK, u"G2", 0, 1);
    vntest::TestBlock& a = b.block(CONSTANT_BLOCK, u"A", 1, 1);
    vntest::TestBlock& c = b.block(CONSTANT_BLOCK, u"C", 1, 1);
    vntest::TestBlock& d = b.block(CONSTANT_BLOCK, u"D", 1, 1);
    setRate(g1, 0.5);
    setRate(g2, 2.0);
    setRate(a, 0.1);
    setRate(c, 0.1); // another object of the same value
    // A wrapper stands for the rate it refers to.
    BlockSamplingInfo::setBlockRate(nullptr, &d, WrapperSampleTime::create(SampleTime::create(0.1, 0.0)), false);

    EXPECT_TRUE(vnmsg::CheckSampleTimeEquality({}));
    EXPECT_TRUE(vnmsg::CheckSampleTimeEquality({&g1, &g2}));
    EXPECT_TRUE(vnmsg::CheckSampleTimeEquality({&a}));
    EXPECT_TRUE(vnmsg::CheckSampleTimeEquality({&g1, &a, &g2, &c, &d}));
    EXPECT_TRUE(vnmsg::CheckSampleTimeEquality({&d, &a}));

    vntest::TestBlock& e = b.block(CONSTANT_BLOCK, u"E", 1, 1);
    setRate(e, 0.1, 0.05);
    EXPECT_FALSE(vnmsg::CheckSampleTimeEquality({&a, &g1, &e}));
    EXPECT_FALSE(vnmsg::CheckSampleTimeEquality({&a, &c, &e, &d}));
}

TEST(SampleTimeKeyTest, IndicatorReferenceAndKey)
{
    const auto inner = SampleTime::create(0.2, 0.1);
    const auto wrapped = WrapperSampleTime::create(WrapperSampleTime::create(inner));
    EXPECT_TRUE(inner->hasOwnSampleTime());
    EXPECT_FALSE(wrapped->hasOwnSampleTime());
    EXPECT_EQ(wrapped->getReferredSampleTime(), inner.get());
    EXPECT_EQ(inner->getReferredSampleTime(), inner.get());
    EXPECT_EQ(inner->getKey(), SampleTime::create(0.2, 0.1)->getKey());
    EXPECT_NE(inner->getKey(), SampleTime::create(0.2, 0.0)->getKey());
    EXPECT_NE(inner->getKey(), SampleTime::create(0.2000000001, 0.1)->getKey());
    EXPECT_NE(inner->getKey(), wrapped->getKey());
}

TEST_F(MsgModelQueriesTest, ForwardedQueriesAskAboutTheBlocksDiagram)
{
    vntest::TestBlock& blk = b.block(CONSTANT_BLOCK, u"Blk", 1, 1);
    vntest::TestBlock& q = b.block(CONSTANT_BLOCK, u"Q", 1, 1);
    msgs.rec.answer<int>("getNumMemPools", 3);
    msgs.rec.answer<int>("getNumMsgQueues", 4);
    msgs.rec.answer<int>("getNumInternalMsgQueues", 2);
    msgs.rec.answer<double>("getMemPoolNumUnits", 12.5);
    msgs.rec.answer<std::uint64_t>("getMemPoolDataSize", 5000000000ULL);
    msgs.rec.answer<int>("getMemPoolDataType", 7);
    msgs.rec.answer<int>("getMemPoolComplexWidth", 6);
    msgs.rec.answer<bool>("getMemPoolNeedsDynamicAlloc", true);
    msgs.rec.answer<int>("getMemPoolDWorkId", 9);
    msgs.rec.answer<std::vector<VNBlock*>>("getImplicitQueues", {&q});
    msgs.rec.answer<std::vector<VNBlock*>>("getLocalQueues", {&q, &blk});
    msgs.rec.answer<std::vector<VNBlock*>>("getMultirateQueues", {});
    msgs.rec.answerWith("getWirelessQueues", [&](const vntest::RecordedCall& call) {
        call.arg<std::vector<VNBlock*>*>(1)->push_back(&q);
    });
    msgs.rec.answer<bool>("canEliminateSensorBlock", true);

    EXPECT_EQ(vnmsg::GetNumMemPoolsInModel(&blk), 3);
    EXPECT_EQ(vnmsg::GetNumMsgQueuesInModel(&blk), 4);
    EXPECT_EQ(vnmsg::GetNumInternalMsgQueuesInModel(&blk), 2);
    EXPECT_EQ(vnmsg::GetMemPoolNumUnitsInModel(&blk, 1), 12.5);
    EXPECT_EQ(vnmsg::GetMemPoolDataSizeInModel(&blk, 2), 5000000000ULL);
    EXPECT_EQ(vnmsg::GetMemPoolDataTypeInModel(&blk, 0), 7);
    EXPECT_EQ(vnmsg::GetMemPoolComplexWidthInModel(&blk, 0), 6);
    EXPECT_TRUE(vnmsg::PoolNeedsMalloc(&blk, 1));
    EXPECT_EQ(vnmsg::GetMemPoolDWorkId(&blk, 2), 9);
    std::map<int, int> dworks{{0, 4}, {1, 5}};
    vnmsg::SetMemPoolDWorks(&blk, dworks);
    EXPECT_EQ(vnmsg::GetImplicitQueuesInModel(&blk), std::vector<VNBlock*>{&q});
    EXPECT_EQ(vnmsg::GetLocalQueuesInModel(&blk), (std::vector<VNBlock*>{&q, &blk}));
    EXPECT_TRUE(vnmsg::GetMultirateQueuesInModel(&blk).empty());
    std::vector<VNBlock*> wireless;
    vnmsg::GetWirelessQueuesInModel(&blk, wireless);
    EXPECT_EQ(wireless, std::vector<VNBlock*>{&q});
    EXPECT_TRUE(vnmsg::OKToEliminateSensorBlockInXCG(&blk));

    // Every pool query got the diagram and the pool index unchanged; the sensor query the block.
    for (const vntest::RecordedCall& call : msgs.rec.calls()) {
        if (call.op == "canEliminateSensorBlock") {
            EXPECT_EQ(call.arg<const VNBlock*>(0), &blk);
        } else {
            EXPECT_EQ(call.arg<const VNRootBD*>(0), &b.diagram()) << call.op;
        }
    }
    EXPECT_EQ(msgs.rec.last("getMemPoolDataSize")->arg<unsigned long>(1), 2UL);
    EXPECT_EQ(msgs.rec.last("getMemPoolDWorkId")->arg<int>(1), 2);
    EXPECT_EQ(msgs.rec.last("setMemPoolDWorks")->args.size(), 2U);

    // A block without a messages service gets the internal error, not a crash.
    b.blockContext().services.erase("MessagesContext");
    EXPECT_THROW((void)vnmsg::GetNumMemPoolsInModel(&blk), vnsv::except::DiagnosticException);
    EXPECT_EQ(vnmsg::GetSimulationMode(&blk), 0) << "not compiled";
}

TEST_F(MsgModelQueriesTest, TheSimulationModeOfTheCompiledDiagram)
{
    vntest::TestBlock& blk = b.block(CONSTANT_BLOCK, u"Blk", 0, 1);
    VNCompBD& compiled = b.compile();
    compiled.setSimulationMode(2);
    EXPECT_EQ(vnmsg::GetSimulationMode(&blk), 2);
    EXPECT_EQ(vnmsg::GetSimulationMode(nullptr), 0);
}

} // namespace
