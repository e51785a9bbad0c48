#include "platform/blockdiagram/datetime/DateTime.hpp"

#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace VNDateTime;

namespace {

std::string text(const DateTime& t)
{
    std::string s;
    for (char16_t c : t.getDateTimeStr()) {
        s += static_cast<char>(c);
    }
    return s;
}

std::string raisedBy(void (*f)())
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.get_message_id().getName();
    }
    return "";
}

} // namespace

TEST(DateTime, StepsAddUpExactlyAndCrossDayAndYearEnds)
{
    DateTime t(2015, 9, 21, 0, 0, 0, 0, 0);
    EXPECT_EQ(text(t), "2015-09-21 00:00:00");
    const DurationTime step = DurationTime::fromDouble(t.getFixptDataType(), 0.01, MathMode{});
    for (int i = 0; i < 100; ++i) {
        t += step;
    }
    EXPECT_EQ(text(t), "2015-09-21 00:00:01");
    DateTime end(2015, 12, 31, 23, 59, 59.5, 0, 0);
    EXPECT_EQ(text(end), "2015-12-31 23:59:59.500000");
    end += DurationTime::fromDouble(end.getFixptDataType(), 0.5, MathMode{});
    EXPECT_EQ(text(end), "2016-01-01 00:00:00");
    const DateTimeStruct s = end.toDateTimeStruct();
    EXPECT_EQ(s.year, 2016);
    EXPECT_EQ(s.getDateStr(), u"2016-01-01");
    end += DurationTime::fromDouble(end.getFixptDataType(), -1.0, MathMode{});
    EXPECT_EQ(text(end), "2015-12-31 23:59:59");
}

TEST(DateTime, OutOfRangeIsRefusedAndLeavesTheTimeAlone)
{
    DateTime last(9999, 12, 31, 23, 59, 59, 0, 0);
    try {
        last += DurationTime::fromDouble(last.getFixptDataType(), 1.0, MathMode{});
        ADD_FAILURE() << "no refusal";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:DateTime:OutOfSupportedTimeRange");
    }
    EXPECT_EQ(text(last), "9999-12-31 23:59:59");
    EXPECT_EQ(raisedBy([] { DateTime(1399, 12, 31, 0, 0, 0, 0, 0); }), "Vantric:DateTime:OutOfSupportedTimeRange");
    EXPECT_EQ(raisedBy([] { DateTime(2015, 2, 30, 0, 0, 0, 0, 0); }), "Vantric:DateTime:OutOfSupportedTimeRange");
    EXPECT_EQ(raisedBy([] { DateTime(2015, 2, 1, 24, 0, 0, 0, 0); }), "Vantric:DateTime:OutOfSupportedTimeRange");
    EXPECT_EQ(raisedBy([] { DurationTime::fromDouble(FixptDataType{}, std::numeric_limits<double>::infinity(), {}); }),
              "Vantric:DateTime:InvalidDuration");
    EXPECT_EQ(raisedBy([] { DurationTime::fromDouble(FixptDataType{}, 1e300, {}); }), "Vantric:DateTime:InvalidDuration");
}
