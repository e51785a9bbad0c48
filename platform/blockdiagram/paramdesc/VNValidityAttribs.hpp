#pragma once
// The validity word of a numeric-expression descriptor: what values its expression may take (the
// bits belong to the descriptor library). A word made by create always carries 0x40000000; a
// default-constructed word is empty (0).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

#include <concepts>
#include <cstdint>

class VN_EXPORT VNValidityAttribs {
public:
    static constexpr std::uint64_t BASE = 0x40000000;

    constexpr VNValidityAttribs() noexcept = default;
    constexpr VNValidityAttribs(std::uint64_t word) noexcept : mWord(word) {}

    // 0x40000000 ORed with the first word and every following word up to the first zero word:
    // create(0) is 0x40000000, create(0x1, 0) is 0x40000001.
    template <std::integral... Words>
    static constexpr VNValidityAttribs create(std::uint64_t first, Words... further) noexcept
    {
        return VNValidityAttribs(BASE | VNPrmAttribs::orUpToZero(first, static_cast<std::uint64_t>(further)...));
    }

    constexpr std::uint64_t word() const noexcept { return mWord; }
    constexpr operator std::uint64_t() const noexcept { return mWord; }
    constexpr bool isSet(std::uint64_t bits) const noexcept { return (mWord & bits) != 0; }

private:
    std::uint64_t mWord = 0;
};
