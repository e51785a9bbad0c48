/*
 * Checks that a constant-time comparison accepts equal and empty inputs and notices one changed
 * bit at the start, in the middle or at the end.
 */
#include "connector/pairingkey/ConstantTime.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

bool equal(const std::string& a, const std::string& b)
{
    // Only the size of a is passed, so b must be at least as long.
    return connector::pairing_key::equalInConstantTime(reinterpret_cast<const std::uint8_t*>(a.data()),
                                                       reinterpret_cast<const std::uint8_t*>(b.data()), a.size());
}

TEST(ConstantTime, ComparesEveryByte)
{
    const std::string phrase = "pairing-key-check:";
    EXPECT_TRUE(equal(phrase, phrase));
    EXPECT_TRUE(equal("", ""));
    // For the 18-byte phrase these are positions 0, 9 and 17.
    for (std::size_t at : {std::size_t(0), std::size_t(9), phrase.size() - 1}) {
        std::string other = phrase;
        other[at] = static_cast<char>(other[at] ^ 0x80);
        EXPECT_FALSE(equal(phrase, other)) << "differs at " << at;
    }
}

} // namespace
