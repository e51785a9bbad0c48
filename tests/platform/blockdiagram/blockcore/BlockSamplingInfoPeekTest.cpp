#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>

using vnexec::execspec::sampletime::SampleTime;

// The look-ups that take no share see exactly what the copying ones answer, and take no share.
TEST(BlockSamplingInfo, PeekingAtARateSeesTheRegisteredHandleItself)
{
    vntest::DiagramBuilder b;
    VNBlock& block = b.block(CONSTANT_BLOCK, u"A", 2, 2);
    const auto async = std::make_shared<SampleTime>(SampleTime::ASYNC, 1.0, 0.0);
    const auto periodic = std::make_shared<SampleTime>(SampleTime::PERIODIC, 0.5, 0.0);
    ASSERT_TRUE(BlockSamplingInfo::setInputPortRate(&block, 1, async));
    ASSERT_TRUE(BlockSamplingInfo::setOutputPortRate(&block, 0, periodic));
    ASSERT_TRUE(BlockSamplingInfo::setBlockRate(nullptr, &block, periodic, false));
    const long shares = async.use_count();

    const BlockSamplingInfo::SampleTimeHandle& in = BlockSamplingInfo::peekInputPortRate(&block, 1);
    EXPECT_EQ(in, BlockSamplingInfo::getInputPortRate(&block, 1));
    EXPECT_EQ(in.get(), async.get());
    EXPECT_EQ(async.use_count(), shares);
    EXPECT_EQ(BlockSamplingInfo::peekOutputPortRate(&block, 0).get(), periodic.get());
    EXPECT_EQ(BlockSamplingInfo::peekBlockRate(&block).get(), periodic.get());

    // A port without a rate, a port of the other side and no block at all give an empty handle.
    EXPECT_EQ(BlockSamplingInfo::peekInputPortRate(&block, 0), nullptr);
    EXPECT_EQ(BlockSamplingInfo::peekOutputPortRate(&block, 1), nullptr);
    EXPECT_EQ(BlockSamplingInfo::peekInputPortRate(nullptr, 1), nullptr);
    EXPECT_EQ(BlockSamplingInfo::peekOutputPortRate(nullptr, 0), nullptr);
    EXPECT_EQ(BlockSamplingInfo::peekBlockRate(nullptr), nullptr);
}

// Whether a block has any port rate: a rate on either side counts, the block's own rate does not.
TEST(BlockSamplingInfo, APortRateOnEitherSideCountsAsPortRates)
{
    vntest::DiagramBuilder b;
    VNBlock& in = b.block(CONSTANT_BLOCK, u"A", 2, 2);
    VNBlock& out = b.block(CONSTANT_BLOCK, u"B", 2, 2);
    const auto periodic = std::make_shared<SampleTime>(SampleTime::PERIODIC, 0.5, 0.0);
    ASSERT_TRUE(BlockSamplingInfo::setBlockRate(nullptr, &in, periodic, false));
    EXPECT_FALSE(BlockSamplingInfo::hasPortRates(&in));
    EXPECT_FALSE(BlockSamplingInfo::hasPortRates(nullptr));

    ASSERT_TRUE(BlockSamplingInfo::setInputPortRate(&in, 1, periodic));
    ASSERT_TRUE(BlockSamplingInfo::setOutputPortRate(&out, 0, periodic));
    EXPECT_TRUE(BlockSamplingInfo::hasPortRates(&in));
    EXPECT_TRUE(BlockSamplingInfo::hasPortRates(&out));
}
