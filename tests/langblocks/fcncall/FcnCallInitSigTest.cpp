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
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/dxruntime/dxo/BindingRegistry.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
            std::u16string name(u"D"); // appended: the optimiser's overlap warning stays away
            name.push_back(static_cast<char16_t>(u'0' + nodes.size()));
            sig.calledInfos.push_back(called(name));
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

TEST_F(FcnCallInitSigTest, SynthesisedDestinationRecordsItsOrderForTheBlockItStandsFor)
{
    InitSig sig;
    sig.srcBlock = &b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    VNBlock& original = b.block(CONSTANT_BLOCK, u"Original", 1, 0);
    CalledInfo plain = called(u"Plain");
    CalledInfo synth = called(u"Synth");
    CalledInfo orphan = called(u"Orphan");
    synth.getBlock()->setGrSynthesizedInfo(40, &original, 0);
    orphan.getBlock()->setGrSynthesizedInfo(40, nullptr, 0);
    sig.calledInfos = {plain, synth, orphan};
    VnFcnCallMgr::RootIOFcnCallInfo& rootInfo = GetRootIOFcnCallInfo(&b.diagram());
    rootInfo.initialize();

    sig.sortBranchCalledFC();
    EXPECT_EQ(rootInfo.getBranchFcnCallSortedOrder(plain.getBlock()), 0);
    EXPECT_EQ(rootInfo.getBranchFcnCallSortedOrder(&original), 1);
    EXPECT_EQ(rootInfo.getBranchFcnCallSortedOrder(synth.getBlock()), -1);
    EXPECT_EQ(rootInfo.getBranchFcnCallSortedOrder(orphan.getBlock()), -1) << "none to record for";
    EXPECT_EQ(orphan.node->getBranchSortedOrder(), 2) << "its node still gets its place";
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

TEST_F(FcnCallInitSigTest, InitiatorInsideAChartIsShownAtTheChartOutputThatCarriesIt)
{
    auto chart = b.subsystem(u"Chart", 0, 3);
    chart.block->setGrMask(std::make_unique<VNMaskInterface>(u"Quillan", std::vector<std::u16string>{}));
    VNBlock& code = b.block(SFUNCTION_BLOCK, u"Code", 0, 2, chart.graph);
    VNBlock& gen = b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    b.compile();
    // Output 0 carries another element; outputs 1 and 2 both carry element 2 of the code's output 1.
    chart.outport(0)->getCompilerData()->addActSrc(0, VneActSrc(&code, 1, 0, 1, 0, 3));
    chart.outport(1)->getCompilerData()->addActSrc(0, VneActSrc(&code, 1, 2, 1, 0, 3));
    chart.outport(2)->getCompilerData()->addActSrc(0, VneActSrc(&code, 1, 2, 1, 0, 3));

    struct Case {
        VNBlock* src;
        int port;
        int element;
        VNBlock* grBlock;
        int grPort;
        int grElement;
    };
    for (const Case& c : {Case{&code, 1, 2, chart.block, 1, 0}, // the first matching output wins
                          Case{&code, 1, 1, &code, 1, 1},       // no output carries it: unchanged
                          Case{&code, 0, 0, &code, 0, 0},
                          Case{&gen, 0, 4, &gen, 0, 4}}) {
        InitSig sig;
        sig.srcBlock = c.src;
        sig.srcPort = c.port;
        sig.srcElement = c.element;
        sig.cacheGrBlockInfo();
        EXPECT_EQ(sig.grBlock, c.grBlock) << c.port << "/" << c.element;
        EXPECT_EQ(sig.grPort, c.grPort);
        EXPECT_EQ(sig.grElement, c.grElement);
    }
}

TEST_F(FcnCallInitSigTest, ExplicitControlOfTheInitiator)
{
    InitSig none;
    EXPECT_FALSE(none.initiatorHasExplicitControl());

    InitSig plain;
    plain.srcBlock = &b.block(CONSTANT_BLOCK, u"Gen", 0, 2);
    plain.srcPort = 1;
    EXPECT_FALSE(plain.initiatorHasExplicitControl());
    plain.srcBlock->setPreCompOutputPortExplicitFCEnableDisable(1, 2);
    EXPECT_TRUE(plain.initiatorHasExplicitControl());

    SimStruct_tag simStruct;
    vnSFcnInfo info;
    info.simStruct = &simStruct;
    SFcnRec rec;
    rec.info = &info;
    InitSig sfcn;
    sfcn.srcBlock = &b.block(SFUNCTION_BLOCK, u"SFcn", 0, 1);
    sfcn.srcBlock->setSFcnInfo(&rec);
    sfcn.srcBlock->setPreCompOutputPortExplicitFCEnableDisable(0, 1); // not what an S-function reads
    EXPECT_FALSE(sfcn.initiatorHasExplicitControl());
    simStruct.options = SS_OPTION_EXPLICIT_FCNCALL_CONTROL;
    EXPECT_TRUE(sfcn.initiatorHasExplicitControl());
}

TEST_F(FcnCallInitSigTest, CalledSystemEntryIsWithdrawnFromTheClassSystemWhenItGoes)
{
    auto& registry = dxo::factory::basic::BindingRegistry::instance();
    dxo::COSInterfacePtr wrapped;
    // Kept as an opaque number: the object is gone when the registry is asked about its address.
    volatile std::uintptr_t address = 0;
    {
        CalledInfo entry = called(u"F");
        address = reinterpret_cast<std::uintptr_t>(&entry);
        bool created = false;
        wrapped = registry.announce(&entry, entry.getClassName(), created, [](void*) {});
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->getClass().getName(), "Vantric.FunctionCallInfo");
        EXPECT_EQ(registry.find(&entry), wrapped);
    }
    EXPECT_EQ(registry.find(reinterpret_cast<const void*>(address)), nullptr);
    EXPECT_EQ(wrapped->getNativeObject("Vantric.FunctionCallInfo"), nullptr);
}

} // namespace
