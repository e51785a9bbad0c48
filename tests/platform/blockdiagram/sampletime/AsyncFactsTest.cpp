// The facts an asynchronous rate carries for the destinations that check them, the terminate-event
// question, whole multiples of periods and a block's indexed rates.

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelutil/SecondIsMultipleOfFirst.hpp"
#include "platform/blockdiagram/sampletime/AsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

namespace st = vnexec::execspec::sampletime;
using st::SampleTime;
using st::legacy::AsyncSampleTime;
using Facts = AsyncSampleTime::Facts;

TEST(AsyncSampleTime, CarriesItsFactsAndComparesByThemAfterThePlainValues)
{
    // The facts in braces are, in order, whether a priority is assigned, the priority, the time
    // source and the custom flag. The four values differ, so a mix-up would show in the getters
    // below.
    const auto a = AsyncSampleTime::create(-1.0, 1.0, {true, 5, 1, 2});
    EXPECT_EQ(a->getKind(), SampleTime::ASYNC);
    // The handle points to the base type, and the facts are read through the derived one.
    const auto* async = dynamic_cast<const AsyncSampleTime*>(a.get());
    ASSERT_NE(async, nullptr);
    EXPECT_TRUE(async->priorityIsAssigned());
    EXPECT_EQ(async->getPriority(), 5);
    EXPECT_EQ(async->getTimeSource(), 1);
    EXPECT_EQ(async->getCustomFlag(), 2);
    EXPECT_TRUE(st::legacy::ContainsOnlySpecificAsync(a, false));

    EXPECT_EQ(a->compare(*AsyncSampleTime::create(-1.0, 1.0, {true, 5, 1, 2})), 0);
    // Each unequal pair differs in a single value: here priority 6 against 5, on the next line the
    // second plain number, 2.0 against 1.0.
    EXPECT_NE(a->compare(*AsyncSampleTime::create(-1.0, 1.0, {true, 6, 1, 2})), 0);
    EXPECT_NE(a->compare(*AsyncSampleTime::create(-1.0, 2.0, {true, 5, 1, 2})), 0);
    // A plain kind-9 rate has no facts: equal to one whose facts are all clear.
    const SampleTime plain(SampleTime::ASYNC, -1.0, 1.0);
    EXPECT_EQ(AsyncSampleTime::create(-1.0, 1.0, {})->compare(plain), 0);
    EXPECT_NE(a->compare(plain), 0);
}

TEST(AsyncSampleTime, FactsAreReadThroughWrappersAndAreClearForOtherRates)
{
    const auto a = AsyncSampleTime::create(-1.0, 1.0, {true, 3, 0, 1});
    // The wrapper has no facts of its own; the call looks through it to the wrapped rate.
    const Facts wrapped = st::legacy::GetAsyncFacts(st::WrapperSampleTime::create(a));
    EXPECT_TRUE(wrapped.priorityAssigned);
    EXPECT_EQ(wrapped.priority, 3);
    EXPECT_EQ(wrapped.customFlag, 1);
    // A periodic rate, the inherited rate and an empty handle all give cleared facts, so a caller
    // may ask without checking the kind or for null first.
    for (const auto& other : {SampleTime::create(0.1, 0.0), st::InheritedSampleTime::getInstance(),
                              vnexec::execspec::util::Handle<const SampleTime>()}) {
        const Facts f = st::legacy::GetAsyncFacts(other);
        EXPECT_FALSE(f.priorityAssigned);
        EXPECT_EQ(f.priority, 0);
        EXPECT_EQ(f.timeSource, 0);
        EXPECT_EQ(f.customFlag, 0);
    }
}

TEST(RateUtil, OnlyTheTerminateEventIsThePowerDownEvent)
{
    // Event type 8 is the one that answers yes. The other event types tried here, a periodic rate
    // and an empty handle all answer no.
    EXPECT_TRUE(vnRateUtil::isPowerDownEvent(st::ModelWideEventSampleTime::create(8, u"Term")));
    for (int type : {7, 9, 10, 11}) {
        EXPECT_FALSE(vnRateUtil::isPowerDownEvent(st::ModelWideEventSampleTime::create(type, u"E"))) << type;
    }
    EXPECT_FALSE(vnRateUtil::isPowerDownEvent(SampleTime::create(0.1, 0.0)));
    EXPECT_FALSE(vnRateUtil::isPowerDownEvent({}));
}

// The order of the arguments matters: 0.5 is a multiple of 0.125, but 0.1 is not one of 0.5. Zero,
// a negative first value and infinity on either side are refused, so a zero second value does not
// pass as the multiple 0.
TEST(SecondIsMultipleOfFirst, WholeMultiplesWithinTheLibrarysTolerance)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double first;
        double second;
        bool expected;
        double multiple;
    };
    // The pair 0.1 and 0.3 needs the tolerance: in doubles 0.3 / 0.1 comes out just below 3, yet
    // the reported multiple must be exactly 3.0.
    const std::vector<Case> cases = {
        {0.125, 0.5, true, 4.0}, {0.5, 0.5, true, 1.0},  {0.1, 0.5, true, 5.0},  {0.1, 0.3, true, 3.0},
        {0.2, 0.5, false, 0.0},  {0.5, 0.1, false, 0.0}, {0.5, 0.0, false, 0.0}, {0.0, 0.5, false, 0.0},
        {-0.1, 0.5, false, 0.0}, {inf, 0.5, false, 0.0}, {0.1, inf, false, 0.0},
    };
    for (const Case& c : cases) {
        // The marker value must still be there after a refusal: the output is written only when
        // the answer is true.
        double multiple = -7.0;
        EXPECT_EQ(vnu::secondIsMultipleOfFirst(c.first, c.second, multiple), c.expected) << c.first << " " << c.second;
        EXPECT_EQ(multiple, c.expected ? c.multiple : -7.0) << c.first << " " << c.second;
    }
}

TEST(BlockSamplingInfo, IndexedRatesAreKeptByIndexBesidesThePortRates)
{
    vntest::DiagramBuilder b;
    VNBlock& block = b.block(CONSTANT_BLOCK, u"A", 1, 1);
    const auto rate = SampleTime::create(0.5, 0.0);
    EXPECT_EQ(BlockSamplingInfo::getNumIndexedRates(&block), 0);
    block.registerIndexedRate(2, rate);
    // The count is the highest registered index plus one, not the number of rates: index 2 alone
    // gives 3, with 0 and 1 empty. A loop over the count must therefore expect null handles.
    EXPECT_EQ(BlockSamplingInfo::getNumIndexedRates(&block), 3);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(&block, 2), rate);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(&block, 0), nullptr) << "never registered";
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(&block, 3), nullptr);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(&block, -1), nullptr);
    // A negative index or an empty handle is refused with false.
    EXPECT_FALSE(BlockSamplingInfo::setIndexedRate(&block, -1, rate));
    EXPECT_FALSE(BlockSamplingInfo::setIndexedRate(&block, 0, {}));
    // Indexed rates and port rates are stored apart, so registering one leaves the other unset.
    EXPECT_EQ(BlockSamplingInfo::getInputPortRate(&block, 0), nullptr) << "not a port rate";
    EXPECT_EQ(BlockSamplingInfo::getNumIndexedRates(nullptr), 0);
    // Allocating the compiled data drops the indexed rates, so they have to be registered after
    // this call, not before it.
    block.AllocateCompiledData();
    EXPECT_EQ(BlockSamplingInfo::getNumIndexedRates(&block), 0) << "gone with the compiled data";
}

} // namespace
