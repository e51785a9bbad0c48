// Specified periodic rates of an export-function model block's function-call groups: which parent
// sources the check accepts, the sample-hit checker it keeps for faster sources (fixed and variable
// step), and the run-time sample-hit query.

#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/AsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace st = vnexec::execspec::sampletime;
using st::SampleTime;
using Handle = VNBlock::SampleTimeHandle;
using Group = PortGroupedBlock::FcnCallPortGroup;
using lbtest::raised;

Handle periodic(double period, double offset = 0.0)
{
    return SampleTime::create(period, offset);
}
Handle constant()
{
    return SampleTime::create(std::numeric_limits<double>::infinity(), 0.0);
}
Handle async()
{
    return st::legacy::AsyncSampleTime::create(-1.0, 1.0, {});
}

class ExpFcnMdlPeriodicSampleTimeTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        mrtest::scriptCompTgts(ctx.engine);
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        compiled().setCompFixedStepSize(0.125);
        BDConfigSetInfo::getDebugComponent(b.diagram()).enableSchedulingChecksExportFunctionModel = false;
        m = &b.adopt(std::unique_ptr<ModelRefBlock>(
                         static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                     u"M");
        m->setGrNumInputPorts(3);
        m->setGrNumOutputPorts(0);
        m->mInputPortGroupIdx.assign(3, {-1});
        mCompilerData = std::make_unique<VneCompilerData>(m, 3, 0);
        m->setCompilerData(mCompilerData.get());
        ctx.engine.rec.answerWith("getCompiledOutputPortSampleTime", [this](const vntest::RecordedCall& call) {
            const auto found = mSourceRates.find(call.arg<const VNBlock*>(0));
            return found == mSourceRates.end() ? Handle() : found->second;
        });
    }
    void TearDown() override
    {
        m->setCompilerData(nullptr);
        m->destroyCompiledInformation();
    }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }

    // Input port `port` triggers a new group with the specified rate (kind 4, or the kind given).
    int group(int port, double period, double offset = 0.0, int kind = SampleTime::PERIODIC)
    {
        Group g(port);
        g.mPreCompPeriod = period;
        g.mPreCompOffset = offset;
        g.mPreCompRateType = static_cast<std::uint8_t>(kind);
        m->mFcnCallPortGroups.push_back(g);
        m->mNumFcnCallPortGroups = static_cast<int>(m->mFcnCallPortGroups.size());
        const int index = m->mNumFcnCallPortGroups - 1;
        m->mInputPortGroupIdx[static_cast<std::size_t>(port)] = {index};
        return index;
    }
    // A new source block driving the port at the compiled rate.
    VNBlock& source(int port, const Handle& rate)
    {
        std::u16string name = u"S";
        name += static_cast<char16_t>(u'0' + mSourceRates.size());
        VNBlock& s = b.block(CONSTANT_BLOCK, name, 0, 1);
        mSourceRates[&s] = rate;
        mCompilerData->addActSrc(port, VneActSrc(&s, 0, 0, 1, 0, 1));
        return s;
    }
    std::string check()
    {
        return raised([&] { m->checkExpFcnMdlSpecifiedPeriodicSampleTime(); }).id;
    }

    vntest::ScopedEngineContexts ctx;
    ModelRefBlock* m = nullptr;
    std::unique_ptr<VneCompilerData> mCompilerData;
    std::map<const VNBlock*, Handle> mSourceRates;
};

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, SourcesAgainstASpecifiedRateOfHalfASecond)
{
    struct Case {
        const char* what;
        double period;
        double offset;
        Handle rate;
        std::string expected;
        bool checker;
    };
    const std::vector<Case> cases = {
        {"same rate", 0.5, 0.0, periodic(0.5), "", false},
        {"four times faster", 0.5, 0.0, periodic(0.125), "", true},
        {"no whole factor", 0.5, 0.0, periodic(0.2), "Vantric:FcnCall:ExpFcnMdlCompAndSpecifiedSampleTimeMismatch", false},
        {"asynchronous", 0.5, 0.0, async(), "Vantric:FcnCall:ExpFcnMdlCompAndSpecifiedSampleTimeMismatch2", false},
        {"constant", 0.5, 0.0, constant(), "", false},
        {"same offset", 0.5, 0.25, periodic(0.5, 0.25), "", false},
        {"offset not specified", 0.5, 0.0, periodic(0.5, 0.25),
         "Vantric:FcnCall:ExpFcnMdlCompAndSpecifiedSampleTimeMismatch", false},
        {"wrapped faster", 0.5, 0.0, st::WrapperSampleTime::create(periodic(0.125)), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->mFcnCallPortGroups.clear();
        mCompilerData = std::make_unique<VneCompilerData>(m, 3, 0);
        m->setCompilerData(mCompilerData.get());
        group(0, c.period, c.offset);
        source(0, c.rate);
        EXPECT_EQ(check(), c.expected);
        EXPECT_EQ(m->getSampleHitChecker() != nullptr, c.checker);
    }
}

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, AFasterSourceUnderFixedStepGivesTheGroupsEntryInSteps)
{
    group(0, 0.5);
    source(0, periodic(0.125));
    EXPECT_EQ(check(), "");
    const auto* checker = dynamic_cast<const FixedStepExpFcnMdlSampleHitChecker*>(m->getSampleHitChecker());
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->getPeriodMultiple(0, 0), 4.0);
    EXPECT_EQ(checker->getOffsetMultiple(0, 0), 0.0);
    EXPECT_EQ(checker->getStartCount(0, 0), 0.0);

    // The next check starts afresh: a source at the specified rate leaves no checker behind.
    mSourceRates.begin()->second = periodic(0.5);
    EXPECT_EQ(check(), "");
    EXPECT_EQ(m->getSampleHitChecker(), nullptr);
}

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, SchedulingChecksWantTheSpecifiedRateExactly)
{
    BDConfigSetInfo::getDebugComponent(b.diagram()).enableSchedulingChecksExportFunctionModel = true;
    group(0, 0.5);
    VNBlock& s = source(0, periodic(0.125));
    EXPECT_EQ(check(), "Vantric:FcnCall:ExpFcnMdlCompAndSpecifiedSampleTimeNotEqual");
    mSourceRates[&s] = periodic(0.5);
    EXPECT_EQ(check(), "");
    EXPECT_EQ(m->getSampleHitChecker(), nullptr);
}

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, AnInheritedSpecifiedRateIsNotChecked)
{
    group(0, -1.0, 0.0, SampleTime::INHERITED);
    source(0, periodic(0.2));
    EXPECT_EQ(check(), "");
    EXPECT_EQ(m->getSampleHitChecker(), nullptr);
}

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, VariableStepGivesEachGroupItsOwnSizedRow)
{
    compiled().setCompSolverIsVariableStep(true);
    ctx.engine.rec.answer("getTIDForSampleTime", 3);
    group(0, 0.5);
    group(1, 1.0, 0.5);
    source(0, periodic(0.5));
    source(0, periodic(0.125));
    source(1, periodic(0.25));
    EXPECT_EQ(check(), "");
    const auto* checker = dynamic_cast<const VariableStepExpFcnMdlSampleHitChecker*>(m->getSampleHitChecker());
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->getRowSize(0), 2);
    EXPECT_EQ(checker->getRowSize(1), 1);
    // The source at the specified rate keeps a zero entry.
    EXPECT_EQ(checker->getPeriodMultiple(0, 0), 0.0);
    EXPECT_EQ(checker->getPeriodMultiple(0, 1), 4.0);
    EXPECT_EQ(checker->getOffsetMultiple(0, 1), 0.0);
    EXPECT_EQ(checker->getTaskId(0, 1), 3);
    EXPECT_EQ(checker->getPeriodMultiple(1, 0), 4.0);
    EXPECT_EQ(checker->getOffsetMultiple(1, 0), 2.0);
}

