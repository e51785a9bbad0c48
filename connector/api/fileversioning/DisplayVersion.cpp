#include "connector/api/fileversioning/DisplayVersion.hpp"

#include <utility>

namespace connector::file_versioning::v1 {

DisplayVersion::DisplayVersion(connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Message(connector::common::v1::Version()), fileInfo(std::move(fileInfo))
{
}

DisplayVersion::DisplayVersion(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Message(id, connector::common::v1::Version()), fileInfo(std::move(fileInfo))
{
}

DisplayVersion::~DisplayVersion() = default;

} // namespace connector::file_versioning::v1
