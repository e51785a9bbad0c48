#include "platform/dxruntime/logging/LogRecorder.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fl::log::diagnostic_logger;
using Record = fl::log::LogRecorder::Record;

TEST(DiagnosticLogger, WritesOnlyTheEventTypesEnabledOnItsChannel)
{
    fl::log::LogRecorder recorder;
    diagnostic_logger first("test::channel");
    diagnostic_logger second("test::channel");
    diagnostic_logger other("test::other");

    first.write(fl::log::information, "not enabled yet");
    diagnostic_logger::setEnabledEventTypes("test::channel", fl::log::information | fl::log::audit_failure);
    first.write(fl::log::information, "started");
    second.write(fl::log::audit_failure, "refused");
    second.write(fl::log::debug, "detail");
    other.write(fl::log::information, "elsewhere");

    EXPECT_EQ(recorder.records(), (std::vector<Record>{{"test::channel", 8, "started"},
                                                       {"test::channel", 256, "refused"}}));
    EXPECT_EQ(other.enabledEventTypes(), 0u);
    first.setEnabledEventTypes(0);
    EXPECT_EQ(diagnostic_logger::enabledEventTypes("test::channel"), 0u);
}

} // namespace
