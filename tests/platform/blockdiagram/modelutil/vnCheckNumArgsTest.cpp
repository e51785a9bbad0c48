#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnCheckNumArgs.hpp"
#include "platform/dxruntime/filesystem/create_path.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(VnCheckNumArgs, CountsOutsideTheirRangesGiveADiagnostic)
{
    struct Case {
        int outputs, maxOutputs, inputs, minInputs, maxInputs;
        const char* expected; // null: the counts fit
    };
    const Case cases[] = {
        {0, 0, 5, 5, 5, nullptr},
        {1, 1, 1, 1, 1, nullptr},
        {0, 1, 3, 3, 3, nullptr},
        {1, 0, 5, 5, 5, "Vantric:General:TooManyOutputArguments"},
        {2, 1, 1, 1, 1, "Vantric:General:TooManyOutputArguments"},
        {0, 0, 4, 5, 5, "Vantric:General:WrongNumberOfInputArguments"},
        {0, 0, 6, 5, 5, "Vantric:General:WrongNumberOfInputArguments"},
        {0, 0, 0, 1, 2, "Vantric:General:WrongNumberOfInputArguments"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<vnsvDiagnosticImpl> d(
            vnCheckNumArgs(c.outputs, c.maxOutputs, c.inputs, c.minInputs, c.maxInputs));
        if (c.expected == nullptr) {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->size(), 1u);
            EXPECT_EQ(d->items[0].identifier(), c.expected);
        }
    }
}

TEST(CreatePath, TrailingSeparatorsAreDropped)
{
    using vn_services::filesystem::create_path;
    EXPECT_EQ(create_path(u"/tmp/out/").ustring(), u"/tmp/out");
    EXPECT_EQ(create_path(u"/tmp/out//").append(u"a").ustring(), u"/tmp/out/a");
    EXPECT_EQ(create_path(u"/").ustring(), u"/");
    EXPECT_EQ(create_path(u"rel").append(u"a").ustring(), u"rel/a");
    EXPECT_TRUE(create_path(u"").empty());
}
