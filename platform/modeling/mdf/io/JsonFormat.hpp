#pragma once
// The JSON form of a whole model, as the serializer writes it and the parser reads it back.
//
//     {
//       "format": "mdf.core.model+json",
//       "version": 1,
//       "model": "8c1e...-...",                      the model's id
//       "elements": [                                every valid element, in creation order
//         {
//           "metaclass": "vn.sysarchModel.design.ComponentInterface",   qualified class name
//           "id": "0f3a...-...",                    the element's id, lower-case 8-4-4-4-12 form
//           "name": "top/A",
//           "properties": {                          in the class's property order
//             "sid": 7,                              integer (64-bit signed)
//             "contentCS": [1, 2, 3, 4],             words: unsigned 32-bit integers
//             "ownedInputPorts": ["5d2c...", ...],   a collection: the ids of its elements, in order
//             "parent": "77aa...",                   one reference: an id
//             "unit": "m/s", "flag": true            text (UTF-8), truth value
//           }
//         }
//       ]
//     }
//
// An attribute that was never set and an empty reference or collection are left out. The way back
// of a containment (the contained end's opposite) is not written: containing the element restores
// it. Of the two ends of any other two-way reference only one is written (the collection end when
// one end holds one element, else the end whose name orders first); setting it restores the other.
// Every reference names an element of the same model.
//
// The parser makes a new model, creates every element first (so a reference may name an element
// that comes later) and then sets their properties in file order, under the model's usual rules.
// It takes only a text that the model can hold as it stands, so that nothing of it is dropped on
// the way: each object gives a key once, each element has at most one container (named from the
// container's side, from its own way back, or from both alike) and does not end up inside itself,
// and a words attribute of fixed length (a checksum's four) has that many words.
// Any fault ends the parse before the model is handed out: fl::except::Exception over one of the
// Json* messages of mdf:messages, naming the fault and its place: a JSON pointer into the document,
// or "byte N" (the offset from 0) for a fault of the text itself.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string_view>

namespace mdf::core::io {

inline constexpr std::string_view kJsonFormatName = "mdf.core.model+json";
inline constexpr std::int64_t kJsonFormatVersion = 1;

// What the parser reads at most (a setting: the defaults hold until changed).
struct VN_EXPORT JsonLimits {
    std::uint64_t maxBytes = std::uint64_t{256} << 20; // 256 MiB of text
    std::uint32_t maxDepth = 16;                       // nesting of arrays and objects
    std::uint64_t maxElements = 4'000'000;
};

} // namespace mdf::core::io
