// The message run-time library functions: each lookup asks intrinsic 76 for its operation with its
// types and the facade's math modes, and answers null when the library has no such function.
#include "langblocks/message/MsgCGIntrf.hpp"
#include "platform/codegen/cg/ClientAssertion.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lookup = CG::Fcn* (*)(CG::CoreConstructionFacade*);

struct Row {
    const char* name;
    Lookup fn;
    int opCode;
    std::vector<std::string> inputs;
    std::string output;
};

const std::vector<Row>& table()
{
    using M = vnmsg::MsgCGIntrf;
    static const std::vector<Row> rows = {
        {"createFIFOMsgQueue", &M::createFIFOMsgQueue, 4, {"void*", "int", "int", "uint", "int", "int", "int"}, "void"},
        {"createLIFOMsgQueue", &M::createLIFOMsgQueue, 5, {"void*", "int", "int", "uint", "int", "int", "int"}, "void"},
        {"createPriorityMsgQueue", &M::createPriorityMsgQueue, 6,
         {"void*", "int", "int", "int", "uint", "int", "uint", "int", "int", "int"}, "void"},
        {"createSRSWFIFOMsgQueue", &M::createSRSWFIFOMsgQueue, 7,
         {"void*", "int", "int", "uint", "void*", "int", "int", "int", "int"}, "void"},
        {"createMessage", &M::createMessage, 10, {"void*", "void*", "uint", "int"}, "void*"},
        {"sendMessage", &M::sendMessage, 11, {"void*", "void*", "int"}, "uint"},
        {"popMessage", &M::popMessage, 12, {"void*", "int"}, "void*"},
        {"getMessageData", &M::getMessageData, 13, {"void*"}, "void*"},
        {"getNumMessages", &M::getNumMessages, 14, {"void*", "int"}, "int"},
        {"destroyMessage", &M::destroyMessage, 15, {"void*", "void*"}, "void"},
    };
    return rows;
}

TEST(MsgCGIntrfTest, EachLookupAsksItsOperationWithItsTypes)
{
    for (const Row& row : table()) {
        CG::SimpleConstructionFacade f;
        f.overflowMode = 3;
        f.roundingMode = 4;
        EXPECT_EQ(row.fn(&f), nullptr) << row.name << ": the library has none yet";
        f.addLibraryFcn(76, row.opCode, row.name);
        CG::Fcn* fcn = row.fn(&f);
        ASSERT_NE(fcn, nullptr) << row.name;
        EXPECT_EQ(fcn->getName(), row.name);
        ASSERT_EQ(f.lookups.size(), 2U);
        const auto& asked = f.lookups.back();
        EXPECT_EQ(asked.intrinsic, 76) << row.name;
        EXPECT_EQ(asked.opCode, row.opCode) << row.name;
        EXPECT_EQ(asked.inputs, row.inputs) << row.name;
        EXPECT_EQ(asked.output, row.output) << row.name;
        EXPECT_EQ(asked.modes.overflowMode, 3);
        EXPECT_EQ(asked.modes.roundingMode, 4);
        EXPECT_FALSE(asked.modes.breakpointA || asked.modes.breakpointB);
        EXPECT_EQ(asked.info.opCode, row.opCode);
        EXPECT_EQ(asked.info.indexA, -1);
        EXPECT_EQ(asked.info.indexB, -1);
    }
    EXPECT_EQ(vnmsg::MsgCGIntrf::sendMessage(nullptr), nullptr);
}

class MsgCGIntrfQueueIdTest : public lbtest::LangBlocksTest {
protected:
    vntest::RecordingMessagesContext msgs;
    MsgCGIntrfQueueIdTest() { b.blockContext().services["MessagesContext"] = &msgs; }
};

TEST_F(MsgCGIntrfQueueIdTest, TheServicesVariableElseAReportedBrokenInvariant)
{
    VNBlock& sender = b.block(CONSTANT_BLOCK, u"Send", 0, 1);
    VNBlock& queue = b.block(CONSTANT_BLOCK, u"Queue", 1, 1);
    CG::Var id("Queue_qid");
    msgs.rec.answer<CG::Var*>("getDWorkCGVar", &id);
    CG::assertions::reported().clear();
    EXPECT_EQ(vnmsg::MsgCGIntrf::getSharedQueueIdDworkArgVar(&sender, &queue, 3), &id);
    const vntest::RecordedCall* asked = msgs.rec.last("getDWorkCGVar");
    EXPECT_EQ(asked->arg<const VNBlock*>(0), &sender);
    EXPECT_EQ(asked->arg<const VNBlock*>(1), &queue);
    EXPECT_EQ(asked->arg<int>(2), 3);
    EXPECT_TRUE(CG::assertions::reported().empty());

    // Neither the service nor the compiled diagram's records (none: not compiled) have one.
    msgs.rec.answer<CG::Var*>("getDWorkCGVar", nullptr);
    EXPECT_EQ(vnmsg::MsgCGIntrf::getSharedQueueIdDworkArgVar(&sender, &queue, 3), nullptr);
    ASSERT_EQ(CG::assertions::reported().size(), 1U);
    EXPECT_EQ(CG::assertions::reported()[0].text, "dstStateVar");
    EXPECT_EQ(CG::assertions::reported()[0].sourcePath, "message/VNMsgBlockCGAPI");
    CG::assertions::reported().clear();
}

} // namespace
