#pragma once
// Services of artefact cache packages: the part checksum shared with every package kind, the feature
// switches of the cache, and the commands through which the numeric product creates, reads and edits
// cache packages.
//
// The part checksum is a salted SHA-512 digest of a file's bytes. Anyone who knows the salt can
// recompute it, so it only tells that a part still holds what was written into it (a check against
// damage, never against deliberate change); nothing may take it as proof of who made a package.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstdint>
#include <vector>

// "PackagedArtifacts" turns the cache commands on; "VNXCCompressionType" sets how new packages
// compress their parts. The other six are registered for components that query them by name.
VN_DECLARE_FEATURE(PackagedArtifacts);
VN_DECLARE_FEATURE(MissingPackagedArtifactsDiagnostic);
VN_DECLARE_FEATURE(PackagedToUnpackagedRebuild);
VN_DECLARE_FEATURE(AlwaysUsePackageNoRebuild);
VN_DECLARE_FEATURE(VantricCacheLocation);
VN_DECLARE_FEATURE(OmitObjFromVNXC);
VN_DECLARE_FEATURE(VNXCCompressionType);
VN_DECLARE_FEATURE(VNXCCopyToDemos);

class vnsvDiagnosticImpl;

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

// The cache commands, in the numeric product's gateway form: output count, output slots, input count
// and inputs. Each returns a diagnostic (the caller's) or null on success: Vantric:cache:featureOff
// while "PackagedArtifacts" is 0, and the argument-count diagnostic for wrong counts; in both cases
// nothing is opened or written. Errors of the work itself leave as exceptions with the cache
// messages.
//
// Inputs: name, package file, parts, relationships, current-folder browser.
VN_EXPORT vnsvDiagnosticImpl* drx_package_model_artifacts(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[]);
// Inputs: package file, folder, relationship name, year.
VN_EXPORT vnsvDiagnosticImpl* drx_write_pkg_parts_in_relationship_to_dir(int nlhs, dxArray* plhs[], int nrhs,
                                                                         const dxArray* prhs[]);
// Inputs: package file and the two qualifiers; output: the extra information.
VN_EXPORT vnsvDiagnosticImpl* drx_get_packaged_model_extra_information(int nlhs, dxArray* plhs[], int nrhs,
                                                                       const dxArray* prhs[]);
// Input: package file; output: the master information.
VN_EXPORT vnsvDiagnosticImpl* drx_get_packaged_model_master_information(int nlhs, dxArray* plhs[], int nrhs,
                                                                        const dxArray* prhs[]);
// Inputs: package file, parts, relationships, current-folder browser.
VN_EXPORT vnsvDiagnosticImpl* drx_add_packaged_model_artifacts(int nlhs, dxArray* plhs[], int nrhs,
                                                               const dxArray* prhs[]);
// Inputs: package file, relationship name, year and two texts that are not used.
VN_EXPORT vnsvDiagnosticImpl* drx_delete_packaged_model_artifacts(int nlhs, dxArray* plhs[], int nrhs,
                                                                  const dxArray* prhs[]);
// Input: a file; output: whether its owner may read it (logical scalar).
VN_EXPORT vnsvDiagnosticImpl* drx_verify_packaged_model_read_permissions(int nlhs, dxArray* plhs[], int nrhs,
                                                                         const dxArray* prhs[]);

} // namespace mdlref
