/*
 * Builds the answer to a delete request from a description, from faults, or from both with an
 * identifier and version. The two short forms stamp CURRENT_FS_VERSION.
 */
#include "connector/api/file/DeleteFileResponse.hpp"

#include "connector/api/EmptyFileRecords.hpp"
#include "connector/api/file/FileServiceVersions.hpp"

#include <utility>

namespace connector::file::v1 {

DeleteFileResponse::DeleteFileResponse(connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Response(CURRENT_FS_VERSION), fileInfo(std::move(fileInfo))
{
}

// The placeholder from emptyFileInfo() gives the member a value, since a failed delete has no
// description to pass.
DeleteFileResponse::DeleteFileResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), CURRENT_FS_VERSION),
      fileInfo(connector::detail::emptyFileInfo())
{
}

// Keeps the description even when there are faults, so check the faults before relying on it.
DeleteFileResponse::DeleteFileResponse(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo,
                                       std::vector<connector::common::v1::Fault>&& faults,
                                       connector::common::v1::Version version)
    : connector::common::v1::Response(id, std::move(faults), version), fileInfo(std::move(fileInfo))
{
}

DeleteFileResponse::~DeleteFileResponse() = default;

} // namespace connector::file::v1
