/*
 * Checks that the v1 message types hand back the identifier, version and faults they were built
 * with, and what they report for a part the constructor was not given.
 */
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace connector::common::v1;

TEST(CommonV1, MessagesCarryIdentifierAndVersionAsBuilt)
{
    // A default version equals 1.0, so the comparisons with Version() below stand for 1.0.
    EXPECT_EQ(Version(), Version(1, 0));
    EXPECT_NE(Version(1, 2), Version());
    EXPECT_EQ(Version(3, 4).majorNumber(), 3);
    EXPECT_EQ(Version(3, 4).minorNumber(), 4);

    Message plain{Version(1, 2)};
    EXPECT_EQ(plain.id(), "");
    EXPECT_EQ(plain.version(), Version(1, 2));

    Message named("id-7", Version());
    EXPECT_EQ(named.id(), "id-7");
    EXPECT_EQ(named.version(), Version());
}

TEST(CommonV1, ResponsesCarryTheirFaults)
{
    Response ok{Version(2, 0)};
    EXPECT_EQ(ok.id(), "");
    EXPECT_TRUE(ok.faults().empty());
    EXPECT_EQ(ok.version(), Version(2, 0));

    const Fault fault("E1", "failed", {FaultCondition("C1", {"a", "b"})});
    Response failed(std::vector<Fault>{fault}, Version());
    // ASSERT ends the test here if the count is wrong, before faults()[0] would index past the
    // end.
    ASSERT_EQ(failed.faults().size(), 1u);
    EXPECT_EQ(failed.faults()[0], fault);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(failed.faults()[0].conditions()[0].arguments(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(failed.id(), "");

    Response named("r-1", std::vector<Fault>{fault, Fault("E2", "again")}, Version(1, 1));
    EXPECT_EQ(named.id(), "r-1");
    EXPECT_EQ(named.faults().size(), 2u);
    EXPECT_EQ(named.faults()[1].code(), "E2");
    EXPECT_EQ(named.faults()[1].message(), "again");
    EXPECT_EQ(named.version(), Version(1, 1));
}

} // namespace
