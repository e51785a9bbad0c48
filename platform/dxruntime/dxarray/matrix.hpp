#pragma once
// The array API's C++ helpers over dxArray: texts out of character arrays, new character arrays from
// bytes, and the hand-over of an owned array to the desktop.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/codecvt_ustring_to_string.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace matrix {

struct VN_EXPORT array_deleter {
    void operator()(dxArray* a) const noexcept;
};

// An array owned by its holder until it is handed over.
using unique_array = std::unique_ptr<dxArray, array_deleter>;

// The text of a character array as UTF-8 bytes; std::invalid_argument "Expected a character array."
// for any other array (a null one included).
VN_EXPORT std::string get_string(const dxArray* a);
// The text of a character array converted with converter.
VN_EXPORT std::string get_string(const dxArray* a, const fl::i18n::codecvt_ustring_to_string& converter);

// A 1-by-N character array of the UTF-8 text in bytes[0, count); null bytes are kept.
VN_EXPORT unique_array create(const char* bytes, std::size_t count);

// Hands the array over to the desktop: the caller owns it no longer.
VN_EXPORT dxArray* to_dravex(unique_array&& a) noexcept;

// Arrays whose dimensions the class system keeps opaquely get their dimensions filled in before they
// are counted. The arrays of this runtime always carry theirs: nothing to do.
VN_EXPORT void _complete_opaque_dimensions(const dxArray* a) noexcept;

} // namespace matrix
