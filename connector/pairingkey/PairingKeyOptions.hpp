#pragma once
// The configuration options that the pairing-key stages follow, and their defaults.

#include <string_view>

namespace connector::pairing_key {

// The pairing key: its text; empty while the connector is not paired.
inline constexpr std::string_view keyOption{"connector.pairingKey.key"};

// The token at the front of a web-socket client's pairing cookie (its clients send it, so changing
// it locks out every client that still uses the old one). A text; an empty text is not taken.
inline constexpr std::string_view handshakeTokenOption{"connector.pairingKey.handshakeToken"};
inline constexpr std::string_view defaultHandshakeToken{"PkHandshake7Qm2Xv9Tr4Lz8Wc3Nb6Yd1Fs"};

// The largest request body, in bytes, that the HTTP stage collects before it answers with a failure.
// An unsigned or a positive integer; other values are not taken.
inline constexpr std::string_view maxBodySizeOption{"connector.pairingKey.maxBodySize"};
inline constexpr unsigned int defaultMaxBodySize = 64u * 1024u * 1024u;

} // namespace connector::pairing_key
