#pragma once
// The folders whose packages may have compiled artefacts written out of them. A package's checksums
// only tell a damaged package from a sound one (anyone can recompute them), so the artefacts of a
// shared package, which the engine later loads and runs, are extracted only from a package that
// lies in one of these folders (or below one). The setting is empty by default: nothing is trusted
// until the user names a folder.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <vector>

namespace mdlref {

VN_EXPORT std::vector<vnsvString> getTrustedProtectedModelFolders();
VN_EXPORT void setTrustedProtectedModelFolders(std::vector<vnsvString> folders);

// Raises Vantric:protectedModel:ProtectedModelTargetNotTrusted (the package file name) unless the
// package's folder, with links resolved, lies at or below a trusted folder.
VN_EXPORT void requireTrustedPackageFolder(const vnsvString& packageFile);

} // namespace mdlref
