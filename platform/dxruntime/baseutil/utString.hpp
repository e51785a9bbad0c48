#pragma once
// The services' byte-string tests.

#include "buildinfo/vn_export.hpp"

// True for a null text and for the empty text.
VN_EXPORT bool utIsEmptyString(const char* text) noexcept;