TEST(ExpFcnMdlSampleHitCheckerTest, FixedStepCheckerCountsInFundamentalSteps)
{
    vntest::ScopedEngineContexts ctx;
    std::unique_ptr<ExpFcnMdlSampleHitChecker> checker = ExpFcnMdlSampleHitChecker::create(true, 2);
    ASSERT_NE(dynamic_cast<FixedStepExpFcnMdlSampleHitChecker*>(checker.get()), nullptr);
    checker->setPeriodMultiple(1, 7, 3.0);
    checker->setOffsetMultiple(1, 7, 1.0);
    // The column is ignored; task ids and rows are not kept.
    EXPECT_EQ(checker->getPeriodMultiple(1, 0), 3.0);
    EXPECT_EQ(checker->getOffsetMultiple(1, 2), 1.0);
    checker->setTaskId(5, 1, 0);
    EXPECT_EQ(checker->getTaskId(1, 0), 0);
    EXPECT_EQ(checker->getPeriodMultiple(0, 0), 0.0);
    EXPECT_EQ(checker->getPeriodMultiple(9, 0), 0.0);
    ctx.engine.rec.answer("getRunTimeTaskCount", std::int64_t{6});
    EXPECT_EQ(checker->getCurrentCount(nullptr, 1, 0), 6.0);
    EXPECT_EQ(ctx.engine.rec.last("getRunTimeTaskCount")->arg<int>(1), 0);
}

