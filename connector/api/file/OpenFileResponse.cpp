/*
 * Builds the answer to an open request. Only the form that takes the two numbers and the flag can
 * set them; the others fill in -1, -1 and false.
 */
#include "connector/api/file/OpenFileResponse.hpp"

#include "connector/api/EmptyFileRecords.hpp"
#include "connector/api/file/FileServiceVersions.hpp"

#include <utility>

namespace connector::file::v1 {

OpenFileResponse::OpenFileResponse(connector::file_common::v1::File&& fileRecord, std::int32_t firstNumber,
                                   std::int32_t secondNumber, bool openFlag)
    : connector::common::v1::Response(CURRENT_FS_VERSION), fileRecord(std::move(fileRecord)), firstNumber(firstNumber),
      secondNumber(secondNumber), openFlag(openFlag)
{
}

// The numbers and the flag need values here, as they would otherwise be indeterminate.
OpenFileResponse::OpenFileResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), CURRENT_FS_VERSION),
      fileRecord(connector::detail::emptyFile()), firstNumber(-1), secondNumber(-1), openFlag(false)
{
}

// Keeps the file it is given but has no parameters for the numbers and the flag, so -1 here does
// not by itself mean that the open failed.
OpenFileResponse::OpenFileResponse(const std::string& id, connector::file_common::v1::File&& fileRecord,
                                   std::vector<connector::common::v1::Fault>&& faults,
                                   connector::common::v1::Version version)
    : connector::common::v1::Response(id, std::move(faults), version), fileRecord(std::move(fileRecord)),
      firstNumber(-1), secondNumber(-1), openFlag(false)
{
}

OpenFileResponse::~OpenFileResponse() = default;

} // namespace connector::file::v1
