/*
 * Defines the two versions and picks the one for a current-folder answer.
 */
#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

// With constinit the compiler rejects an initialiser that would have to run at load time, so
// static objects elsewhere can read these values in any order.
constinit const connector::common::v1::Version CURRENT_FS_VERSION{1, 2};
constinit const connector::common::v1::Version BACKWARDS_FS_VERSION{1, 0};

connector::common::v1::Version getCurrentFolderResponseVersion(connector::common::v1::Version requested)
{
    // Matches two exact versions, not a range: a request in (1, 0) gets (1, 0), but one in (1, 1)
    // gets (1, 2).
    if (requested == connector::common::v1::Version(0, 0) || requested == connector::common::v1::Version(1, 0)) {
        return BACKWARDS_FS_VERSION;
    }
    return CURRENT_FS_VERSION;
}

} // namespace connector::file::v1
