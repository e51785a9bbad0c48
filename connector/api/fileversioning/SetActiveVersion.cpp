#include "connector/api/fileversioning/SetActiveVersion.hpp"

#include <utility>

namespace connector::file_versioning::v1 {

SetActiveVersion::SetActiveVersion(connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Message(connector::common::v1::Version()), fileInfo(std::move(fileInfo))
{
}

SetActiveVersion::SetActiveVersion(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Message(id, connector::common::v1::Version()), fileInfo(std::move(fileInfo))
{
}

SetActiveVersion::~SetActiveVersion() = default;

} // namespace connector::file_versioning::v1
