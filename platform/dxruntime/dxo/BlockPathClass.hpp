#pragma once
// The class "Vantric.BlockPath" of the numeric product: a path of blocks through a hierarchy of
// referenced models, one full block path per level from the top model down. Its constructor takes a
// 1-by-n cell array of character arrays; an object array of the class holds one path per element
// (property "Paths": that cell array). The stand-in registers the class methods when the library
// loads; each takes the object as its first input:
//
//     "BlockPath" (cell)        -> a 1-by-1 object
//     "getLength" (object)      -> the number of paths (double)
//     "getBlock" (object, i)    -> path i (1-based double) as a character array
//     "getAsString" (object)    -> the text form: {'p1', 'p2'}
//
//     dxArray* in[2] = {object, dxCreateDoubleScalar(1)};
//     omCallMethod("Vantric.BlockPath", "getBlock", 1, &out, 2, in);

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace dxo::blockpath {
inline constexpr const char* CLASS_NAME = "Vantric.BlockPath";
// A new 1-by-1 object (temporary) of the paths of the cell array. Anything but a cell of character
// arrays (an empty cell included: no paths) throws std::invalid_argument.
VN_EXPORT dxArray* construct(const dxArray* cell);
// The paths of element i of an object array of the class; empty for anything else.
VN_EXPORT std::vector<std::u16string> paths(const dxArray* object, std::size_t i = 0);
// A new 1-by-1 object of element i of an object array of the class; null when out of range or no
// such object array.
VN_EXPORT dxArray* element(const dxArray* objects, std::size_t i);
// A new 1-by-n object array of the class from element 0 of each given object (null entries and
// objects of other classes throw std::invalid_argument).
VN_EXPORT dxArray* matrix(const std::vector<const dxArray*>& objects);
} // namespace dxo::blockpath
