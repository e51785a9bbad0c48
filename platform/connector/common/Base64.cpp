#include "platform/connector/common/Base64.hpp"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace connector::common {

namespace {

// Value of a base64 digit, or -1.
int digitValue(std::uint8_t c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

[[noreturn]] void invalidText()
{
    throw std::invalid_argument("Invalid base64 text.");
}

// The codec below skips what it does not understand; the wire form admits exactly one spelling.
void requireCanonical(const std::uint8_t* text, std::size_t size)
{
    if (size % 4 != 0) {
        invalidText();
    }
    std::size_t padding = 0;
    if (text[size - 1] == '=') {
        padding = text[size - 2] == '=' ? 2 : 1;
    }
    const std::size_t digits = size - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        if (digitValue(text[i]) < 0) {
            invalidText();
        }
    }
    // The last digit before the padding carries bits that no byte fills: they must be zero.
    if (padding == 1 && (digitValue(text[digits - 1]) & 0x3) != 0) {
        invalidText();
    }
    if (padding == 2 && (digitValue(text[digits - 1]) & 0xf) != 0) {
        invalidText();
    }
}

DataBuffer toBuffer(const std::string& bytes)
{
    DataBuffer buffer;
    buffer.reserve(bytes.size());
    buffer.append(bytes);
    return buffer;
}

} // namespace

DataBuffer base64encode(const DataBuffer& content)
{
    if (content.empty()) {
        return DataBuffer();
    }
    std::string encoded;
    encoded.reserve((content.size() + 2) / 3 * 4);
    CryptoPP::StringSource source(content.data(), content.size(), true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(encoded), false));
    return toBuffer(encoded);
}

DataBuffer base64decode(const DataBuffer& text)
{
    if (text.empty()) {
        return DataBuffer();
    }
    requireCanonical(text.data(), text.size());
    std::string decoded;
    decoded.reserve(text.size() / 4 * 3);
    CryptoPP::StringSource source(text.data(), text.size(), true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(decoded)));
    return toBuffer(decoded);
}

} // namespace connector::common
