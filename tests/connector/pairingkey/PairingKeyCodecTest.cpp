#include "connector/pairingkey/PairingKeyCodec.hpp"

#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

using connector::common::DataBuffer;
using connector::pairing_key::decodeContent;
using connector::pairing_key::encodeContent;
using pairing_key_test::buffer;
using pairing_key_test::text;
using pairing_key_test::wireEncoding;

std::string encode(const std::string& key, const std::string& payload)
{
    return text(encodeContent(key, buffer(payload)));
}

std::string decode(const std::string& key, const std::string& scrambled)
{
    return text(decodeContent(key, buffer(scrambled)));
}

// Every byte value, in a pattern that does not repeat with any key length.
std::string payloadOf(std::size_t size)
{
    std::string payload(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        payload[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
    }
    return payload;
}

std::string failureOf(const std::string& key, const std::string& content, bool encoding)
{
    try {
        encoding ? encode(key, content) : decode(key, content);
    } catch (const std::invalid_argument& failure) {
        return failure.what();
    }
    return "<none>";
}

const std::string key5 = "k3y!5";
const std::string key32 = "0123456789abcdef0123456789ABCDEF";
// Three two-byte characters: six bytes.
const std::string utf8Key = "\xc3\xa4\xc3\xb6\xc3\xbc";

TEST(PairingKeyCodec, RoundTripsEveryPayloadSizeInTheWireFormat)
{
    for (const std::string& key : {key5, key32, utf8Key}) {
        for (std::size_t size : {0u, 1u, 17u, 18u, 19u, 31u, 32u, 33u, 1000u, 4095u, 4096u}) {
            SCOPED_TRACE("key of " + std::to_string(key.size()) + " bytes, payload of " + std::to_string(size));
            const std::string payload = payloadOf(size);
            const std::string scrambled = encode(key, payload);
            EXPECT_EQ(scrambled, wireEncoding(key, payload));
            EXPECT_EQ(encode(key, payload), scrambled);
            EXPECT_EQ(decode(key, scrambled), payload);
        }
    }
}

TEST(PairingKeyCodec, EmptyBodyIsEmptyBothWaysWhateverTheKey)
{
    for (const std::string& key : {std::string(), std::string(40, 'k'), key5}) {
        EXPECT_EQ(encode(key, ""), "");
        EXPECT_EQ(decode(key, ""), "");
    }
}

TEST(PairingKeyCodec, KeysOutsideFiveToThirtyTwoBytesAreRefusedForNonEmptyBodies)
{
    const std::string scrambled = wireEncoding(key5, "payload");
    for (const std::string& key : {std::string(4, 'k'), std::string(33, 'k'), std::string()}) {
        EXPECT_EQ(failureOf(key, "payload", true), "Invalid pairing key.");
        EXPECT_EQ(failureOf(key, scrambled, false), "Invalid pairing key.");
    }
}

TEST(PairingKeyCodec, DecodingRequiresTheCheckPhraseUnderTheSameKey)
{
    // 17 unscrambled bytes: the check phrase without its last byte.
    std::string shortPlain = pairing_key_test::wireCheckPhrase.substr(0, 17);
    for (std::size_t i = 0; i < shortPlain.size(); ++i) {
        shortPlain[i] = static_cast<char>(shortPlain[i] ^ key5[i % key5.size()]);
    }
    const std::string seventeen = text(connector::common::base64encode(buffer(shortPlain)));
    EXPECT_EQ(failureOf(key5, seventeen, false), "Pairing key mismatch");

    // Exactly the check phrase: an empty payload.
    const std::string phraseOnly = wireEncoding(key5, "x").substr(0, 24);
    EXPECT_EQ(decode(key5, phraseOnly), "");

    const std::string scrambled = encode(key5, "the payload");
    EXPECT_EQ(failureOf("k3y!6", scrambled, false), "Pairing key mismatch");
    EXPECT_EQ(failureOf(key32, scrambled, false), "Pairing key mismatch");
}

TEST(PairingKeyCodec, OnlyTheFirstEighteenStreamBytesProveTheKey)
{
    const std::string payload = "abcdefghijklmnopqrstuvwxyz";
    const std::string scrambled = encode(key5, payload);
    // The key written twice gives the same stream.
    EXPECT_EQ(decode(key5 + key5, scrambled), payload);

    // A 20-byte key that agrees with the 5-byte key's stream on the first 18 positions and differs
    // at position 19: the check passes and the payload is garbled from its second byte on.
    std::string longer;
    for (std::size_t i = 0; i < 20; ++i) {
        longer += key5[i % key5.size()];
    }
    longer[19] = static_cast<char>(longer[19] ^ 0x20);
    const std::string garbled = decode(longer, scrambled);
    ASSERT_EQ(garbled.size(), payload.size());
    EXPECT_EQ(garbled[0], payload[0]);
    EXPECT_NE(garbled[1], payload[1]);
}

TEST(PairingKeyCodec, EncodingConsumesTheBodyAndDecodingLeavesItAsItWas)
{
    DataBuffer body = buffer("payload");
    EXPECT_THROW(encodeContent("abc", std::move(body)), std::invalid_argument);
    EXPECT_EQ(body.size(), 0u);

    DataBuffer scrambled = buffer(encode(key5, "payload"));
    const std::string before = text(scrambled);
    EXPECT_EQ(text(decodeContent(key5, std::move(scrambled))), "payload");
    EXPECT_EQ(text(scrambled), before);
}

// A buffer the caller is done with takes the text: the same text, in its storage when that is large
// enough, grown otherwise; an empty body still gives a buffer of nothing at all.
TEST(PairingKeyCodec, EncodingIntoAGivenBufferGivesTheSameText)
{
    for (const std::size_t room : {0u, 10u, 8000u}) {
        for (const std::size_t size : {1u, 18u, 4096u}) {
            SCOPED_TRACE(std::to_string(room) + " bytes of room, payload of " + std::to_string(size));
            const std::string payload = payloadOf(size);
            DataBuffer storage = buffer(std::string(room, 'o'));
            const auto* own = storage.data();
            DataBuffer text = encodeContent(key5, buffer(payload), std::move(storage));
            EXPECT_EQ(pairing_key_test::text(text), wireEncoding(key5, payload));
            if (room >= text.size()) {
                EXPECT_EQ(text.data(), own);
            }
            EXPECT_EQ(storage.capacity(), 0u);
        }
    }
    const DataBuffer empty = encodeContent(key5, DataBuffer(), buffer("room"));
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.capacity(), 0u);
    EXPECT_THROW(encodeContent("abc", buffer("payload"), buffer("room")), std::invalid_argument);
}

