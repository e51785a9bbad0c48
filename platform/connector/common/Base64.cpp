#include "platform/connector/common/Base64.hpp"

#include <boost/beast/core/detail/base64.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace connector::common {

namespace {

// Value of a base64 digit, or -1: one table look-up per character of every scrambled body.
int digitValue(std::uint8_t c)
{
    static const auto table = [] {
        std::array<std::int8_t, 256> values{};
        values.fill(-1);
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) {
            values[static_cast<std::uint8_t>(digits[i])] = static_cast<std::int8_t>(i);
        }
        return values;
    }();
    return table[c];
}

[[noreturn]] void invalidText()
{
    throw std::invalid_argument("Invalid base64 text.");
}

// The codec below does not check what it reads; the wire form admits exactly one spelling.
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

} // namespace

DataBuffer base64encode(const DataBuffer& content)
{
    if (content.empty()) {
        return DataBuffer();
    }
    // Bodies and frames of paired clients pass here twice per request: a table-driven codec, since a
    // filter pipeline costs more than the rest of such a request.
    namespace base64 = boost::beast::detail::base64;
    std::string encoded(base64::encoded_size(content.size()), '\0');
    encoded.resize(base64::encode(encoded.data(), content.data(), content.size()));
    DataBuffer buffer;
    buffer.reserve(encoded.size());
    buffer.append(encoded);
    return buffer;
}

DataBuffer base64decode(const DataBuffer& text)
{
    if (text.empty()) {
        return DataBuffer();
    }
    requireCanonical(text.data(), text.size());
    namespace base64 = boost::beast::detail::base64;
    std::string decoded(base64::decoded_size(text.size()), '\0');
    const auto used = base64::decode(decoded.data(), reinterpret_cast<const char*>(text.data()), text.size());
    decoded.resize(used.first);
    DataBuffer buffer;
    buffer.reserve(decoded.size());
    buffer.append(decoded);
    return buffer;
}

} // namespace connector::common
