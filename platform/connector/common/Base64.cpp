#include "platform/connector/common/Base64.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace connector::common {

namespace {

// Bodies and frames of paired clients pass here twice per request, so both directions go by tables:
// two characters per look-up when encoding, one look-up per character when decoding, each giving
// the character's bits already in place in the three bytes of its group.
constexpr const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Set in a decoded group by any character outside the alphabet.
constexpr std::uint32_t notADigit = 0x01000000u;

struct Tables {
    // Characters 0..3 of a group: their six bits at their place in the group's 24 bits, the first
    // byte lowest.
    std::array<std::array<std::uint32_t, 256>, 4> digit{};
    // The two characters of each twelve bits.
    std::array<std::array<char, 2>, 4096> pair{};
};

const Tables& tables()
{
    static const Tables built = [] {
        Tables t;
        for (auto& position : t.digit) {
            position.fill(notADigit);
        }
        for (std::uint32_t value = 0; value < 64; ++value) {
            const auto c = static_cast<std::uint8_t>(alphabet[value]);
            // The group's bytes are b0 = d0 << 2 | d1 >> 4, b1 = d1 << 4 | d2 >> 2, b2 = d2 << 6 | d3.
            t.digit[0][c] = value << 2;
            t.digit[1][c] = (value >> 4) | ((value & 0xf) << 12);
            t.digit[2][c] = ((value >> 2) << 8) | ((value & 0x3) << 22);
            t.digit[3][c] = value << 16;
        }
        for (std::size_t bits = 0; bits < 4096; ++bits) {
            t.pair[bits] = {alphabet[bits >> 6], alphabet[bits & 63]};
        }
        return t;
    }();
    return built;
}

[[noreturn]] void invalidText()
{
    throw std::invalid_argument("Invalid base64 text.");
}

void putGroup(std::uint8_t* out, std::uint32_t group, std::size_t bytes)
{
    out[0] = static_cast<std::uint8_t>(group);
    if (bytes > 1) {
        out[1] = static_cast<std::uint8_t>(group >> 8);
    }
    if (bytes > 2) {
        out[2] = static_cast<std::uint8_t>(group >> 16);
    }
}

} // namespace

DataBuffer base64encode(const DataBuffer& content)
{
    if (content.empty()) {
        return DataBuffer();
    }
    const Tables& t = tables();
    const std::uint8_t* in = content.data();
    const std::size_t size = content.size();
    DataBuffer text;
    text.reserve((size + 2) / 3 * 4);
    char* out = reinterpret_cast<char*>(text.extend((size + 2) / 3 * 4));
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3, out += 4) {
        const std::uint32_t bits = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        std::memcpy(out, t.pair[bits >> 12].data(), 2);
        std::memcpy(out + 2, t.pair[bits & 0xfff].data(), 2);
    }
    if (i < size) {
        const std::uint32_t bits = (std::uint32_t{in[i]} << 16) | (i + 1 < size ? std::uint32_t{in[i + 1]} << 8 : 0);
        std::memcpy(out, t.pair[bits >> 12].data(), 2);
        out[2] = i + 1 < size ? t.pair[bits & 0xfff][0] : '=';
        out[3] = '=';
    }
    return text;
}

DataBuffer base64decode(const DataBuffer& text)
{
    if (text.empty()) {
        return DataBuffer();
    }
    const std::size_t size = text.size();
    if (size % 4 != 0) {
        invalidText();
    }
    const Tables& t = tables();
    const std::uint8_t* in = text.data();
    const std::size_t padding = in[size - 1] != '=' ? 0 : in[size - 2] == '=' ? 2 : 1;
    const std::size_t groups = size / 4;
    DataBuffer bytes;
    bytes.reserve(groups * 3 - padding);
    std::uint8_t* out = bytes.extend(groups * 3 - padding);

    // Every group but the last has four digits: "=" is outside the alphabet there.
    std::uint32_t seen = 0;
    for (std::size_t g = 0; g + 1 < groups; ++g, in += 4, out += 3) {
        const std::uint32_t group = t.digit[0][in[0]] | t.digit[1][in[1]] | t.digit[2][in[2]] | t.digit[3][in[3]];
        seen |= group;
        putGroup(out, group, 3);
    }
    // The last group: the characters under the padding are not digits, and the bits of its last
    // digit that no byte takes must be zero, so that each text has one spelling only.
    std::uint32_t group = t.digit[0][in[0]] | t.digit[1][in[1]];
    if (padding < 2) {
        group |= t.digit[2][in[2]];
    }
    if (padding < 1) {
        group |= t.digit[3][in[3]];
    }
    seen |= group;
    if ((seen & notADigit) != 0) {
        invalidText();
    }
    if ((padding == 1 && (group >> 16 & 0xff) != 0) || (padding == 2 && (group >> 8 & 0xff) != 0)) {
        invalidText();
    }
    putGroup(out, group, 3 - padding);
    return bytes;
}

} // namespace connector::common
