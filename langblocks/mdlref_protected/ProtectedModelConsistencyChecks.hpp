#pragma once
// The one check a protected model passes before a model block uses it: its package opens and
// passes the reader's release, renaming, platform and build-folder checks. Every failure comes
// back as a diagnostic, never as an exception.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <utility>

class VNBlock;
class vnsvDiagnosticImpl;

namespace mdlref {

// The diagnostic (null when every check passed; the caller takes it over) and whether it arose
// while opening the package. The block may be null; with skipPlatformCheck the platform check
// (and the build-folder check after it) is left out.
VN_EXPORT std::pair<vnsvDiagnosticImpl*, bool> protectedModelConsistencyChecks(const vnsvString& fileName,
                                                                              const vnsvString& modelName,
                                                                              const VNBlock* block,
                                                                              bool skipPlatformCheck);

} // namespace mdlref
