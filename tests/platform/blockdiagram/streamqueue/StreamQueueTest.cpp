// The stand-in repository of the streaming library: what a queue keeps, the bound result read when
// the stream ends, and handles it no longer knows.

#include "platform/blockdiagram/streamqueue/StreamQueue.hpp"

#include <gtest/gtest.h>

namespace {

class StreamQueueTest : public ::testing::Test {
protected:
    StreamQueueTest() { sgv::Repository::instance().clear(); }
    ~StreamQueueTest() override { sgv::Repository::instance().clear(); }
};

TEST_F(StreamQueueTest, AQueueKeepsItsSettingsSamplesAndTheResultAtItsEnd)
{
    const char16_t* elements[] = {u"top/Ref", u"m/A"};
    const char16_t* subPaths[] = {u"", u""};
    sgvBlockPathRecord path;
    path.elements = elements;
    path.subPath = u"";
    path.subPaths = subPaths;
    path.numElements = 2;
    path.blockName = u"A";
    path.id = 42;
    const int dim = 1;
    const sgvDimsRecord dims{1, &dim};
    sgvQueue* q = sgvAsyncRepoCreateAsyncioQueue(3, &path, 0, 0, 0, &dims, 0, 1, nullptr);
    ASSERT_NE(q, nullptr);
    sgvAsyncRepoSetSignalDomainType(q, "vnt_verify");
    sgvAsyncRepoAddIntMetaData(q, "IsAssessment", 1);
    std::int32_t result = -1;
    sgvBindQueueWithTestResult(q, &result);
    const std::int32_t pass = 0;
    const std::int32_t fail = 1;
    sgvWriteSignal(q, &pass, 0.0);
    sgvWriteSignal(q, &fail, 0.5);
    result = 1;
    sgvTerminateStreaming(&q);
    EXPECT_EQ(q, nullptr);

    const sgv::QueueRecord& r = sgv::Repository::instance().queue(0);
    EXPECT_EQ(r.typeId, 3);
    EXPECT_EQ(r.pathElements, (std::vector<std::u16string>{u"top/Ref", u"m/A"}));
    EXPECT_EQ(r.blockName, u"A");
    EXPECT_EQ(r.blockId, 42U);
    EXPECT_EQ(r.domainType, "vnt_verify");
    ASSERT_EQ(r.samples.size(), 2U);
    EXPECT_EQ(r.samples[1].value, 1);
    EXPECT_DOUBLE_EQ(r.samples[1].time, 0.5);
    EXPECT_TRUE(r.terminated);
    EXPECT_TRUE(r.hasFinalResult);
    EXPECT_EQ(r.finalResult, 1);
    EXPECT_EQ(r.boundResult, nullptr); // the repository no longer holds the address

    // After the end nothing more is written.
    sgvQueue* handle = reinterpret_cast<sgvQueue*>(&sgv::Repository::instance().queue(0));
    sgvWriteSignal(handle, &pass, 1.0);
    EXPECT_EQ(r.samples.size(), 2U);
}

TEST_F(StreamQueueTest, HandlesTheRepositoryForgotAreIgnored)
{
    sgvQueue* q = sgvAsyncRepoCreateAsyncioQueue(1, nullptr, 0, 0, 0, nullptr, 0, 0, nullptr);
    sgv::Repository::instance().clear();
    const std::int32_t v = 0;
    sgvWriteSignal(q, &v, 0.0);
    sgvAsyncRepoAddIntMetaData(q, "AssessmentResult", 1);
    sgvTerminateStreaming(&q);
    EXPECT_EQ(q, nullptr);
    EXPECT_EQ(sgv::Repository::instance().numQueues(), 0U);
    sgvWriteSignal(nullptr, &v, 0.0);
}

} // namespace
