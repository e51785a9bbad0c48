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

// XOR with the key repeated from its first byte; the same step scrambles and unscrambles. Bodies are
// combined eight bytes at a time with the key repeated eight times over, whose words then come back
// in turn: a step per byte would cost more than the rest of a request.
void scramble(common::DataBuffer& buffer, const std::string& key) noexcept
{
    std::uint8_t* bytes = buffer.data();
    const std::size_t size = buffer.size();
    const std::size_t keyLength = key.size();
    std::array<std::uint8_t, maximumKeyLength * sizeof(std::uint64_t)> repeated{};
    const std::size_t period = keyLength * sizeof(std::uint64_t);
    for (std::size_t at = 0; at < period; at += keyLength) {
        std::memcpy(repeated.data() + at, key.data(), keyLength);
    }
    std::array<std::uint64_t, maximumKeyLength> words{};
    std::memcpy(words.data(), repeated.data(), period);

    std::size_t i = 0;
    for (; i + period <= size; i += period) {
        for (std::size_t w = 0; w < keyLength; ++w) {
            std::uint64_t chunk;
            std::memcpy(&chunk, bytes + i + w * sizeof(chunk), sizeof(chunk));
            chunk ^= words[w];
            std::memcpy(bytes + i + w * sizeof(chunk), &chunk, sizeof(chunk));
        }
    }
    for (std::size_t k = 0; i < size; ++i, ++k) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ repeated[k]);
    }
}

} // namespace

common::DataBuffer encodeContent(const std::string& key, common::DataBuffer&& content)
{
    common::DataBuffer payload(std::move(content));
    if (payload.size() == 0) {
        return common::DataBuffer();
    }
    common::DataBuffer work;
    work.reserve(checkPhrase.size() + payload.size());
    work.append(checkPhrase.data(), checkPhrase.size());
    work.append(std::move(payload));
    if (!validKey(key)) {
        throw PairingKeyFailure("Invalid pairing key.");
    }
    scramble(work, key);
    return common::base64encode(work);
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
    scramble(decoded, key);
    if (decoded.size() < checkPhraseLength) {
        throw PairingKeyFailure("Pairing key mismatch");
    }
    if (!equalInConstantTime(decoded.data(), reinterpret_cast<const std::uint8_t*>(checkPhrase.data()),
                             checkPhraseLength)) {
        throw PairingKeyFailure("Pairing key mismatch");
    }
    common::DataBuffer payload;
    const std::size_t payloadLength = decoded.size() - checkPhraseLength;
    if (payloadLength > 0) {
        payload.reserve(payloadLength);
        payload.append(decoded.data() + checkPhraseLength, payloadLength);
    }
    return payload;
}

} // namespace connector::pairing_key
