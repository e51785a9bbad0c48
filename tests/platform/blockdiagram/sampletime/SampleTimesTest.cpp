/*
 * Checks how sample times are created, compared, printed and stored on a block. A period and an
 * offset decide the kind of a rate, and unions, wrappers, events and task-bound rates build on
 * that. Rates are shared through handles: the inherited and the generic asynchronous rate are
 * single objects, the others are compared by content. A block first keeps a requested rate record,
 * and initSampleTimes() turns it into a registered rate that is read back through
 * BlockSamplingInfo.
 */
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

using vnexec::execspec::sampletime::InheritedSampleTime;
using vnexec::execspec::sampletime::SampleTime;

using vntest::BareBlock;

TEST(SampleTimes, TheInheritedSampleTimeIsOneObject)
{
    const auto first = InheritedSampleTime::getInstance();
    const auto second = InheritedSampleTime::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->getKind(), SampleTime::INHERITED);
    EXPECT_EQ(first->getPeriod(), -1.0);
    // The pair -1 and 0 does not make a new object but returns the shared one, so the pointers are
    // equal.
    EXPECT_EQ(SampleTime::create(-1.0, 0.0).get(), first.get());
}

TEST(SampleTimes, RegisterBlockRateStoresASharedCopyInTheSamplingRecord)
{
    BareBlock block;
    const auto rate = VNBlock::createRate(0.1, 0.0);
    // Only the difference matters. The count is read before registering, so the check holds no
    // matter how many handles exist already.
    const long before = rate.use_count();
    block.registerBlockRate(rate);
    // The record holds a handle to the same rate object rather than a duplicate of the rate, which
    // is why the use count rises by exactly one.
    EXPECT_EQ(BlockSamplingInfo::getBlockRate(&block, 0).get(), rate.get());
    EXPECT_EQ(rate.use_count(), before + 1);
    EXPECT_EQ(block.getSamplingInfo()->numBlockRateRegistrations(), 1);
    // An empty handle registers nothing.
    EXPECT_FALSE(block.setCompBlockRate({}));
    // The refused empty handle must not count as a registration, so the number stays at 1.
    EXPECT_EQ(block.getSamplingInfo()->numBlockRateRegistrations(), 1);
}

TEST(SampleTimes, InitSampleTimesRegistersTheRequestedOrTheInheritedRate)
{
    BareBlock inherited;
    inherited.initSampleTimes();
    // With no rate requested, the block's record stands at inherited, and that is what gets
    // registered.
    EXPECT_EQ(BlockSamplingInfo::getBlockRate(&inherited, 0).get(), InheritedSampleTime::getInstance().get());

    BareBlock periodic;
    // The request has to come before initSampleTimes(), which reads the record when it registers
    // the rate.
    periodic.setPreCompBlockRateSpec(0.5, 0.25);
    periodic.initSampleTimes();
    const auto rate = BlockSamplingInfo::getBlockRate(&periodic, 0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getKind(), SampleTime::PERIODIC);
    EXPECT_EQ(rate->getOffset(), 0.25);

    // An infinite period means constant and a zero period continuous; neither kind has to be named
    // by the caller.
    EXPECT_EQ(VNBlock::createRate(std::numeric_limits<double>::infinity(), 0.0)->getKind(), SampleTime::CONSTANT);
    EXPECT_EQ(VNBlock::createRate(0.0, 0.0)->getKind(), SampleTime::CONTINUOUS);
}

