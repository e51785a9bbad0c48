#include "connector/pairingkey/PairingCookie.hpp"

#include "connector/pairingkey/ConstantTime.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace connector::pairing_key {

CookieCheck checkPairingCookie(const std::string& key, const std::string& token, const std::string& cookie) noexcept
{
    try {
        common::DataBuffer scrambled;
        scrambled.reserve(cookie.size());
        scrambled.append(cookie);
        const std::string text = decodeContent(key, std::move(scrambled)).toString();

        // A shorter text is compared whole, and so cannot match.
        if (text.size() < token.size() ||
            !equalInConstantTime(reinterpret_cast<const std::uint8_t*>(text.data()),
                                 reinterpret_cast<const std::uint8_t*>(token.data()), token.size())) {
            return CookieCheck::WrongToken;
        }
        const std::string stated = text.substr(token.size());
        const char* begin = stated.c_str();
        char* end = nullptr;
        errno = 0;
        const unsigned long length = std::strtoul(begin, &end, 10);
        if (end == begin || errno == ERANGE) {
            return CookieCheck::Rejected;
        }
        return length == key.size() ? CookieCheck::Accepted : CookieCheck::Rejected;
    } catch (...) {
        return CookieCheck::Rejected;
    }
}

} // namespace connector::pairing_key
