#include "platform/blockdiagram/blockcore/XCGLastError.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(XCGLastError, RaiseThrowsTheLastTextAndClearsIt)
{
    SFun_setLastError_c("port widths disagree");
    try {
        XCG::raiseLastError();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "port widths disagree");
    }
    EXPECT_EQ(SFun_getLastError(), nullptr);

    // With no text set it still throws, with an empty text.
    EXPECT_THROW(XCG::raiseLastError(), std::runtime_error);
}
