#include "langblocks/fcncall/IvSrcMgr.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/fcncall/PortGroupedTestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fctest::PortGroupedTestBlock;
using vntest::TestBlock;
using Group = PortGroupedBlock::FcnCallPortGroup;
using Lists = std::vector<std::vector<int>>;

class PortGroupedBlockTest : public lbtest::LangBlocksTest {
protected:
    PortGroupedTestBlock& grouped(int inputs = 3, int outputs = 2)
    {
        auto& block = b.adopt(std::make_unique<PortGroupedTestBlock>(&b.blockContext()), u"Model");
        block.setGrNumInputPorts(inputs);
        block.setGrNumOutputPorts(outputs);
        return block;
    }
};

TEST_F(PortGroupedBlockTest, TheDefaultGroupingPutsEveryPortInTheDataGroup)
{
    PortGroupedTestBlock& m = grouped();
    EXPECT_TRUE(m.getTypeRecord()->isPortGrouped);
    EXPECT_EQ(m.getBlockType(), MODELREFERENCE_BLOCK);
    EXPECT_EQ(m.mUnreadValue, -1);
    EXPECT_TRUE(m.mUnreadBool);
    m.mNumEventPortGroups = 4;
    m.setUpPortGroupInfo();
    EXPECT_TRUE(m.mFcnCallPortGroups.empty());
    EXPECT_EQ(m.mDataPortGroup.mDataInputPorts, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.mDataPortGroup.mDataOutputPorts, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.mInputPortGroupIdx, (Lists{{-1}, {-1}, {-1}}));
    EXPECT_EQ(m.mOutputPortGroupIdx, (Lists{{-1}, {-1}}));
    EXPECT_EQ(m.mInputPortLatched, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m.mNumFcnCallPortGroups, 0);
    EXPECT_EQ(m.mNumEventPortGroups, 0);
    EXPECT_EQ(m.checkFcnCallPortSampleTime(), nullptr);
    EXPECT_EQ(PortGroupedBlock::mDataPortGroupIdxVect, std::vector<int>{-1});
}

TEST_F(PortGroupedBlockTest, GroupIndicesAndLatchBits)
{
    std::vector<Group> groups;
    for (int i = 0; i < 4; ++i) {
        groups.emplace_back(-1);
    }
    groups[0].mFcnCallInputPort = 0;
    groups[0].mDataInputPorts = {0};   // driver and data input: one entry
    groups[3].mDataInputPorts = {1};
    groups[1].mDataInputPorts = {1};   // listed by 3 then 1: sorted
    groups[2].mLatchedDataInputPorts = {2}; // latched without being a data input
    groups[2].mDataOutputPorts = {1};
    Lists in;
    Lists out{{7}, {7}, {7}};
    std::vector<bool> latched{true};
    PortGroupedBlock::DerivePortGroupIndexAndLatchInfoFromFcnCallPortGroups(groups, 3, 2, in, latched, out);
    EXPECT_EQ(in, (Lists{{0}, {1, 3}, {-1}}));
    EXPECT_EQ(out, (Lists{{-1}, {2}}));
    EXPECT_EQ(latched, (std::vector<bool>{false, false, true}));

    // A port past the counts is the filler's fault: skipped, nothing written past the lists.
    groups[1].mDataInputPorts = {5};
    groups[1].mDataOutputPorts = {-3};
    PortGroupedBlock::DerivePortGroupIndexAndLatchInfoFromFcnCallPortGroups(groups, 3, 2, in, latched, out);
    EXPECT_EQ(in, (Lists{{0}, {3}, {-1}}));
}

TEST_F(PortGroupedBlockTest, TheDataGroupFromIndexLists)
{
    PortGroupedBlock::DataPortGroup data;
    data.mSrcPortGroups = {4};
    PortGroupedBlock::DeriveDataPortGroupFromPortGroupIndexInfo(Lists{{-1}, {}, {0}, {-1, 2}}, Lists{{1}, {-1}}, data);
    EXPECT_EQ(data.mDataInputPorts, (std::vector<int>{0, 1}));
    EXPECT_EQ(data.mDataOutputPorts, std::vector<int>{1});
    EXPECT_TRUE(data.mSrcPortGroups.empty());
}