TEST(ExpFcnMdlSampleHitCheckerTest, VariableStepStartCountsFollowEachTasksPeriod)
{
    vntest::ScopedEngineContexts ctx;
    std::unique_ptr<ExpFcnMdlSampleHitChecker> checker = ExpFcnMdlSampleHitChecker::create(false, 2);
    auto* variable = dynamic_cast<VariableStepExpFcnMdlSampleHitChecker*>(checker.get());
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->getRowSize(0), 0);
    checker->resizeRow(0, 3);
    checker->resizeRow(1, 1);
    EXPECT_EQ(variable->getRowSize(0), 3);
    checker->setPeriodMultiple(0, 1, 4.0);
    checker->setTaskId(1, 0, 1);
    checker->setPeriodMultiple(1, 0, 2.0);
    checker->setTaskId(2, 1, 0);
    ctx.engine.rec.answerWith("getSampleTimeOfTask", [](const vntest::RecordedCall& call) {
        return call.arg<int>(1) == 1 ? periodic(0.25) : periodic(0.5);
    });
    // Task 2 has a hit at the start; task 1 does not, so its first hit is one count later.
    ctx.engine.rec.answerWith("isRunTimeStartHit", [](const vntest::RecordedCall& call) { return call.arg<int>(1) == 2; });
    checker->setStartTime(nullptr, 1.0);
    EXPECT_EQ(checker->getStartCount(0, 1), 5.0);
    EXPECT_EQ(checker->getStartCount(1, 0), 2.0);
    // Entries without a period multiple are left alone.
    EXPECT_EQ(checker->getStartCount(0, 0), 0.0);
    EXPECT_EQ(ctx.engine.rec.count("getSampleTimeOfTask"), 2U);
    checker->resizeRow(0, 1);
    EXPECT_EQ(variable->getRowSize(0), 1);
    EXPECT_EQ(checker->getPeriodMultiple(0, 1), 0.0);
}

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, SampleHitsOfAFixedStepCheckerWithPeriodThreeAndOffsetOne)
{
    group(0, 0.375, 0.125);
    EXPECT_TRUE(m->expFcnMdlHasSpecifiedSampleHit(0, 0)); // no checker
    std::unique_ptr<ExpFcnMdlSampleHitChecker> checker = ExpFcnMdlSampleHitChecker::create(true, 1);
    checker->setPeriodMultiple(0, 0, 3.0);
    checker->setOffsetMultiple(0, 0, 1.0);
    m->setSampleHitChecker(std::move(checker));
    std::int64_t count = 0;
    ctx.engine.rec.answerWith("getRunTimeTaskCount", [&](const vntest::RecordedCall&) { return count; });
    const std::map<std::int64_t, bool> expected = {{0, false}, {1, true},  {2, false}, {3, false},
                                                   {4, true},  {5, false}, {6, false}, {7, true}};
    for (const auto& [c, hit] : expected) {
        count = c;
        EXPECT_EQ(m->expFcnMdlHasSpecifiedSampleHit(0, 0), hit) << "count " << c;
    }
    // A port of no group has no entry: every call is a hit.
    count = 2;
    EXPECT_TRUE(m->expFcnMdlHasSpecifiedSampleHit(1, 0));
    EXPECT_TRUE(m->expFcnMdlHasSpecifiedSampleHit(7, 0));
}

TEST_F(ExpFcnMdlPeriodicSampleTimeTest, TheStartTimeMovesTheFixedStepCountUnlessItIsZero)
{
    group(0, 0.375);
    std::unique_ptr<ExpFcnMdlSampleHitChecker> checker = ExpFcnMdlSampleHitChecker::create(true, 1);
    checker->setPeriodMultiple(0, 0, 3.0);
    m->setSampleHitChecker(std::move(checker));
    m->setTStartToCompTsMultiple(&b.diagram(), 0.0);
    EXPECT_EQ(m->getSampleHitChecker()->getStartCount(0, 0), 0.0);
    m->setTStartToCompTsMultiple(&b.diagram(), 0.25);
    EXPECT_EQ(m->getSampleHitChecker()->getStartCount(0, 0), 2.0);
    // Count 1 after a start two steps in is step 3 of the run: a hit.
    ctx.engine.rec.answer("getRunTimeTaskCount", std::int64_t{1});
    EXPECT_TRUE(m->expFcnMdlHasSpecifiedSampleHit(0, 0));
    ctx.engine.rec.answer("getRunTimeTaskCount", std::int64_t{2});
    EXPECT_FALSE(m->expFcnMdlHasSpecifiedSampleHit(0, 0));
}

} // namespace
