#include "connector/pairingkey/PairingKeyCodec.hpp"

#include "connector/pairingkey/ConstantTime.hpp"
#include "connector/pairingkey/PairingKeyFailure.hpp"
#include "platform/connector/common/Base64.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace connector::pairing_key {

namespace {

constexpr std::size_t minimumKeyLength = 5;
constexpr std::size_t maximumKeyLength = 32;

bool validKey(const std::string& key) noexcept
{
    return key.size() >= minimumKeyLength && key.size() <= maximumKeyLength;
}

// XOR with the key repeated, its byte (phase mod key length) on the first byte; the same step
// scrambles and unscrambles. Bodies are combined sixteen bytes at a time with the key repeated
// sixteen times over, whose blocks then come back in turn: a step per byte would cost more than the
// rest of a request.
void scramble(std::uint8_t* bytes, std::size_t size, const std::string& key, std::size_t phase = 0) noexcept
{
    using Block = std::uint8_t __attribute__((vector_size(16)));
    constexpr std::size_t blockSize = sizeof(Block);
    const std::size_t keyLength = key.size();
    // Every byte of the period is written before it is read: the key once, then doubled.
    std::array<std::uint8_t, maximumKeyLength * blockSize> repeated;
    const std::size_t period = keyLength * blockSize;
    const std::size_t from = phase % keyLength;
    std::memcpy(repeated.data(), key.data() + from, keyLength - from);
    std::memcpy(repeated.data() + keyLength - from, key.data(), from);
    for (std::size_t filled = keyLength; filled < period; filled *= 2) {
        std::memcpy(repeated.data() + filled, repeated.data(), filled);
    }

    std::size_t i = 0;
    for (; i + period <= size; i += period) {
        for (std::size_t at = 0; at < period; at += blockSize) {
            Block chunk;
            Block mask;
            std::memcpy(&chunk, bytes + i + at, blockSize);
            std::memcpy(&mask, repeated.data() + at, blockSize);
            chunk ^= mask;
            std::memcpy(bytes + i + at, &chunk, blockSize);
        }
    }
    for (std::size_t k = 0; i < size; ++i, ++k) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ repeated[k]);
    }
}

// The check phrase is a whole number of base64 groups, so its text and the payload's can be written
// one after the other, without a buffer that holds both.
static_assert(checkPhrase.size() % 3 == 0);

} // namespace

common::DataBuffer encodeContent(const std::string& key, common::DataBuffer&& content)
{
    common::DataBuffer payload(std::move(content));
    if (payload.size() == 0) {
        return common::DataBuffer();
    }
    if (!validKey(key)) {
        throw PairingKeyFailure("Invalid pairing key.");
    }
    // The scrambled phrase, then the payload scrambled in place from where the phrase leaves the key.
    std::array<std::uint8_t, checkPhrase.size()> phrase{};
    std::memcpy(phrase.data(), checkPhrase.data(), phrase.size());
    scramble(phrase.data(), phrase.size(), key);
    scramble(payload.data(), payload.size(), key, phrase.size());
    common::DataBuffer text;
    text.reserve(phrase.size() / 3 * 4 + (payload.size() + 2) / 3 * 4);
    common::base64append(phrase.data(), phrase.size(), text);
    common::base64append(payload.data(), payload.size(), text);
    return text;
}

common::DataBuffer decodeContent(const std::string& key, common::DataBuffer&& content)
{
    const std::size_t checkPhraseLength = checkPhrase.size();

    if (content.size() == 0) {
        return common::DataBuffer();
    }
    if (!validKey(key)) {
        throw PairingKeyFailure("Invalid pairing key.");
    }
    common::DataBuffer decoded;
    try {
        decoded = common::base64decode(content);
    } catch (const std::invalid_argument& notBase64) {
        throw PairingKeyFailure(notBase64.what());
    }
    scramble(decoded.data(), decoded.size(), key);
    if (decoded.size() < checkPhraseLength) {
        throw PairingKeyFailure("Pairing key mismatch");
    }
    if (!equalInConstantTime(decoded.data(), reinterpret_cast<const std::uint8_t*>(checkPhrase.data()),
                             checkPhraseLength)) {
        throw PairingKeyFailure("Pairing key mismatch");
    }
    if (decoded.size() == checkPhraseLength) {
        return common::DataBuffer();
    }
    // The payload stays in the decoded buffer: a copy of its own would cost a body-sized allocation.
    decoded.dropFront(checkPhraseLength);
    return decoded;
}

} // namespace connector::pairing_key
