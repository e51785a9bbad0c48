#pragma once
// The scrambled form of message bodies that paired clients and the connector exchange. A body is
// prefixed with a fixed check phrase, combined byte by byte with the pairing key repeated from its
// first byte (XOR), and sent as base64 text; the receiver undoes this and requires the check phrase
// at the front, which proves that both sides hold the same key. The format has no nonce, salt or
// integrity tag: it is a shared-key scrambling that peers rely on bit for bit, not encryption.
//
// An empty body is empty text both ways, whatever the key. Otherwise keys must have 5 to 32 bytes.
// Failures are PairingKeyFailure (a std::invalid_argument) "Invalid pairing key." (key length, both
// directions) and "Pairing key mismatch" (decoding: too short or wrong check phrase); text that is
// not base64 fails with the base64 decoder's text, as a PairingKeyFailure too. Both functions are
// stateless and thread-safe.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <string>
#include <string_view>

namespace connector::pairing_key {

// The phrase in front of every scrambled body; every peer uses it, so changing it breaks every
// paired client.
inline constexpr std::string_view checkPhrase{"pairing-key-check:"};

// Scrambles content under key; returns the base64 text. content is consumed, also on failure.
VN_EXPORT common::DataBuffer encodeContent(const std::string& key, common::DataBuffer&& content);
// The same text written into storage's memory (what storage holds is dropped; it grows when too
// small): a caller that holds a buffer it is done with spares an allocation. storage is consumed too;
// an empty content still gives an empty buffer.
VN_EXPORT common::DataBuffer encodeContent(const std::string& key, common::DataBuffer&& content,
                                           common::DataBuffer&& storage);

// Unscrambles base64 text content under key; returns the payload. content is left unchanged.
VN_EXPORT common::DataBuffer decodeContent(const std::string& key, common::DataBuffer&& content);

} // namespace connector::pairing_key
