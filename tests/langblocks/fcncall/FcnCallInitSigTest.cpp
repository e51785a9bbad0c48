// Function-call initiator signals: the first destination reached directly, branched calls, the
// order of a branch's destinations (a destination that feeds another comes first) and the debug
// prints of initiators and input arguments.

#include "langblocks/fcncall/IvSrcMgr.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Node = VnFcnCallMgr::VnCallGraphNode;
using FcnNode = VnFcnCallMgr::VnFcnCallCGNode;
using InitSig = VnFcnCallMgr::VnFcnCallInitSig;
using CalledInfo = VnFcnCallMgr::VnFcnCallCalledInfo;
using ::testing::ElementsAre;

class FcnCallInitSigTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    std::vector<std::unique_ptr<FcnNode>> nodes;
    std::set<const VNBlock*> latched;
    std::vector<const VNBlock*> withSources;
    VNBlock* latchBlock = nullptr;

    FcnCallInitSigTest()
    {
        ctx.engine.rec.answerWith("isLatchedFcnCallDestination", [this](const vntest::RecordedCall& c) {
            const bool isLatched = latched.count(c.arg<const VNBlock*>(0)) != 0;
            if (auto** out = c.arg<VNBlock**>(1); out != nullptr) {
                *out = isLatched ? latchBlock : nullptr;
            }
            return isLatched;
        });
    }
    ~FcnCallInitSigTest() override
    {
        for (const VNBlock* block : withSources) {
            DeleteIvSrcMgr(block, -1);
        }
    }

    // A called system: a subsystem block with its function-call node.
    CalledInfo called(const std::u16string& name)
    {
        auto s = b.subsystem(name, 0, 0);
        nodes.push_back(std::make_unique<FcnNode>(nullptr, s.block, -1));
        return CalledInfo(nodes.back().get(), 0, 0);
    }
    // `from` feeds `to` outside the graphical lines.
    void feeds(const CalledInfo& from, const CalledInfo& to)
    {
        AddNonGraphicalSrc(to.getBlock(), -1, new ContextualNonGraphicalSrc(nullptr, 0, from.getBlock(), -1, 0));
        withSources.push_back(to.getBlock());
    }
};

std::vector<std::u16string> namesOf(const InitSig& sig)
{
    std::vector<std::u16string> names;
    for (const CalledInfo& c : sig.calledInfos) {
        names.push_back(c.getBlock()->getName());
    }
    return names;
}

TEST_F(FcnCallInitSigTest, FirstDirectDestinationAndBranchedCalls)
{
    latchBlock = &b.block(FCNCALLLATCH_BLOCK, u"Latch", 1, 1);
    struct Case {
        const char* name;
        std::vector<bool> behindLatch;
        int firstOrig;
        bool branched;
    } cases[] = {
        {"one destination", {false}, 0, false},
        {"three, the first behind a latch", {true, false, false}, 1, true},
        {"two, the second behind a latch", {false, true}, 0, false},
        {"all behind latches", {true, true}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitSig sig;
        latched.clear();
        for (std::size_t i = 0; i < c.behindLatch.size(); ++i) {
            sig.calledInfos.push_back(called(u"D" + std::u16string(1, static_cast<char16_t>(u'0' + nodes.size()))));
            if (c.behindLatch[i]) {
                latched.insert(sig.calledInfos.back().getBlock());
            }
        }
        sig.setFirstOrigCalledFCIdx();
        EXPECT_EQ(sig.firstOrigCalledFCIdx, c.firstOrig);
        VNBlock* reported = nullptr;
        EXPECT_EQ(sig.originallyInvokesBranchedFcnCall(&reported), c.branched);
        EXPECT_EQ(sig.originallyInvokesBranchedFcnCall(nullptr), c.branched);
        if (c.behindLatch.size() > 1 && c.behindLatch.front()) {
            EXPECT_EQ(reported, latchBlock);
        }
    }
}

TEST_F(FcnCallInitSigTest, DestinationFeedingTwoOthersSortsBeforeBoth)
{
    InitSig sig;
    sig.srcBlock = &b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    CalledInfo x = called(u"X");
    CalledInfo y = called(u"Y");
    CalledInfo a = called(u"A");
    CalledInfo z = called(u"Z");
    b.compile(); // the non-graphical sources live in the compiled blocks' data
    feeds(a, x);
    feeds(a, y);
    sig.calledInfos = {x, y, a, z};
    GetRootIOFcnCallInfo(&b.diagram()).initialize();

    sig.sortBranchCalledFC();
    const std::vector<std::u16string> order = namesOf(sig);
    ASSERT_EQ(order.size(), 4U);
    const auto pos = [&](const std::u16string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(pos(u"A"), pos(u"X"));
    EXPECT_LT(pos(u"A"), pos(u"Y"));
    for (std::size_t i = 0; i < sig.calledInfos.size(); ++i) {
        EXPECT_EQ(sig.calledInfos[i].node->getBranchSortedOrder(), static_cast<int>(i));
        EXPECT_EQ(GetRootIOFcnCallInfo(&b.diagram()).getBranchFcnCallSortedOrder(sig.calledInfos[i].getBlock()),
                  static_cast<int>(i));
    }
    EXPECT_EQ(sig.firstOrigCalledFCIdx, 0);
}

TEST_F(FcnCallInitSigTest, PrintsOfInitiatorAndArguments)
{
    InitSig sig;
    sig.srcBlock = &b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    sig.srcPort = 1;
    sig.srcElement = 2;
    sig.calledInfos = {called(u"F")};
    VneActSrcs sources{VneActSrc(sig.srcBlock, 0, 0, 1, 0, 1)};
    VnFcnCallMgr::VnFcnCallPortRegion region(nullptr);
    VnFcnCallMgr::VnFcnCallPotentialInpArgSig potential(nullptr, &sig, true, nullptr, 0, region);
    VnFcnCallMgr::VnFcnCallInpArgSig passThrough(potential, VN_FCNCALL_ARG_PASS_THROUGH, &sources);
    VnFcnCallMgr::VnFcnCallInpArgSig origin(potential, VN_FCNCALL_ARG_ORIGIN, &sources);

    vntest::CapturedOutput out;
    passThrough.print();
    EXPECT_THAT(out.lines(), ElementsAre("\tInpArg SigType      : ARG PASS THROUGH", "\tInpArg DstBlk       : ",
                                         "\tInpArg SrcBlk       : model/Gen", "\tInpArg PassesMerge  : 1",
                                         "\tInitSig SrcBlk : model/Gen", "\tInitSig SrcPort: 1",
                                         "\tInitSig SrcElem: 2", "\tInitSig DstSS[0]  : model/F"));
    vntest::CapturedOutput again;
    origin.print();
    EXPECT_EQ(again.lines().front(), "\tInpArg SigType      : ARG ORIGIN");
    EXPECT_STREQ(CalledInfo().getClassName(), "Vantric.FunctionCallInfo");
}

} // namespace
