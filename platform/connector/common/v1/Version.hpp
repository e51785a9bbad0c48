#pragma once
// Version of a versioned connector message: (major, minor), passed by value.

#include <cstdint>

namespace connector::common::v1 {

class Version {
public:
    // The common library's default version.
    constexpr Version() noexcept = default;
    constexpr Version(std::uint16_t majorNumber, std::uint16_t minorNumber) noexcept
        : majorPart(majorNumber), minorPart(minorNumber)
    {
    }

    constexpr std::uint16_t majorNumber() const noexcept { return majorPart; }
    constexpr std::uint16_t minorNumber() const noexcept { return minorPart; }

    friend constexpr bool operator==(Version, Version) noexcept = default;

private:
    std::uint16_t majorPart = 1;
    std::uint16_t minorPart = 0;
};

} // namespace connector::common::v1