TEST_F(PortGroupedBlockTest, TheTextFormOfAGroupList)
{
    struct Case {
        std::vector<int> list;
        const char* appended;
    };
    const Case cases[] = {{{}, ""}, {{-1}, ""}, {{5}, "F5"}, {{-1, 4}, "F-1,F4"}, {{0, 2}, "F0,F2"}};
    for (const Case& c : cases) {
        std::string out = "x:";
        PortGroupedBlock::WriteFcnCallInfoStr(c.list, out);
        EXPECT_EQ(out, std::string("x:") + c.appended);
    }
}

TEST_F(PortGroupedBlockTest, AGroupsInitialStateAndEmptiness)
{
    Group g(-1);
    EXPECT_TRUE(g.isEmpty());
    EXPECT_EQ(g.mSchedulingPriority, 2147483647);
    EXPECT_EQ(g.mPreCompPeriod, -1.0);
    EXPECT_EQ(g.mPreCompRateType, vnexec::execspec::rate::getRateType(-1.0, 0.0));
    EXPECT_NE(g.mCompiledTs, nullptr);
    EXPECT_EQ(g.mIvSrcMgr, nullptr);
    EXPECT_FALSE(g.mIsPeriodicFcnCall);
    EXPECT_TRUE(g.mIsAsync);
    EXPECT_TRUE(g.mHasInitializeMethod);
    EXPECT_TRUE(g.mFlag13 && g.mFlag14);
    EXPECT_FALSE(g.mFlag1 || g.mNeedAbsoluteTime || g.mHasAsyncTaskPriority || g.mFlag17 || g.mFlag18);
    EXPECT_EQ(g.mBranchFcnCallOrder, -1);
    g.mIsServerFcnCall = true;
    EXPECT_FALSE(g.isEmpty());
    EXPECT_FALSE(Group(0).isEmpty());
    PortGroupedBlock::DataPortGroup data;
    EXPECT_TRUE(data.isEmpty());
    data.mDataOutputPorts = {0};
    EXPECT_FALSE(data.isEmpty());
}

TEST_F(PortGroupedBlockTest, ACopiedGroupTakesNoManagerAndAMovedOneTakesIt)
{
    Group g(2);
    g.mServerFcnName = {"f", u"m"};
    g.mIsPeriodicFcnCall = true;
    g.mHasStartMethod = false;
    g.mIvSrcMgr = new IvSrcMgr();
    g.mIvSrcMgr->addContextualNonGraphicalSrc(new ContextualNonGraphicalSrc(nullptr, 1, nullptr, 2, 3));

    const Group copy(g);
    EXPECT_EQ(copy.mIvSrcMgr, nullptr);
    EXPECT_EQ(copy.mFcnCallInputPort, 2);
    EXPECT_TRUE((copy.mServerFcnName == vn::fcncall::QualifiedFunctionName{"f", u"m"}));
    EXPECT_TRUE(copy.mIsPeriodicFcnCall);
    EXPECT_FALSE(copy.mHasStartMethod);
    EXPECT_EQ(copy.mCompiledTs, g.mCompiledTs) << "the sample time is shared";

    Group assigned(0);
    assigned.mIvSrcMgr = new IvSrcMgr();
    assigned = g; // frees its own manager, takes none
    EXPECT_EQ(assigned.mIvSrcMgr, nullptr);

    IvSrcMgr* held = g.mIvSrcMgr;
    std::vector<Group> groups;
    groups.push_back(std::move(g));
    for (int i = 0; i < 8; ++i) {
        groups.emplace_back(-1); // growing moves the groups
    }
    EXPECT_EQ(groups[0].mIvSrcMgr, held);
    groups[0].clearIvSrcMgr();
    EXPECT_EQ(groups[0].mIvSrcMgr, nullptr);
    groups[0].clearIvSrcMgr();
}

