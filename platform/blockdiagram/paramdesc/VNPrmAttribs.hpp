#pragma once
// A descriptor's attribute word: 64 bits whose meanings belong to the descriptor library (each
// descriptor kind and the engine read the bits they know).

#include "buildinfo/vn_export.hpp"

#include <concepts>
#include <cstdint>

class VN_EXPORT VNPrmAttribs {
public:
    constexpr VNPrmAttribs() noexcept = default;
    constexpr VNPrmAttribs(std::uint64_t word) noexcept : mWord(word) {}

    // The OR of the first word and every following word up to, not including, the first zero word:
    // create(0x8, 0x80, 0) is 0x88, create(0) is 0, create(0x1, 0, 0x2) is 0x1.
    template <std::integral... Words>
    static constexpr VNPrmAttribs create(std::uint64_t first, Words... further) noexcept
    {
        return VNPrmAttribs(orUpToZero(first, static_cast<std::uint64_t>(further)...));
    }

    constexpr std::uint64_t word() const noexcept { return mWord; }
    constexpr operator std::uint64_t() const noexcept { return mWord; }
    constexpr bool isSet(std::uint64_t bits) const noexcept { return (mWord & bits) != 0; }
    constexpr void set(std::uint64_t bits) noexcept { mWord |= bits; }
    constexpr void clear(std::uint64_t bits) noexcept { mWord &= ~bits; }

    // The words up to the first zero one, ORed.
    template <class... Rest>
    static constexpr std::uint64_t orUpToZero(std::uint64_t first, Rest... rest) noexcept
    {
        if (first == 0) {
            return 0;
        }
        if constexpr (sizeof...(Rest) == 0) {
            return first;
        } else {
            return first | orUpToZero(rest...);
        }
    }

private:
    std::uint64_t mWord = 0;
};
