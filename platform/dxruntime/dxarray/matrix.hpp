#pragma once
// Text conversions of array values in the matrix library's style.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <string>

namespace matrix {

namespace detail {
// Destroys an owned array (null is ignored).
struct dxDestroy_deleter {
    void operator()(dxArray* a) const noexcept { dxDestroyArray(a); }
};
} // namespace detail

// An owned array.
using unique_dxarray_ptr = std::unique_ptr<dxArray, detail::dxDestroy_deleter>;

// The text of a character array (empty text for an empty or null array). Any other array throws
// std::invalid_argument.
VN_EXPORT std::u16string get_ustring(const dxArray* a);
VN_EXPORT std::string get_string(const dxArray* a);

} // namespace matrix
