// Which rates hold only specific asynchronous rates, which have a continuous part, and the active
// mark of a shared sample time; the sparse per-key cache.

#include "platform/blockdiagram/compileengine/SparseInfoCache.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace vnexec::execspec::sampletime;
using H = vnexec::execspec::util::Handle<const SampleTime>;

TEST(SpecificAsyncTest, OnlySpecificAsynchronousMembersCount)
{
    // Built with the kind given outright, because create() picks the kind from the numbers and
    // would make 1.0 with offset 0 a periodic rate.
    const H async = std::make_shared<SampleTime>(SampleTime::ASYNC, 1.0, 0.0);
    const H async2 = std::make_shared<SampleTime>(SampleTime::ASYNC, 2.0, 0.0);
    const H periodic = SampleTime::create(0.1, 0.0);
    const H generic = GenericAsyncSampleTime::getInstance();
    struct Case {
        const char* what;
        H rate;
        bool strict;
        bool withGeneric;
    };
    // The first flag is the answer when only specific asynchronous rates count, the second when
    // the generic one counts too; they differ only for the generic rate. In a union every member
    // has to qualify, so one periodic member spoils it, and a union without members does not pass.
    // A wrapper is judged by its content.
    const Case cases[] = {
        {"empty", nullptr, false, false},
        {"specific", async, true, true},
        {"generic", generic, false, true},
        {"periodic", periodic, false, false},
        {"several specific initiators", UnionSampleTime::create({async, async2}, SampleTime::MULTIPLE_INITIATORS), true, true},
        {"a periodic member", UnionSampleTime::create({async, periodic}), false, false},
        {"a union without members", UnionSampleTime::create({}), false, false},
        {"wrapped", std::make_shared<WrapperSampleTime>(async), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legacy::ContainsOnlySpecificAsync(c.rate, false), c.strict) << c.what;
        EXPECT_EQ(legacy::ContainsOnlySpecificAsync(c.rate, true), c.withGeneric) << c.what;
    }
}

TEST(SpecificAsyncTest, ContinuousRatesAndTheActiveMark)
{
    const H continuous = SampleTime::create(0.0, 0.0);
    EXPECT_TRUE(IsOrHasContinuous(continuous));
    // Unions are searched member by member; one continuous member among others is enough.
    EXPECT_TRUE(IsOrHasContinuous(UnionSampleTime::create({SampleTime::create(0.1, 0.0), continuous})));
    EXPECT_FALSE(IsOrHasContinuous(SampleTime::create(0.1, 0.0)));
    EXPECT_FALSE(IsOrHasContinuous(nullptr));

    const H shared = std::make_shared<SampleTime>(SampleTime::ASYNC, 1.0, 0.0);
    const H other = shared;
    EXPECT_FALSE(shared->getActiveMark());
    // The mark can be set through a handle to a const rate. Copying a handle copies no rate, so
    // every holder of the object sees the change.
    other->setActiveMark(true);
    EXPECT_TRUE(shared->getActiveMark()) << "one flag of the shared object";
    // Compares a marked rate with an unmarked one. If the mark counted, setting it would change
    // how a rate already in use compares.
    EXPECT_EQ(shared->compare(*std::make_shared<SampleTime>(SampleTime::ASYNC, 1.0, 0.0)), 0)
        << "the mark is no part of the rate";
}

TEST(SparseInfoCacheTest, NoEntryEverEqualsTheDefault)
{
    // The value given here is the default, and the cache stores only what differs from it.
    SparseInfoCache<int, std::vector<int>> cache(std::vector<int>{-1});
    // A key without an entry still gives a pointer that can be read, namely to the default.
    EXPECT_EQ(*cache.get(7), std::vector<int>{-1});
    cache.set(7, {-1});
    EXPECT_EQ(cache.size(), 0u);
    cache.set(7, {3});
    EXPECT_EQ(*cache.get(7), std::vector<int>{3});
    // The argument refers to the stored entry itself. Setting an entry to its own value must leave
    // it as it was, so it may not be dropped before it has been read.
    cache.set(7, *cache.get(7));
    EXPECT_EQ(*cache.get(7), std::vector<int>{3});
    cache.set(7, {4, 5});
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // between 4 and 5.
    EXPECT_EQ(*cache.get(7), (std::vector<int>{4, 5}));
    // Setting the default over an existing entry removes that entry, so the size counts only keys
    // that differ from the default.
    cache.set(7, {-1});
    EXPECT_FALSE(cache.hasEntry(7));
    // Compares addresses: a missing key returns the default object itself, not a copy.
    EXPECT_EQ(cache.get(7), &cache.getDefault());
}

} // namespace
