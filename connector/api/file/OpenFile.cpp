/*
 * Builds the open request around its own copy of the path. The short form stamps
 * CURRENT_FS_VERSION; the long form keeps the given identifier and version.
 */
#include "connector/api/file/OpenFile.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

OpenFile::OpenFile(const std::u16string& filePath)
    : connector::common::v1::Message(CURRENT_FS_VERSION), filePath(filePath)
{
}

OpenFile::OpenFile(const std::string& id, const std::u16string& filePath, connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), filePath(filePath)
{
}

OpenFile::~OpenFile() = default;

} // namespace connector::file::v1
