#pragma once
// A 128-bit checksum as the interface model stores it: four 32-bit words, stored as a word list.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <array>
#include <cstdint>

namespace vn::sysarchModel::design {

using ChecksumWords = std::array<std::uint32_t, 4>;

// The four words of a stored checksum; an unset one reads as all zero.
VN_EXPORT ChecksumWords toChecksumWords(const mdf::core::Words& words);
VN_EXPORT mdf::core::Words toWords(const ChecksumWords& checksum);

} // namespace vn::sysarchModel::design
