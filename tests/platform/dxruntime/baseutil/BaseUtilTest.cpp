/*
 * Exercises the allocator, the redirectable printf and the clocks of the base utilities in three
 * independent tests.
 */
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/baseutil/utTime.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// At file level because the print handler is a plain function that cannot carry state; a test
// clears it before use.
std::string captured;
void capture(const char* text)
{
    captured += text;
}

} // namespace

TEST(BaseUtil, AllocatorGivesZeroedAndNonNullBlocks)
{
    auto* zeroed = static_cast<unsigned char*>(utCalloc(100, 8));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 800; ++i) {
        ASSERT_EQ(zeroed[i], 0);
    }
    utFree(zeroed);
    // Zero-sized requests must give real blocks, which are freed like others, whereas standard
    // malloc(0) may return null.
    void* empty = utMalloc(0);
    EXPECT_NE(empty, nullptr);
    utFree(empty);
    void* none = utCalloc(0, 4);
    EXPECT_NE(none, nullptr);
    utFree(none);

    char* copy = utStrdup("text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    utFree(copy);
    EXPECT_EQ(utStrdup(nullptr), nullptr);
    utFree(nullptr);
}

TEST(BaseUtil, PrintfGoesToTheHandlerWhenOneIsSet)
{
    captured.clear();
    const utPrintfHandler previous = utSetPrintfHandler(capture);
    // The count is 6 for the padded name, 2 for ": ", 8 for the number and 6 for " secs" with its
    // line end.
    EXPECT_EQ(utPrintf("%-6s: %8.3f secs\n", "time", 1.5), 22);
    // The setter returns the handler it replaces, so restoring the old one also proves that
    // capture was installed.
    EXPECT_EQ(utSetPrintfHandler(previous), capture);
    EXPECT_EQ(captured, "time  :    1.500 secs\n");
}

TEST(BaseUtil, ClocksGiveLocalTimeFieldsAndGrowingProcessorTime)
{
    double reading[6];
    utWallClock(reading);
    EXPECT_GE(reading[UT_WC_YEAR], 2000);
    EXPECT_GE(reading[UT_WC_MONTH], 1);
    EXPECT_LE(reading[UT_WC_MONTH], 12);
    EXPECT_LT(reading[UT_WC_HOURS], 24);
    EXPECT_LT(reading[UT_WC_MINUTES], 60);
    // Leaves room for a leap second, 60.
    EXPECT_LT(reading[UT_WC_SECONDS], 61);

    const double start = utCPUtime();
    // volatile keeps the compiler from dropping the loop, which has to use up measurable processor
    // time.
    volatile double sink = 0;
    for (int i = 0; i < 2000000; ++i) {
        sink = sink + i;
    }
    EXPECT_GT(utCPUtime(), start);
    EXPECT_GE(start, 0.0);
}
