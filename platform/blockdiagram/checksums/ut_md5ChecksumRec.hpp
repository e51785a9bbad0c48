#pragma once
// A checksum record that accumulates bytes into an MD5 digest, used to notice changes (not for
// security). Alongside the digest it may keep detail texts that say what went in.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/checksums/vnChecksumValue.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class VN_EXPORT ut_md5ChecksumRec {
public:
    ut_md5ChecksumRec();
    ~ut_md5ChecksumRec();
    ut_md5ChecksumRec(const ut_md5ChecksumRec&) = delete;
    ut_md5ChecksumRec& operator=(const ut_md5ChecksumRec&) = delete;

    // Adds n bytes to the accumulated digest.
    void addn(const void* data, std::size_t n);
    // Adds UTF-16 text as two bytes per code unit, low byte first.
    void addText(std::u16string_view text);
    // The digest of everything added since the last reset (as four little-endian words of the
    // 16-byte digest); the accumulator starts again empty.
    vnChecksumValue getValueAndReset();

    // Detail texts describing what went into the value.
    void addDetail(std::string text) { mDetails.push_back(std::move(text)); }
    const std::vector<std::string>& getDetails() const noexcept { return mDetails; }
    void clearDetails() noexcept { mDetails.clear(); }

private:
    // The digest state lives in the record itself: records are made per checksum query, on paths
    // that must not allocate.
    static constexpr std::size_t DIGEST_STORAGE = 512;
    struct Digest;
    Digest& digest() noexcept;
    alignas(16) unsigned char mStorage[DIGEST_STORAGE];
    std::vector<std::string> mDetails;
};