TEST_F(PortGroupedBlockTest, CleanUpAndSetUpAgainGiveTheSameLists)
{
    PortGroupedTestBlock& m = grouped();
    m.filler = [](PortGroupedTestBlock& block) {
        block.mFcnCallPortGroups.emplace_back(0);
        block.mFcnCallPortGroups.back().mDataInputPorts = {1};
        block.mFcnCallPortGroups.back().mDataOutputPorts = {0};
        block.mFcnCallPortGroups.back().mLatchedDataInputPorts = {1};
        block.mPortGroupsRequireSameRate.mPortGroupsAccessingDSM["A"] = {0};
        block.mNumFcnCallPortGroups = 1;
    };
    m.mUnreadBool = false;
    m.setUpPortGroupInfo();
    const Lists in = m.mInputPortGroupIdx;
    const Lists out = m.mOutputPortGroupIdx;
    EXPECT_EQ(in, (Lists{{0}, {0}, {-1}}));
    EXPECT_EQ(out, (Lists{{0}, {-1}}));
    m.mNumEventPortGroups = 2;
    m.cleanUpPortGroupInfo();
    EXPECT_TRUE(m.mFcnCallPortGroups.empty());
    EXPECT_TRUE(m.mInputPortGroupIdx.empty());
    EXPECT_TRUE(m.mOutputPortGroupIdx.empty());
    EXPECT_TRUE(m.mInputPortLatched.empty());
    EXPECT_TRUE(m.mDataPortGroup.isEmpty());
    EXPECT_TRUE(m.mPortGroupsRequireSameRate.mPortGroupsAccessingDSM.empty());
    EXPECT_EQ(m.mNumFcnCallPortGroups, 0);
    EXPECT_EQ(m.mNumEventPortGroups, 2) << "kept";
    EXPECT_TRUE(m.mUnreadBool);
    m.setUpPortGroupInfo();
    EXPECT_EQ(m.mInputPortGroupIdx, in);
    EXPECT_EQ(m.mOutputPortGroupIdx, out);
    EXPECT_EQ(m.mInputPortLatched, (std::vector<bool>{false, true, false}));
}

TEST_F(PortGroupedBlockTest, TheTraceOfABlockWithoutFunctionCallGroups)
{
    PortGroupedTestBlock& m = grouped();
    {
        const vnfeature::ScopedValue hook(*VNFEAT_PrintPortGroups, 0);
        const fctest::PrintCapture capture;
        m.setUpPortGroupInfo();
        EXPECT_EQ(capture.text(), "");
    }
    const vnfeature::ScopedValue hook(*VNFEAT_PrintPortGroups, 1);
    const fctest::PrintCapture capture;
    m.setUpPortGroupInfo();
    const std::string hyphens = "--------------------------------------------------------\n";
    EXPECT_EQ(hyphens.size(), 57U);
    const std::string expected = hyphens + "PortGrouped Block " + ConvertUStringToStdString(m.getFullPath(false), true) + "\n\n" + "  Data Port Group:\n" +
                                 "    Data Input Ports         : 0 1 2\n" + "    Data Output Ports        : 0 1\n" +
                                 "    Source Port Groups       :\n" + "\n" + hyphens;
    EXPECT_EQ(capture.text(), expected);
}

TEST_F(PortGroupedBlockTest, TheTraceOfAGroupAndTheSameRateTables)
{
    PortGroupedTestBlock& m = grouped(1, 0);
    TestBlock& rtb = b.block(CONSTANT_BLOCK, u"RTB", 1, 1);
    m.filler = [&rtb](PortGroupedTestBlock& block) {
        Group g(0);
        g.mServerFcnName = {"f", u"model/S"};
        g.mFcnCallersInside = {{"g", u"model/T"}};
        g.mSrcAsyncRtbBlocks = {&rtb};
        g.mPreCompPeriod = 0.5;
        block.mFcnCallPortGroups.push_back(g);
        block.mPortGroupsRequireSameRate.mMergedFcnCallPortGroups["Merge"] = {0, 1};
        block.mDataPortGroup.mDataInputPorts.clear();
    };
    const vnfeature::ScopedValue hook(*VNFEAT_PrintPortGroups, 2);
    const fctest::PrintCapture capture;
    m.setUpPortGroupInfo();
    const std::string& t = capture.text();
    const std::string expectedLines[] = {
        "  Function-Call Port Group 0:\n    Function-Call Input Port : 0\n",
        "    Server Group Service Name: f (model/S)\n",
        "    Function Callers inside  : g (model/T)\n",
        std::string("    Source Async RTB blocks: ") + ConvertUStringToStdString(rtb.getFullPath(false), true) + "\n",
        "    PreCompTs                : 0.5\n",
        "    Has IvSrcs               : no\n",
        "    Scheduling Priority      : 2147483647\n",
        "    Is Async                 : true\n",
        "    Has CleanupRuntimeResources Method : true\n",
        "    Is Periodic Function-Call: false\n    Branch FcnCall Order     : -1\n\n\n  Data Port Group:\n",
        "  Merged FcnCall Port Groups with Root Merge Block: Merge\n    0    1\n",
    };
    for (const std::string& line : expectedLines) {
        EXPECT_NE(t.find(line), std::string::npos) << line;
    }
}

