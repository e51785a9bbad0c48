/*
 * Builds the close request by moving the file record in. The short form stamps a default-built
 * version rather than CURRENT_FS_VERSION; the long form keeps the identifier and version it is
 * given.
 */
#include "connector/api/file/CloseFile.hpp"

#include <utility>

namespace connector::file::v1 {

CloseFile::CloseFile(connector::file_common::v1::File&& fileRecord, bool closeFlag)
    : connector::common::v1::Message(connector::common::v1::Version()), fileRecord(std::move(fileRecord)),
      closeFlag(closeFlag)
{
}

CloseFile::CloseFile(const std::string& id, connector::file_common::v1::File&& fileRecord, bool closeFlag,
                     connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), fileRecord(std::move(fileRecord)), closeFlag(closeFlag)
{
}

CloseFile::~CloseFile() = default;

} // namespace connector::file::v1
