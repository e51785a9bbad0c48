#pragma once
// A 128-bit checksum value: four 32-bit words, compared word by word.

#include <array>
#include <cstdint>

struct vnChecksumValue {
    std::array<std::uint32_t, 4> words{};

    friend bool operator==(const vnChecksumValue& a, const vnChecksumValue& b) noexcept = default;
};
