/*
 * Runs an MD5 state that is built in place inside the record's byte storage. Adds change it in
 * call order, and reading the value restarts it while the detail texts stay.
 */
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"

// Must stand before the include: it makes Crypto++ offer the class under the name
// CryptoPP::Weak::MD5.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <array>
#include <new>

struct ut_md5ChecksumRec::Digest {
    CryptoPP::Weak::MD5 md5;
};

ut_md5ChecksumRec::ut_md5ChecksumRec()
{
    static_assert(sizeof(Digest) <= DIGEST_STORAGE && alignof(Digest) <= 16,
                  "the digest state must fit the record's storage");
    new (mStorage) Digest();
}

ut_md5ChecksumRec::~ut_md5ChecksumRec()
{
    // The state came from placement new in raw bytes, so nothing else would run its destructor.
    digest().~Digest();
}

ut_md5ChecksumRec::Digest& ut_md5ChecksumRec::digest() noexcept
{
    return *std::launder(reinterpret_cast<Digest*>(mStorage));
}

void ut_md5ChecksumRec::addn(const void* data, std::size_t n)
{
    if (n != 0) {
        digest().md5.Update(static_cast<const CryptoPP::byte*>(data), n);
    }
}

void ut_md5ChecksumRec::addText(std::u16string_view text)
{
    // Splitting by shifts keeps the digest independent of the host's byte order: 0x0416 goes in as
    // 16, then 04.
    for (const char16_t unit : text) {
        const std::array<unsigned char, 2> bytes{static_cast<unsigned char>(unit & 0xFF),
                                                 static_cast<unsigned char>((unit >> 8) & 0xFF)};
        addn(bytes.data(), bytes.size());
    }
}

vnChecksumValue ut_md5ChecksumRec::getValueAndReset()
{
    std::array<CryptoPP::byte, CryptoPP::Weak::MD5::DIGESTSIZE> bytes{};
    digest().md5.Final(bytes.data()); // Final also restarts the accumulator
    vnChecksumValue value;
    for (std::size_t w = 0; w < value.words.size(); ++w) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            // The first byte lands lowest: 01 02 03 04 gives 0x04030201.
            word |= static_cast<std::uint32_t>(bytes[w * 4 + b]) << (8 * b);
        }
        value.words[w] = word;
    }
    return value;
}
