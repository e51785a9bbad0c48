#include "platform/connector/standin/StandIn.hpp"

#include "platform/connector/Address.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/standin/ConstructionLog.hpp"

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace standin_test {

VN_STANDIN_CLASS(Plain, connector::standin::Named);
// The order of these types sets the index used with input<N>() and the order of the recorded
// texts.
VN_STANDIN_CLASS(Served, connector::standin::StandInProvider, std::shared_ptr<Plain>, std::shared_ptr<Plain>,
                 connector::Address, std::u16string, std::uint16_t, bool, std::ostream*,
                 std::map<std::string, std::u16string, std::greater<std::string>>, std::vector<boost::regex>);

} // namespace standin_test

namespace {

using connector::standin::Construction;
using connector::standin::ConstructionLog;

TEST(StandInTest, ConstructionRecordsTheClassAndATextPerInputAndKeepsTheInputs)
{
    ConstructionLog::clear();
    auto plain = std::make_shared<standin_test::Plain>();
    std::vector<boost::regex> patterns;
    patterns.emplace_back("^a+$");
    auto served = std::make_shared<standin_test::Served>(
        plain, nullptr, connector::Address("first", "?second"), u"zw\u00f6lf", std::uint16_t{503}, false, &std::cout,
        std::map<std::string, std::u16string, std::greater<std::string>>{{"", u"root"}, {"/ui", u"ui"}}, patterns);
    EXPECT_EQ(
        ConstructionLog::records(),
        (std::vector<Construction>{{"standin_test::Plain", {}},
                                   {"standin_test::Served",
                                    {"standin_test::Plain", "empty", "(first, ?second)", "\"zw\xc3\xb6lf\"", "503",
                                     "false", "standard output", "{\"/ui\": \"ui\", \"\": \"root\"}", "[/^a+$/]"}}}));
    EXPECT_EQ(served->input<0>(), plain);
    EXPECT_EQ(served->input<2>(), connector::Address("first", "?second"));
    // Handing plain to Served shares the object, so no second record of its class appears.
    EXPECT_EQ(ConstructionLog::recordsOf("standin_test::Plain").size(), 1u);

    // A registered stand-in answers every message with a failure that names it.
    served->setRunning(true);
    // Stands outside the try block: the failure has to come through the future, and an exception
    // from the call itself would fail the test.
    auto answer = served->handleMessage(std::make_unique<connector::Message>(), connector::Address(), nullptr);
    try {
        answer.get();
        FAIL() << "answered";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "standin_test::Served is not available in this connector.");
    }
    ConstructionLog::clear();
    EXPECT_TRUE(ConstructionLog::records().empty());
}

} // namespace
