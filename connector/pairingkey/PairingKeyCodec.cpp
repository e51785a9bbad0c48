#include "connector/pairingkey/PairingKeyCodec.hpp"

#include "connector/pairingkey/ConstantTime.hpp"
#include "connector/pairingkey/PairingKeyFailure.hpp"
#include "platform/connector/common/Base64.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace connector::pairing_key {

namespace {

constexpr std::size_t minimumKeyLength = 5;
constexpr std::size_t maximumKeyLength = 32;

bool validKey(const std::string& key) noexcept
{
    return key.size() >= minimumKeyLength && key.size() <= maximumKeyLength;
}

common::XorKey keyFrom(const std::string& key, std::size_t phase) noexcept
{
    return common::XorKey{reinterpret_cast<const std::uint8_t*>(key.data()), key.size(), phase};
}

// The check phrase is a whole number of base64 groups, so its text and the payload's are written one
// after the other, and read apart: the payload is never moved past the phrase.
static_assert(checkPhrase.size() % 3 == 0);
constexpr std::size_t phraseText = checkPhrase.size() / 3 * 4;

} // namespace

// The bytes are scrambled as they are encoded, from the key byte where the phrase leaves off: one pass
// over the payload, no work buffer.
common::DataBuffer encodeContent(const std::string& key, common::DataBuffer&& content)
{
    return encodeContent(key, std::move(content), common::DataBuffer());
}

common::DataBuffer encodeContent(const std::string& key, common::DataBuffer&& content, common::DataBuffer&& storage)
{
    common::DataBuffer payload(std::move(content));
    common::DataBuffer text(std::move(storage));
    if (payload.size() == 0) {
        return common::DataBuffer();
    }
    if (!validKey(key)) {
        throw PairingKeyFailure("Invalid pairing key.");
    }
    text.clear();
    text.reserve(phraseText + (payload.size() + 2) / 3 * 4);
    common::base64append(reinterpret_cast<const std::uint8_t*>(checkPhrase.data()), checkPhrase.size(), payload.data(),
                         payload.size(), text, keyFrom(key, 0));
    return text;
}

// The phrase's groups are unscrambled into a buffer of their own and the payload's straight into the
// result, each as it is decoded: the payload is written once, where it stays.
common::DataBuffer decodeContent(const std::string& key, common::DataBuffer&& content)
{
    const std::size_t checkPhraseLength = checkPhrase.size();

    if (content.size() == 0) {
        return common::DataBuffer();
    }
    if (!validKey(key)) {
        throw PairingKeyFailure("Invalid pairing key.");
    }
    const std::uint8_t* text = content.data();
    const std::size_t size = content.size();
    std::array<std::uint8_t, checkPhrase.size()> phrase{};
    std::size_t phraseBytes = 0;
    common::DataBuffer payload;
    try {
        if (size <= phraseText) {
            // Nothing after the phrase, perhaps not even all of it.
            phraseBytes = common::base64decode(text, size, phrase.data(), keyFrom(key, 0));
        } else {
            const std::size_t length = common::base64decodedSize(text, size) - checkPhraseLength;
            payload.reserve(length);
            common::base64decode(text, phraseText, size, phrase.data(), payload.extend(length), keyFrom(key, 0));
            phraseBytes = checkPhraseLength;
        }
    } catch (const std::invalid_argument& notBase64) {
        throw PairingKeyFailure(notBase64.what());
    }
    if (phraseBytes < checkPhraseLength) {
        throw PairingKeyFailure("Pairing key mismatch");
    }
    if (!equalInConstantTime(phrase.data(), reinterpret_cast<const std::uint8_t*>(checkPhrase.data()),
                             checkPhraseLength)) {
        throw PairingKeyFailure("Pairing key mismatch");
    }
    return payload;
}

} // namespace connector::pairing_key
