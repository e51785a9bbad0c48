/*
 * Hashes bytes with Crypto++ behind a private engine, which keeps its types out of the header, and
 * encodes bytes as Base64 text.
 */
#include "platform/modeling/opc/Sha512.hpp"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/sha.h>

namespace crypto {

struct Sha512::Impl {
    CryptoPP::SHA512 hash;
};

Sha512::Sha512() : mImpl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
Sha512::~Sha512() = default;

void Sha512::update(const void* data, std::size_t size)
{
    mImpl->hash.Update(static_cast<const CryptoPP::byte*>(data), size);
}

Sha512::Digest Sha512::finish()
{
    Digest digest{};
    mImpl->hash.Final(digest.data());
    return digest;
}

Sha512::Digest Sha512::of(std::string_view bytes)
{
    Sha512 engine;
    engine.update(bytes);
    return engine.finish();
}

std::string toBase64(const void* data, std::size_t size)
{
    std::string text;
    // The true argument pumps all input during construction, so the text is complete right after;
    // the source owns the encoder and its sink.
    CryptoPP::StringSource source(static_cast<const CryptoPP::byte*>(data), size, true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

} // namespace crypto
