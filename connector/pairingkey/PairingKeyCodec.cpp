#include "connector/pairingkey/PairingKeyCodec.hpp"

#include "connector/pairingkey/ConstantTime.hpp"
#include "connector/pairingkey/PairingKeyFailure.hpp"
#include "platform/connector/common/Base64.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace connector::pairing_key {

namespace {

constexpr std::size_t minimumKeyLength = 5;
constexpr std::size_t maximumKeyLength = 32;

bool validKey(const std::string& key) noexcept
{
    return key.size() >= minimumKeyLength && key.size() <= maximumKeyLength;
}

// XOR with the key repeated from its first byte; the same step scrambles and unscrambles.
void scramble(common::DataBuffer& buffer, const std::string& key) noexcept
{
    std::uint8_t* bytes = buffer.data();
    const std::size_t size = buffer.size();
    const std::size_t keyLength = key.size();
    // The key position is carried along: a division per byte would cost more than the rest.
    std::size_t k = 0;
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ static_cast<std::uint8_t>(key[k]));
        if (++k == keyLength) {
            k = 0;
        }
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
