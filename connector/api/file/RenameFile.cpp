#include "connector/api/file/RenameFile.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

RenameFile::RenameFile(const std::u16string& filePath, const std::u16string& targetPath)
    : connector::common::v1::Message(CURRENT_FS_VERSION), filePath(filePath), targetPath(targetPath)
{
}

RenameFile::RenameFile(const std::string& id, const std::u16string& filePath, const std::u16string& targetPath,
                       connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), filePath(filePath), targetPath(targetPath)
{
}

RenameFile::~RenameFile() = default;

} // namespace connector::file::v1
