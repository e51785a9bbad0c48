#pragma once
// Comparison of secret-dependent bytes whose time does not depend on where they first differ.

#include <cstddef>
#include <cstdint>

namespace connector::pairing_key {

// Whether the count bytes at a and b are equal; every byte is looked at.
bool equalInConstantTime(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) noexcept;

} // namespace connector::pairing_key
