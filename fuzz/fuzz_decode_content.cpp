// Unscrambling of client bodies: any key and any text either decode or fail with one of the
// codec's own failures, never leave the text changed, and a text that decodes to a payload is the
// one the encoder makes of that payload (the format admits one spelling per payload).
//
// Input: one byte for the key length (0 to 39, so invalid lengths come up too), the key, the text.

#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

using connector::common::DataBuffer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::size_t keyLength = data[0] % 40;
    ++data;
    --size;
    if (keyLength > size) {
        keyLength = size;
    }
    const std::string key(reinterpret_cast<const char*>(data), keyLength);
    DataBuffer content;
    content.append(data + keyLength, size - keyLength);
    const std::string text = content.toString();

    try {
        DataBuffer payload = connector::pairing_key::decodeContent(key, std::move(content));
        if (content.toString() != text) {
            __builtin_trap();
        }
        const bool validKey = key.size() >= 5 && key.size() <= 32;
        if (!text.empty() && !validKey) {
            __builtin_trap();
        }
        if (payload.size() > 0 && connector::pairing_key::encodeContent(key, std::move(payload)).toString() != text) {
            __builtin_trap();
        }
    } catch (const std::invalid_argument& failure) {
        const std::string what = failure.what();
        if (what != "Invalid pairing key." && what != "Pairing key mismatch" && what != "Invalid base64 text.") {
            __builtin_trap();
        }
    }
    return 0;
}