// The phrase and the payload are read apart: a fault in either, a text of the phrase alone, and
// padding among the phrase's groups are each what decoding the whole text says.
TEST(PairingKeyCodec, ThePhraseAndThePayloadAreDecodedAsOneText)
{
    const std::string scrambled = encode(key5, payloadOf(100));
    for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{23}, std::size_t{24}, std::size_t{25}, std::size_t{100}, scrambled.size() - 1}) {
        std::string broken = scrambled;
        broken[at] = '!';
        EXPECT_EQ(failureOf(key5, broken, false), "Invalid base64 text.") << at;
    }
    // Twenty-four characters are the phrase's six groups: nothing follows it.
    EXPECT_EQ(decode(key5, scrambled.substr(0, 24)), "");
    EXPECT_EQ(decode(key5, scrambled.substr(0, 28)), payloadOf(3));
    // Padding in the phrase's groups with more text after them is no base64 at all.
    std::string padded = scrambled.substr(0, 28);
    padded[22] = '=';
    padded[23] = '=';
    EXPECT_EQ(failureOf(key5, padded, false), "Invalid base64 text.");
    EXPECT_EQ(failureOf(key5, scrambled.substr(0, 26), false), "Invalid base64 text.");
}

TEST(PairingKeyCodec, TextThatIsNotBase64FailsAsTheDecoderSays)
{
    for (const std::string& scrambled : {std::string("not base64!"), std::string("abc"), std::string("====")}) {
        EXPECT_EQ(failureOf(key5, scrambled, false), "Invalid base64 text.");
    }
}

} // namespace
