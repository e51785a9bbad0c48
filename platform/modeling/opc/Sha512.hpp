#pragma once
// SHA-512 digests on Crypto++, and the standard Base64 text of bytes.

#include "buildinfo/vn_export.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace crypto {

class VN_EXPORT Sha512 {
public:
    using Digest = std::array<std::uint8_t, 64>;

    Sha512();
    ~Sha512();
    Sha512(const Sha512&) = delete;
    Sha512& operator=(const Sha512&) = delete;

    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything given so far; the engine starts over afterwards.
    Digest finish();

    static Digest of(std::string_view bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

// RFC 4648 Base64 with "=" padding and no line breaks.
VN_EXPORT std::string toBase64(const void* data, std::size_t size);

} // namespace crypto
