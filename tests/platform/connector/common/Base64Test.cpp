#include "platform/connector/common/Base64.hpp"

#include <gtest/gtest.h>

#include <boost/beast/core/detail/base64.hpp>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::common::DataBuffer;
using connector::common::base64append;
using connector::common::base64decode;
using connector::common::base64encode;

DataBuffer bufferOf(const std::string& bytes)
{
    DataBuffer buffer;
    buffer.append(bytes);
    return buffer;
}

struct Vector {
    const char* plain;
    const char* encoded;
};

// The test vectors of the standard alphabet with padding.
const Vector vectors[] = {
    {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    {"\xfb\xff", "+/8="}, // the two last digits of the alphabet
};

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    for (const auto& v : vectors) {
        EXPECT_EQ(base64encode(bufferOf(v.plain)).toString(), v.encoded) << v.plain;
        EXPECT_EQ(base64decode(bufferOf(v.encoded)).toString(), v.plain) << v.encoded;
    }
}

TEST(Base64, EveryByteSequenceComesBackUnchanged)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(char(i));
    }
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string plain = bytes.substr(0, length) + std::string(1, '\0');
        const DataBuffer encoded = base64encode(bufferOf(plain));
        EXPECT_EQ(encoded.size(), (plain.size() + 2) / 3 * 4);
        EXPECT_EQ(base64decode(encoded).toString(), plain);
    }
    // No line breaks, however long the text.
    const std::string encoded = base64encode(bufferOf(std::string(300, 'a'))).toString();
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
}

// Long bodies go by wide steps where the processor has them: every length and every fault position
// must come out as the plain codec of the same library family has it.
TEST(Base64, LongTextsAgreeWithAPlainCodecAndRefuseAFaultAnywhere)
{
    namespace reference = boost::beast::detail::base64;
    std::mt19937 random(120);
    for (std::size_t length = 0; length <= 600; ++length) {
        std::string plain(length, '\0');
        for (char& byte : plain) {
            byte = static_cast<char>(random());
        }
        std::string expected(reference::encoded_size(length), '\0');
        expected.resize(reference::encode(expected.data(), plain.data(), length));
        const DataBuffer encoded = base64encode(bufferOf(plain));
        ASSERT_EQ(encoded.toString(), expected) << length;
        ASSERT_EQ(base64decode(encoded).toString(), plain) << length;
    }
    const std::string text = base64encode(bufferOf(std::string(200, 'x'))).toString();
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char fault : {'!', '=', '-', '\0'}) {
            std::string broken = text;
            broken[at] = fault;
            if (broken == text) {
                continue; // the padding itself
            }
            EXPECT_THROW(base64decode(bufferOf(broken)), std::invalid_argument) << at << " " << int(fault);
        }
    }
}

// Appending keeps what the text holds; parts of whole groups spell their concatenation.
TEST(Base64, TextsAppendedInWholeGroupsSpellTheirConcatenation)
{
    DataBuffer text = bufferOf("AB");
    base64append(reinterpret_cast<const std::uint8_t*>("foo"), 3, text);
    EXPECT_EQ(text.toString(), "ABZm9v");
    base64append(reinterpret_cast<const std::uint8_t*>("ba"), 2, text);
    EXPECT_EQ(text.toString(), "ABZm9vYmE=");
    base64append(nullptr, 0, text);
    EXPECT_EQ(text.toString(), "ABZm9vYmE=");

    namespace reference = boost::beast::detail::base64;
    std::mt19937 random(18);
    std::string plain(18 + 601, '\0');
    for (char& byte : plain) {
        byte = static_cast<char>(random());
    }
    std::string expected(reference::encoded_size(plain.size()), '\0');
    expected.resize(reference::encode(expected.data(), plain.data(), plain.size()));
    DataBuffer joined;
    base64append(reinterpret_cast<const std::uint8_t*>(plain.data()), 18, joined);
    base64append(reinterpret_cast<const std::uint8_t*>(plain.data()) + 18, plain.size() - 18, joined);
    EXPECT_EQ(joined.toString(), expected);
}

TEST(Base64, MalformedTextIsRefused)
{
    const std::vector<std::string> malformed = {
        "Zg",        // not a multiple of four
        "Zg=",       // padding cut short
        "Zm9vY",     // one digit too many
        "Z===",      // three padding characters
        "====",      // padding only
        "Zm9v!A==",  // outside the alphabet
        "Zm 9",      // a blank
        "Zm9v\nYg==", // a line break
        "Zg==Zg==",  // padding in the middle
        "Z=g=",      // padding before a digit
        "Zh==",      // bits under the padding
        "Zm9=",      // bits under the padding
        "Zm9v-_8=",  // the URL alphabet
        std::string("Zm\0v", 4), // a zero byte
    };
    for (const auto& text : malformed) {
        try {
            base64decode(bufferOf(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid base64 text.") << text;
        }
    }
}

} // namespace
