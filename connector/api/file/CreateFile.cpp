/*
 * Builds the create request by moving the file record in and copying the flag. The short form
 * stamps a default-built version, not CURRENT_FS_VERSION; the long form takes both identifier and
 * version from the caller.
 */
#include "connector/api/file/CreateFile.hpp"

#include <utility>

namespace connector::file::v1 {

CreateFile::CreateFile(connector::file_common::v1::File&& fileRecord, bool createFlag)
    : connector::common::v1::Message(connector::common::v1::Version()), fileRecord(std::move(fileRecord)),
      createFlag(createFlag)
{
}

CreateFile::CreateFile(const std::string& id, connector::file_common::v1::File&& fileRecord, bool createFlag,
                       connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), fileRecord(std::move(fileRecord)), createFlag(createFlag)
{
}

CreateFile::~CreateFile() = default;

} // namespace connector::file::v1
