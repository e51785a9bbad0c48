/*
 * Builds the delete request around its own copy of the path. The short form stamps
 * CURRENT_FS_VERSION; the long form keeps the identifier and version it is given.
 */
#include "connector/api/file/DeleteFile.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

DeleteFile::DeleteFile(const std::u16string& filePath)
    : connector::common::v1::Message(CURRENT_FS_VERSION), filePath(filePath)
{
}

DeleteFile::DeleteFile(const std::string& id, const std::u16string& filePath, connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), filePath(filePath)
{
}

DeleteFile::~DeleteFile() = default;

} // namespace connector::file::v1
