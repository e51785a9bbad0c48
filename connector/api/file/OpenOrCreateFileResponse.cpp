/*
 * Builds the answer to an open-or-create request by moving in the file, the faults, or both. The
 * two short forms stamp CURRENT_FS_VERSION, while the long form takes its version from the caller.
 */
#include "connector/api/file/OpenOrCreateFileResponse.hpp"

#include "connector/api/EmptyFileRecords.hpp"
#include "connector/api/file/FileServiceVersions.hpp"

#include <utility>

namespace connector::file::v1 {

OpenOrCreateFileResponse::OpenOrCreateFileResponse(connector::file_common::v1::File&& fileRecord)
    : connector::common::v1::Response(CURRENT_FS_VERSION), fileRecord(std::move(fileRecord))
{
}

// Uses the emptyFile() placeholder, as a failed request has no file to pass.
OpenOrCreateFileResponse::OpenOrCreateFileResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), CURRENT_FS_VERSION), fileRecord(connector::detail::emptyFile())
{
}

// Stores file and faults side by side without checking that just one of them is filled.
OpenOrCreateFileResponse::OpenOrCreateFileResponse(const std::string& id, connector::file_common::v1::File&& fileRecord,
                                                   std::vector<connector::common::v1::Fault>&& faults,
                                                   connector::common::v1::Version version)
    : connector::common::v1::Response(id, std::move(faults), version), fileRecord(std::move(fileRecord))
{
}

OpenOrCreateFileResponse::~OpenOrCreateFileResponse() = default;

} // namespace connector::file::v1
