/*
 * Builds the move request from its own copies of both paths, neither compared nor checked. The
 * short form stamps CURRENT_FS_VERSION; the long form keeps the identifier and version it is
 * given.
 */
#include "connector/api/file/MoveFile.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

MoveFile::MoveFile(const std::u16string& filePath, const std::u16string& targetPath)
    : connector::common::v1::Message(CURRENT_FS_VERSION), filePath(filePath), targetPath(targetPath)
{
}

MoveFile::MoveFile(const std::string& id, const std::u16string& filePath, const std::u16string& targetPath,
                   connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), filePath(filePath), targetPath(targetPath)
{
}

MoveFile::~MoveFile() = default;

} // namespace connector::file::v1
