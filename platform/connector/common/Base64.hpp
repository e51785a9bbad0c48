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

// A key the bytes are combined with (XOR) on their way into or out of base64, repeated over them:
// byte p (counted from 0 at the first byte encoded or decoded) with bytes[(phase + p) % size]. A key
// of size 0 leaves the bytes as they are. Combining as part of the conversion spares a pass of its
// own over the bytes.
struct XorKey {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t phase = 0;
};

// As base64append, each byte combined with key before it is encoded.
void base64append(const std::uint8_t* data, std::size_t size, DataBuffer& text, const XorKey& key);
// As two calls of the one above, the first of the headSize bytes at head and the second of the
// bodySize bytes at body, the key running on from the first part into the second (the body's first
// byte is combined as byte headSize of the stream): the key is laid out for both at once.
void base64append(const std::uint8_t* head, std::size_t headSize, const std::uint8_t* body, std::size_t bodySize,
                  DataBuffer& text, const XorKey& key);
// The number of bytes size characters at text decode to; a size that is not a multiple of four is
// refused as base64decode refuses it.
std::size_t base64decodedSize(const std::uint8_t* text, std::size_t size);
// Decodes the size characters at text into out (room for base64decodedSize bytes), each byte
// combined with key, and returns the bytes written; faults as base64decode, found anywhere in the
// text before it returns (out then holds nothing of use). With last false the characters are the
// front of a longer text: whole groups, where "=" is a fault.
std::size_t base64decode(const std::uint8_t* text, std::size_t size, std::uint8_t* out, const XorKey& key,
                         bool last = true);

// As two calls of the one above: the first headSize characters of the size at text (whole groups,
// with last false) into headOut, which then holds headSize / 4 * 3 bytes, then the rest into bodyOut
// (room for base64decodedSize of it), the key running on from the first part into the second.
// Returns the bytes written into bodyOut; faults as those two calls, and a headSize that is not a
// whole number of groups within the text is one too.
std::size_t base64decode(const std::uint8_t* text, std::size_t headSize, std::size_t size, std::uint8_t* headOut,
                         std::uint8_t* bodyOut, const XorKey& key);

// The widest steps the conversions may take where the processor has them: 2 the 64-character
// steps, 1 the 32-character ones, 0 the tables alone. Every width gives the same text and bytes and
// finds the same faults, so a machine with the widest still checks the narrower ones. Answers the
// limit before.
int limitBase64Steps(int widest);

} // namespace connector::common
