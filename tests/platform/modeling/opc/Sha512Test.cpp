/*
 * Checks the SHA-512 digest and the Base64 encoding against known answers, and the two together on
 * one digest. The digest is taken both in one call and in pieces through an engine, which must
 * agree.
 */
#include "platform/modeling/opc/Sha512.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string hex(const crypto::Sha512::Digest& d)
{
    std::string out;
    // Two hex digits and the terminating zero that snprintf writes.
    char buffer[3];
    for (std::uint8_t b : d) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        out += buffer;
    }
    return out;
}

} // namespace

TEST(Sha512, KnownAnswers)
{
    EXPECT_EQ(hex(crypto::Sha512::of("abc")),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(hex(crypto::Sha512::of("")),
              "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
              "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    // Fed in pieces, the engine gives the same digest and starts over afterwards.
    crypto::Sha512 engine;
    engine.update("a");
    engine.update("bc");
    EXPECT_EQ(engine.finish(), crypto::Sha512::of("abc"));
    EXPECT_EQ(engine.finish(), crypto::Sha512::of(""));
}

TEST(Sha512, Base64OfRfc4648)
{
    // The lengths 0 to 6 cover each remainder by three: one byte left over gives "==", two give
    // "=", none gives no padding.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(crypto::toBase64(bytes.data(), bytes.size()), text);
    }
    const crypto::Sha512::Digest d = crypto::Sha512::of("abc");
    const std::string text = crypto::toBase64(d.data(), d.size());
    // 64 bytes make 21 groups of three and one byte over, so 22 groups of four characters: 88, the
    // last two being padding.
    EXPECT_EQ(text.size(), 88u); // no line breaks
    EXPECT_EQ(text.substr(86), "==");
}
