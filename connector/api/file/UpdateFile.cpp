#include "connector/api/file/UpdateFile.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

#include <utility>

namespace connector::file::v1 {

UpdateFile::UpdateFile(connector::file_common::v1::File&& fileRecord)
    : connector::common::v1::Message(CURRENT_FS_VERSION), fileRecord(std::move(fileRecord))
{
}

UpdateFile::UpdateFile(const std::string& id, connector::file_common::v1::File&& fileRecord,
                       connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), fileRecord(std::move(fileRecord))
{
}

UpdateFile::~UpdateFile() = default;

} // namespace connector::file::v1
