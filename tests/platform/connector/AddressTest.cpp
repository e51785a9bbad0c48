#include "platform/connector/Address.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using connector::Address;

TEST(Address, KeepsItsPartsInOrderAndAsGiven)
{
    EXPECT_TRUE(Address().empty());
    EXPECT_EQ(Address().size(), 0u);

    const std::string session = "connector/http/session";
    Address chain(session, "?connector/v1/nonce", std::string("connector/v1/container"));
    EXPECT_EQ(chain.parts(), (std::vector<std::string>{session, "?connector/v1/nonce", "connector/v1/container"}));
    EXPECT_EQ(chain[1], "?connector/v1/nonce");
    EXPECT_THROW(chain[3], std::out_of_range);

    Address full("1", "2", "3", "4", "5", "6", "7", "8");
    EXPECT_EQ(full.size(), Address::maxParts);
}

TEST(Address, CopiesCompareEqualAndChainsOrderByTheirParts)
{
    Address chain("a", "b");
    Address copy = chain;
    EXPECT_EQ(copy, chain);
    EXPECT_NE(Address("a"), chain);
    EXPECT_LT(Address("a"), chain);
    EXPECT_LT(Address(), Address("a"));
    EXPECT_LT(chain, Address("b"));
}

} // namespace
