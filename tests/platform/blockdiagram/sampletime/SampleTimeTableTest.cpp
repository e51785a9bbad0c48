/*
 * Adds rates to a table that gives each distinct rate one index, in the order in which they first
 * came. A repeated rate is found by its content and returns the index it already has, so callers
 * can compare rates by index. The steps build on each other: each expected index depends on what
 * was added before.
 */
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTimeTable.hpp"

#include <gtest/gtest.h>

using vnexec::execspec::sampletime::GenericAsyncSampleTime;
using vnexec::execspec::sampletime::SampleTime;
using vnexec::execspec::sampletime::legacy::SampleTimeTable;

TEST(SampleTimeTable, EqualRatesShareOneEntryInTheOrderFirstAdded)
{
    SampleTimeTable table;
    EXPECT_EQ(table.addTsToTable(SampleTime::create(0.5, 0.0)), 0);
    EXPECT_EQ(table.addTsToTable(SampleTime::create(0.25, 0.0)), 1);
    // Another object of an equal rate, and the same object again.
    EXPECT_EQ(table.addTsToTable(SampleTime::create(0.5, 0.0)), 0);
    EXPECT_EQ(table.addTsToTable(table.at(1)), 1);
    // Same period, another offset: another rate.
    EXPECT_EQ(table.addTsToTable(SampleTime::create(0.5, 0.125)), 2);
    EXPECT_EQ(table.addTsToTable(GenericAsyncSampleTime::getInstance()), 3);
    EXPECT_EQ(table.addTsToTable(GenericAsyncSampleTime::getInstance()), 3);
    // An empty handle is no rate.
    EXPECT_EQ(table.addTsToTable({}), -1);
    // Seven rates and one empty handle went in, and four entries came out. ASSERT guards the at()
    // calls below, which need indices 0 to 3.
    ASSERT_EQ(table.size(), 4U);
    EXPECT_EQ(table.at(0)->toString(), "0.5");
    EXPECT_EQ(table.at(2)->toString(), "[0.5, 0.125]");
    EXPECT_EQ(table.at(3), GenericAsyncSampleTime::getInstance());
}
