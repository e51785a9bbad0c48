#pragma once
// Services of artefact cache packages shared with every package kind: the part checksum and the
// feature that sets how new packages compress their parts.
//
// The part checksum is a salted SHA-512 digest of a file's bytes. Anyone who knows the salt can
// recompute it, so it only tells that a part still holds what was written into it (a check against
// damage, never against deliberate change); nothing may take it as proof of who made a package.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <vector>

VN_DECLARE_FEATURE(VNXCCompressionType);

namespace mdlref {

// The Base64 text of SHA-512 of the file's bytes; with a salt, of SHA-512 of that digest followed by
// the salt (88 characters). A file that cannot be read raises Vantric:protectedModel:CouldNotReadFile.
VN_EXPORT vnsvString getHashForFile(const vnsvString& fileName);
VN_EXPORT vnsvString getHashForFile(const vnsvString& fileName, const std::vector<std::uint8_t>& salt);

// The salt of part checksums: a setting whose default (20 bytes) every component that writes or
// checks packages shares, so that packages stay readable between them.
VN_EXPORT std::vector<std::uint8_t> getPartChecksumSalt();
VN_EXPORT void setPartChecksumSalt(std::vector<std::uint8_t> salt);
VN_EXPORT const std::vector<std::uint8_t>& getDefaultPartChecksumSalt();

} // namespace mdlref
