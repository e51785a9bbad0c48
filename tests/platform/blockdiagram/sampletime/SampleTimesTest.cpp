#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <limits>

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
    EXPECT_EQ(SampleTime::create(-1.0, 0.0).get(), first.get());
}

TEST(SampleTimes, RegisterBlockRateStoresASharedCopyInTheSamplingRecord)
{
    BareBlock block;
    const auto rate = VNBlock::createRate(0.1, 0.0);
    const long before = rate.use_count();
    block.registerBlockRate(rate);
    EXPECT_EQ(BlockSamplingInfo::getBlockRate(&block, 0).get(), rate.get());
    EXPECT_EQ(rate.use_count(), before + 1);
    EXPECT_EQ(block.getSamplingInfo()->numBlockRateRegistrations(), 1);
    // An empty handle registers nothing.
    EXPECT_FALSE(block.setCompBlockRate({}));
    EXPECT_EQ(block.getSamplingInfo()->numBlockRateRegistrations(), 1);
}

TEST(SampleTimes, InitSampleTimesRegistersTheRequestedOrTheInheritedRate)
{
    BareBlock inherited;
    inherited.initSampleTimes();
    EXPECT_EQ(BlockSamplingInfo::getBlockRate(&inherited, 0).get(), InheritedSampleTime::getInstance().get());

    BareBlock periodic;
    periodic.setPreCompBlockRateSpec(0.5, 0.25);
    periodic.initSampleTimes();
    const auto rate = BlockSamplingInfo::getBlockRate(&periodic, 0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getKind(), SampleTime::PERIODIC);
    EXPECT_EQ(rate->getOffset(), 0.25);

    EXPECT_EQ(VNBlock::createRate(std::numeric_limits<double>::infinity(), 0.0)->getKind(), SampleTime::CONSTANT);
    EXPECT_EQ(VNBlock::createRate(0.0, 0.0)->getKind(), SampleTime::CONTINUOUS);
}
