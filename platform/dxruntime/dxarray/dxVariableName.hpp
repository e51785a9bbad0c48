#pragma once
// The array library's check of a variable name.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <string_view>

// The longest variable name the array library accepts.
inline constexpr std::size_t DX_MAX_VARIABLE_NAME_LENGTH = 63;

// A letter first, then letters, digits and underscores, at most DX_MAX_VARIABLE_NAME_LENGTH
// characters (ASCII only).
VN_EXPORT bool dxIsValidVariableName(std::u16string_view name) noexcept;
