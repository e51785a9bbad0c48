/*
 * Builds the open-or-create request around its own copy of the path. The short form stamps
 * CURRENT_FS_VERSION; the long form keeps the identifier and version passed by the caller.
 */
#include "connector/api/file/OpenOrCreateFile.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

OpenOrCreateFile::OpenOrCreateFile(const std::u16string& filePath)
    : connector::common::v1::Message(CURRENT_FS_VERSION), filePath(filePath)
{
}

OpenOrCreateFile::OpenOrCreateFile(const std::string& id, const std::u16string& filePath,
                                   connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), filePath(filePath)
{
}

OpenOrCreateFile::~OpenOrCreateFile() = default;

} // namespace connector::file::v1
