#pragma once
// Text conversions of array values in the matrix library's style.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace matrix {

namespace detail {
// Destroys an owned array (null is ignored).
struct dxDestroy_deleter {
    void operator()(dxArray* a) const noexcept { dxDestroyArray(a); }
};
} // namespace detail

// An owned array.
using unique_dxarray_ptr = std::unique_ptr<dxArray, detail::dxDestroy_deleter>;

namespace detail {
// An owned copy that shares the data of `a` (copy on write) and outlives the running call. Null for
// a null array, and null when memory runs out (callers raise their allocation error).
VN_EXPORT unique_dxarray_ptr shared_copy(const dxArray* a);
// A new m-by-n structure array with these fields, in this order, every field value empty; null when
// memory runs out.
VN_EXPORT unique_dxarray_ptr create_struct(std::size_t m, std::size_t n, const std::vector<const char*>& fieldNames);
} // namespace detail

// Hands an owned array to the numeric product, for example into a command's output slot; the
// numeric product owns it from then on.
inline dxArray* to_dravex(unique_dxarray_ptr a) noexcept
{
    return a.release();
}

// The text of a character array (empty text for an empty or null array). Any other array throws
// std::invalid_argument.
VN_EXPORT std::u16string get_ustring(const dxArray* a);
VN_EXPORT std::string get_string(const dxArray* a);

} // namespace matrix
