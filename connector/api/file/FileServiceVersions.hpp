#pragma once
// The two versions that the file service speaks. Both are set when the library is loaded (constant
// initialisation), before any message is built.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/common/v1/Version.hpp"

namespace connector::file::v1 {

// The version of the file messages built without an explicit one.
extern VN_EXPORT const connector::common::v1::Version CURRENT_FS_VERSION;
// The version that older clients speak.
extern VN_EXPORT const connector::common::v1::Version BACKWARDS_FS_VERSION;

// The version of the current-folder answer for a client that asked in `requested`: the older
// version for (0, 0) and (1, 0), the current one for everything else.
VN_EXPORT connector::common::v1::Version getCurrentFolderResponseVersion(connector::common::v1::Version requested);

} // namespace connector::file::v1
