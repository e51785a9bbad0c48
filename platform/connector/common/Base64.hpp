#pragma once
// Base64 of data buffers, as every peer of the connector speaks it: the standard alphabet
// (A-Z a-z 0-9 + /), padded with "=" to a multiple of four characters, no line breaks.
//
// Decoding is strict: text that is not in exactly that form (a length that is not a multiple of four,
// any other character, "=" anywhere but at the end, non-zero bits under the padding) is refused with
// std::invalid_argument "Invalid base64 text.", so every text decodes in one way only.

#include "platform/connector/common/DataBuffer.hpp"

#include <cstddef>
#include <cstdint>

namespace connector::common {

DataBuffer base64encode(const DataBuffer& content);
// Appends the base64 text of size bytes at data to text. Texts appended one after another spell the
// concatenation of their bytes when every part but the last is a multiple of three bytes long.
void base64append(const std::uint8_t* data, std::size_t size, DataBuffer& text);
DataBuffer base64decode(const DataBuffer& text);

} // namespace connector::common
