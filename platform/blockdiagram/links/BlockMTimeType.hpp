#pragma once
// The modification stamp of a library block as links record it: a file time and a counter that
// orders changes within one file time, compared as a pair.

#include "buildinfo/vn_export.hpp"

#include <compare>
#include <cstdint>
#include <limits>

struct VN_EXPORT BlockMTimeType {
    std::uint64_t fileTime = 0;
    std::uint16_t counter = 0;

    constexpr BlockMTimeType() noexcept = default;
    // A stamp of that file time and counter 0 (older records kept only the time).
    constexpr BlockMTimeType(std::uint64_t time, std::uint16_t count = 0) noexcept : fileTime(time), counter(count) {}

    friend constexpr auto operator<=>(const BlockMTimeType&, const BlockMTimeType&) noexcept = default;

    // Never set.
    static constexpr BlockMTimeType TimestampZero() noexcept { return {}; }
    // Always out of date: a link that records it is updated at the next chance.
    static constexpr BlockMTimeType TimestampForceUpdate() noexcept
    {
        return {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint16_t>::max()};
    }
};
