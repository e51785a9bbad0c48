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
using connector::common::base64decodedSize;
using connector::common::base64encode;
using connector::common::XorKey;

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

// Holds the conversions to steps no wider than the given ones while it lives.
class StepWidth {
public:
    explicit StepWidth(int widest) : mBefore(connector::common::limitBase64Steps(widest)) {}
    ~StepWidth() { connector::common::limitBase64Steps(mBefore); }
    StepWidth(const StepWidth&) = delete;
    StepWidth& operator=(const StepWidth&) = delete;

private:
    int mBefore;
};

// Each width of step the processor may offer (the tables alone, 32 and 64 characters a step).
class Base64Steps : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Widths, Base64Steps, ::testing::Values(0, 1, 2));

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
TEST_P(Base64Steps, LongTextsAgreeWithAPlainCodecAndRefuseAFaultAnywhere)
{
    const StepWidth width(GetParam());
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

std::string randomBytes(std::mt19937& random, std::size_t length)
{
    std::string bytes(length, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

const std::uint8_t* bytesOf(const std::string& text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Combining with a key as part of the conversion must give what combining first and converting after
// gives, for every length (the wide steps of either width, their ends and the last group), every
// phase and key lengths from one byte to far past the longest pairing key (also longer than the text).
TEST_P(Base64Steps, AKeyCombinedWhileConvertingGivesWhatCombiningApartGives)
{
    const StepWidth width(GetParam());
    namespace reference = boost::beast::detail::base64;
    std::mt19937 random(19);
    for (const std::size_t keyLength : {1u, 2u, 5u, 12u, 32u, 33u, 70u, 2000u}) {
        const std::string key = randomBytes(random, keyLength);
        for (const std::size_t phase : {std::size_t{0}, std::size_t{3}, keyLength + 7, std::size_t{18}}) {
            const XorKey xorKey{bytesOf(key), key.size(), phase};
            for (std::size_t length = 0; length <= 400; length += length < 140 ? 1 : 23) {
                SCOPED_TRACE("key " + std::to_string(keyLength) + ", phase " + std::to_string(phase) + ", length " +
                             std::to_string(length));
                const std::string plain = randomBytes(random, length);
                std::string combined = plain;
                for (std::size_t i = 0; i < combined.size(); ++i) {
                    combined[i] = static_cast<char>(combined[i] ^ key[(phase + i) % key.size()]);
                }
                std::string expected(reference::encoded_size(length), '\0');
                expected.resize(reference::encode(expected.data(), combined.data(), length));

                DataBuffer text = bufferOf("<>");
                base64append(bytesOf(plain), plain.size(), text, xorKey);
                ASSERT_EQ(text.toString(), "<>" + expected);

                ASSERT_EQ(base64decodedSize(bytesOf(expected), expected.size()), length);
                std::string decoded(length + 1, '#');
                ASSERT_EQ(base64decode(bytesOf(expected), expected.size(), reinterpret_cast<std::uint8_t*>(decoded.data()),
                                       xorKey),
                          length);
                ASSERT_EQ(decoded, plain + "#"); // nothing written past the bytes
            }
        }
    }
    // A key of no bytes leaves them as they are.
    DataBuffer text;
    base64append(bytesOf("foobar"), 6, text, XorKey{});
    EXPECT_EQ(text.toString(), "Zm9vYmFy");
}

// A stream in two parts, the key running on from the first into the second, gives what the two
// conversions one after the other give: the head's groups, then the body's, each with its own end.
TEST_P(Base64Steps, AStreamInTwoPartsIsItsTwoConversionsOneAfterTheOther)
{
    const StepWidth width(GetParam());
    namespace reference = boost::beast::detail::base64;
    const auto encoded = [](const std::string& bytes) {
        std::string text(reference::encoded_size(bytes.size()), '\0');
        text.resize(reference::encode(text.data(), bytes.data(), bytes.size()));
        return text;
    };
    std::mt19937 random(23);
    for (const std::size_t keyLength : {1u, 5u, 12u, 32u, 33u, 70u}) {
        const std::string key = randomBytes(random, keyLength);
        for (const std::size_t phase : {std::size_t{0}, std::size_t{7}}) {
            const XorKey xorKey{bytesOf(key), key.size(), phase};
            for (const std::size_t headLength : {0u, 3u, 18u, 48u, 51u}) {
                for (const std::size_t bodyLength : {0u, 1u, 2u, 65u, 100u, 150u, 401u}) {
                    SCOPED_TRACE("key " + std::to_string(keyLength) + ", phase " + std::to_string(phase) + ", head " +
                                 std::to_string(headLength) + ", body " + std::to_string(bodyLength));
                    const std::string head = randomBytes(random, headLength);
                    const std::string body = randomBytes(random, bodyLength);
                    std::string stream = head + body;
                    for (std::size_t i = 0; i < stream.size(); ++i) {
                        stream[i] = static_cast<char>(stream[i] ^ key[(phase + i) % key.size()]);
                    }
                    const std::string expected =
                        encoded(stream.substr(0, headLength)) + encoded(stream.substr(headLength));

                    DataBuffer text = bufferOf("<>");
                    base64append(bytesOf(head), head.size(), bytesOf(body), body.size(), text, xorKey);
                    ASSERT_EQ(text.toString(), "<>" + expected);

                    const std::size_t headText = headLength / 3 * 4;
                    std::string headOut(headLength + 1, '#');
                    std::string bodyOut(bodyLength + 1, '#');
                    ASSERT_EQ(base64decode(bytesOf(expected), headText, expected.size(),
                                           reinterpret_cast<std::uint8_t*>(headOut.data()),
                                           reinterpret_cast<std::uint8_t*>(bodyOut.data()), xorKey),
                              bodyLength);
                    ASSERT_EQ(headOut, head + "#");
                    ASSERT_EQ(bodyOut, body + "#");
                }
            }
        }
    }
    // The head is whole groups of the text: padding in it, a part of a group, or more than the text
    // are faults.
    std::uint8_t out[16] = {};
    const std::string key = "k3y!5";
    const XorKey xorKey{bytesOf(key), key.size(), 0};
    const std::string padded = "Zg==Zm9v";
    EXPECT_THROW(base64decode(bytesOf(padded), 4, padded.size(), out, out + 8, xorKey), std::invalid_argument);
    EXPECT_THROW(base64decode(bytesOf(padded), 2, padded.size(), out, out + 8, xorKey), std::invalid_argument);
    EXPECT_THROW(base64decode(bytesOf(padded), 12, padded.size(), out, out + 8, xorKey), std::invalid_argument);
    EXPECT_THROW(base64decode(bytesOf("Zm9vZg="), 4, 7, out, out + 8, xorKey), std::invalid_argument);
}

// The front of a longer text is whole groups: a "=" there is a fault wherever it stands, and a fault
// anywhere in a long text is found, key or not.
TEST_P(Base64Steps, TheFrontOfATextHasNoPaddingAndFaultsAreFoundWithAKeyToo)
{
    const StepWidth width(GetParam());
    std::uint8_t out[64] = {};
    const std::string front = "Zm9vYmFy";
    EXPECT_EQ(base64decode(bytesOf(front), front.size(), out, XorKey{}, false), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), 6), "foobar");
    for (const std::string& padded : {std::string("Zm9vYg=="), std::string("Zm9vYmE=")}) {
        EXPECT_THROW(base64decode(bytesOf(padded), padded.size(), out, XorKey{}, false), std::invalid_argument);
        EXPECT_GT(base64decode(bytesOf(padded), padded.size(), out, XorKey{}, true), 0u);
    }
    EXPECT_THROW(base64decodedSize(bytesOf(front), 7), std::invalid_argument);

    const std::string key = "k3y!5";
    const XorKey xorKey{bytesOf(key), key.size(), 18};
    const std::string text = base64encode(bufferOf(std::string(300, 'x'))).toString();
    std::string room(300, '\0');
    for (std::size_t at = 0; at < text.size(); at += 7) {
        std::string broken = text;
        broken[at] = '!';
        EXPECT_THROW(base64decode(bytesOf(broken), broken.size(), reinterpret_cast<std::uint8_t*>(room.data()), xorKey),
                     std::invalid_argument)
            << at;
    }
}

// The whole groups between the last full step and the last group (none to sixteen of them) are
// checked as every other group: a character outside the alphabet there, one of 128 or more among
// them, is a fault, key or not, and the bytes around it come back as they went.
TEST_P(Base64Steps, TheGroupsBeforeTheLastAreCheckedAsEveryOther)
{
    const StepWidth width(GetParam());
    const std::string key = "k3y!5";
    std::mt19937 random(7);
    for (std::size_t length = 64; length <= 136; length += 3) {
        std::string plain(length, '\0');
        for (char& byte : plain) {
            byte = static_cast<char>(random());
        }
        for (const XorKey& xorKey : {XorKey{}, XorKey{bytesOf(key), key.size(), 3}}) {
            DataBuffer text;
            base64append(bytesOf(plain), plain.size(), text, xorKey);
            const std::string good = text.toString();
            std::string decoded(length + 1, '#');
            ASSERT_EQ(base64decode(bytesOf(good), good.size(), reinterpret_cast<std::uint8_t*>(decoded.data()), xorKey),
                      length);
            std::string combined = plain;
            if (xorKey.size > 0) {
                for (std::size_t i = 0; i < combined.size(); ++i) {
                    combined[i] = static_cast<char>(combined[i] ^ key[(3 + i) % key.size()]);
                }
            }
            ASSERT_EQ(decoded, plain + "#") << length;
            ASSERT_EQ(base64decode(bufferOf(good)).toString(), xorKey.size > 0 ? combined : plain) << length;
            for (std::size_t at = good.size() - 72; at < good.size() - 4; ++at) {
                for (const char fault : {'\xe9', '\x80', '=', '.'}) {
                    std::string broken = good;
                    broken[at] = fault;
                    EXPECT_THROW(base64decode(bytesOf(broken), broken.size(),
                                              reinterpret_cast<std::uint8_t*>(decoded.data()), xorKey),
                                 std::invalid_argument)
                        << length << " " << at << " " << int(fault);
                }
            }
        }
    }
}

TEST_P(Base64Steps, MalformedTextIsRefused)
{
    const StepWidth width(GetParam());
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
