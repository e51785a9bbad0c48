#pragma once
// The check of the pairing cookie "pem" that a web-socket client sends with its upgrade: unscrambled
// with the pairing key, it must be the handshake token followed by the key's length in bytes as
// decimal digits (read as the C library's strtoul reads base 10: leading blanks and a sign allowed,
// anything after the digits ignored). The check never throws: a cookie that does not decode with the
// key, a missing or wrong number are a rejection.

#include <string>

namespace connector::pairing_key {

enum class CookieCheck {
    Accepted,
    // Decoded, but the token is not at the front.
    WrongToken,
    // Not decodable with the key, or the length is missing or wrong.
    Rejected,
};

CookieCheck checkPairingCookie(const std::string& key, const std::string& token, const std::string& cookie) noexcept;

} // namespace connector::pairing_key