TEST_F(PortGroupedBlockTest, TheGlobalDataStoreRateHashKeepsTheFirstPathOfARate)
{
    PortGroupedBlock::GlobalDSMRateHash hash;
    EXPECT_FALSE(PortGroupedBlock::IsGlobalDSMInHash(hash, "D"));
    using vnexec::execspec::rate::RateSpec;
    PortGroupedBlock::AddRateSpecOfGlobalDSMToHash(hash, "D", RateSpec(0.1, 0.0), u"m/A");
    PortGroupedBlock::AddRateSpecOfGlobalDSMToHash(hash, "D", RateSpec(0.1, 0.0, 4), u"m/B");
    PortGroupedBlock::AddRateSpecOfGlobalDSMToHash(hash, "D", RateSpec(0.1, 0.05), u"m/C");
    EXPECT_TRUE(PortGroupedBlock::IsGlobalDSMInHash(hash, "D"));
    EXPECT_FALSE(PortGroupedBlock::IsGlobalDSMInHash(hash, "E"));
    ASSERT_EQ(hash["D"].size(), 2U);
    EXPECT_EQ(hash["D"][0].second, u"m/A");
    EXPECT_EQ(hash["D"][1].second, u"m/C");
}

// The port block of each data input feeds the first region given; the compiler data is the test's.
class MultiDstTest : public PortGroupedBlockTest {
protected:
    struct Feed {
        TestBlock* port;
        std::unique_ptr<VneCompilerData> data;
    };
    Feed feed(int index, VNBlock* dst, int dstPort, bool multiple)
    {
        Feed f{&b.block(INPORT_BLOCK, u"In" + std::u16string(1, static_cast<char16_t>(u'1' + index)), 0, 1), nullptr};
        f.data = std::make_unique<VneCompilerData>(f.port, 0, 1);
        if (dst != nullptr) {
            VneActDst d(dst, dstPort, 0, 1, 0);
            d.setIsMultipleDsts(multiple);
            f.data->addBoundedDst(0, d);
        }
        f.port->setCompilerData(f.data.get());
        map.setInport(index, f.port);
        return f;
    }
    void release(std::vector<Feed>& feeds)
    {
        for (Feed& f : feeds) {
            f.port->setCompilerData(nullptr);
        }
    }
    GraphPortMap map;
};

TEST_F(MultiDstTest, MarkedInputsDirectlyAndThroughANestedPortGroupedBlock)
{
    PortGroupedTestBlock& nested = grouped(3, 0);
    nested.filler = [](PortGroupedTestBlock& block) {
        block.mFcnCallPortGroups.emplace_back(-1);
        block.mFcnCallPortGroups.back().mDataInputPorts = {1, 2};
        block.mFcnCallPortGroups.back().mMultiDstDataInputPorts = {1};
    };
    nested.setUpPortGroupInfo();
    PortGroupedTestBlock& bare = grouped(2, 0); // never set up: empty index lists
    TestBlock& plain = b.block(CONSTANT_BLOCK, u"G", 1, 1);

    std::vector<Feed> feeds;
    feeds.push_back(feed(0, &plain, 0, true));    // marked by its region
    feeds.push_back(feed(1, &nested, 1, false));  // nested group lists input 1
    feeds.push_back(feed(2, &nested, 2, false));  // nested group does not list input 2
    feeds.push_back(feed(3, &nested, 0, false));  // nested input 0 is in the data group (-1)
    feeds.push_back(feed(4, &bare, 0, false));    // nested lists empty
    feeds.push_back(feed(5, &nested, 9, false));  // no such nested input
    feeds.push_back(feed(6, nullptr, 0, false));  // no destination
    feeds.push_back(feed(7, &plain, 0, false));   // not port-grouped

    Group g(-1);
    g.mDataInputPorts = {0, 1, 2, 3, 4, 5, 6, 7};
    g.cacheDataInputPortWithMultiDsts(map);
    EXPECT_EQ(g.mMultiDstDataInputPorts, (std::vector<int>{0, 1}));
    release(feeds);
}

} // namespace