namespace {

namespace rate = vnexec::execspec::rate;
using vnexec::execspec::sampletime::GenericAsyncSampleTime;
using vnexec::execspec::sampletime::ModelWideEventSampleTime;
using vnexec::execspec::sampletime::UnionSampleTime;
using vnexec::execspec::sampletime::WrapperSampleTime;
using Handle = VNBlock::SampleTimeHandle;

constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

// The offset can change the kind: period 0 is continuous with offset 0 but fixed in minor step
// with offset 1. A zero offset is left out of the text, so 0.1 with 0 prints "0.1", while 0.2 with
// 0.05 prints "[0.2, 0.05]".
TEST(SampleTimes, APeriodAndOffsetGiveTheirKindAndText)
{
    struct Case {
        double period;
        double offset;
        std::uint8_t kind;
        const char* text;
    };
    const Case cases[] = {
        {-1.0, 0.0, SampleTime::INHERITED, "-1"},     {0.0, 0.0, SampleTime::CONTINUOUS, "0"},
        {0.0, 1.0, SampleTime::FIXED_IN_MINOR_STEP, "[0, 1]"}, {inf, 0.0, SampleTime::CONSTANT, "inf"},
        {inf, inf, SampleTime::CONSTANT, "[inf, inf]"}, {0.1, 0.0, SampleTime::PERIODIC, "0.1"},
        {0.2, 0.05, SampleTime::PERIODIC, "[0.2, 0.05]"},
    };
    // The free functions, the rate record and the sample time object must agree on kind and text
    // for the same two numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rate::getRateType(c.period, c.offset), c.kind);
        EXPECT_EQ(rate::RateSpec(c.period, c.offset).rateType, c.kind);
        EXPECT_EQ(rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(c.period, c.offset), c.text);
        const Handle st = SampleTime::create(c.period, c.offset);
        EXPECT_EQ(st->getKind(), c.kind);
        EXPECT_EQ(st->toString(), c.text);
        EXPECT_EQ(st->compare(*SampleTime::create(c.period, c.offset)), 0);
    }
}

TEST(SampleTimes, GenericAsynchronousUnionWrapperAndEventRates)
{
    const Handle async = GenericAsyncSampleTime::getInstance();
    EXPECT_EQ(async.get(), GenericAsyncSampleTime::getInstance().get());
    EXPECT_EQ(async->getKind(), SampleTime::GENERIC_ASYNC);
    EXPECT_EQ(async->toString(), "async");

    const Handle fast = SampleTime::create(0.1, 0.0);
    const Handle constant = SampleTime::create(inf, 0.0);
    const Handle both = UnionSampleTime::create({fast, nullptr, constant}); // empty handles are left out
    EXPECT_EQ(both->getKind(), SampleTime::UNION);
    // Members keep the order in which they were given, and the null between them has left no gap.
    EXPECT_EQ(both->getMembers(), (SampleTime::Members{fast, constant}));
    // The union reports the period 0.1, that of its periodic member, not the infinite one of the
    // constant member.
    EXPECT_EQ(both->getPeriod(), 0.1);
    EXPECT_EQ(both->toString(), "{0.1, inf}");
    // A union may also carry the kind for multiple initiators, even with a single member. A kind
    // that is no union, such as PERIODIC, is refused with an exception.
    EXPECT_EQ(UnionSampleTime::create({fast}, SampleTime::MULTIPLE_INITIATORS)->getKind(),
              SampleTime::MULTIPLE_INITIATORS);
    EXPECT_THROW(UnionSampleTime::create({fast}, SampleTime::PERIODIC), std::invalid_argument);

    const Handle wrapped = WrapperSampleTime::create(fast);
    EXPECT_EQ(wrapped->getKind(), SampleTime::WRAPPER);
    EXPECT_EQ(static_cast<const WrapperSampleTime&>(*wrapped).getWrapped(), fast);
    // A wrapper prints like the rate inside it, so its text does not tell the two apart; its kind
    // does.
    EXPECT_EQ(wrapped->toString(), "0.1");
    EXPECT_THROW(WrapperSampleTime::create(nullptr), std::invalid_argument);

    // An event rate is made of a type number and a name, and its text is the name alone.
    const Handle reset = VNBlock::createModelWideEventRate(9, u"Reset");
    EXPECT_EQ(reset->getKind(), SampleTime::MODEL_WIDE_EVENT);
    EXPECT_EQ(static_cast<const ModelWideEventSampleTime&>(*reset).getEventType(), 9);
    EXPECT_EQ(reset->toString(), "Reset");

    // Equal by content, and a total order otherwise.
    const std::pair<Handle, Handle> equal[] = {
        {both, UnionSampleTime::create({SampleTime::create(0.1, 0.0), SampleTime::create(inf, 0.0)})},
        {wrapped, WrapperSampleTime::create(SampleTime::create(0.1, 0.0))},
        {reset, VNBlock::createModelWideEventRate(9, u"Reset")},
    };
    // Each partner was built separately, so equality cannot come from comparing addresses.
    for (const auto& [a, b] : equal) {
        EXPECT_EQ(a->compare(*b), 0) << a->toString();
    }
    // The pairs vary one trait at a time where they can: period, offset, member count, a single
    // member, event name, event type. The wrapper also differs from the very rate it wraps,
    // although both print "0.1".
    const std::pair<Handle, Handle> different[] = {
        {fast, SampleTime::create(0.2, 0.0)},
        {fast, SampleTime::create(0.1, 0.05)},
        {fast, SampleTime::create(0.0, 0.0)},
        {both, UnionSampleTime::create({fast})},
        {both, UnionSampleTime::create({fast, SampleTime::create(0.5, 0.0)})},
        {reset, VNBlock::createModelWideEventRate(9, u"Reset2")},
        {reset, VNBlock::createModelWideEventRate(10, u"Reset")},
        {wrapped, fast},
        {async, SampleTime::create(-1.0, -1.0)},
    };
    for (const auto& [a, b] : different) {
        const int ab = a->compare(*b);
        EXPECT_NE(ab, 0) << a->toString() << " vs " << b->toString();
        // Swapping the sides must flip the sign. Without that, sorting or an ordered container
        // keyed on compare() would break.
        EXPECT_EQ(b->compare(*a) > 0, ab < 0) << a->toString() << " vs " << b->toString();
    }
}

TEST(SampleTimes, RateSpecsAndRatesBoundToExplicitTasks)
{
    // A default record means inherited, so a block that sets nothing inherits its rate.
    EXPECT_EQ(rate::RateSpec().rateType, SampleTime::INHERITED);
    EXPECT_EQ(rate::RateSpec(0.1, 0.0, 4), rate::RateSpec(0.1, 0.0, 3)); // the rate type is not compared
    EXPECT_FALSE(rate::RateSpec(0.1, 0.0) == rate::RateSpec(0.1, 0.05));

    const Handle fast = VNBlock::createRate(rate::RateSpec(0.1, 0.0), u"Fast");
    const Handle slow = VNBlock::createRate(rate::RateSpec(1.0, 0.0), u"Slow");
    const Handle unbound = VNBlock::createRate(rate::RateSpec(1.0, 0.0), u"");
    EXPECT_EQ(fast->getTaskName(), u"Fast");
    EXPECT_FALSE(unbound->isBoundToExplicitTask());
    // Both have period 1.0 and offset 0, so the task alone makes them differ: the binding is part
    // of a rate's identity.
    EXPECT_NE(slow->compare(*unbound), 0);
    // A default record leads to the one shared inherited object, not to a new rate.
    EXPECT_EQ(VNBlock::createRate(rate::RateSpec(), u"").get(), InheritedSampleTime::getInstance().get());

    // The answer is yes only for a union with at least one member whose members are all bound. One
    // unbound member, an empty union, a bound rate that is no union and null all give no.
    EXPECT_TRUE(
        UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(UnionSampleTime::create({fast, slow})));
    EXPECT_FALSE(
        UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(UnionSampleTime::create({fast, unbound})));
    EXPECT_FALSE(UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(UnionSampleTime::create({})));
    EXPECT_FALSE(UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(fast));
    EXPECT_FALSE(UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(nullptr));

    // A block's pre-compile rate record keeps its rate type; the base registers its rate.
    BareBlock block;
    EXPECT_EQ(block.getPreCompBlockRateSpec().rateType, SampleTime::INHERITED);
    // The third argument states the rate type outright, and the record has to keep it.
    block.setPreCompBlockRateSpec(inf, inf, SampleTime::CONSTANT);
    EXPECT_EQ(block.getPreCompBlockRateSpec().rateType, SampleTime::CONSTANT);
    block.initSampleTimes();
    EXPECT_EQ(BlockSamplingInfo::getBlockRate(&block, 0)->getKind(), SampleTime::CONSTANT);
    // Without a third argument the type is worked out from the numbers again: 0.5 and 0.25 give
    // PERIODIC, and the CONSTANT set before must not linger.
    block.setPreCompBlockRateSpec(0.5, 0.25);
    EXPECT_EQ(block.getPreCompBlockRateSpec().rateType, SampleTime::PERIODIC);
}
