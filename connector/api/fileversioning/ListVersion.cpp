#include "connector/api/fileversioning/ListVersion.hpp"

#include <utility>

namespace connector::file_versioning::v1 {

ListVersion::ListVersion(connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Message(connector::common::v1::Version()), fileInfo(std::move(fileInfo))
{
}

ListVersion::ListVersion(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo)
    : connector::common::v1::Message(id, connector::common::v1::Version()), fileInfo(std::move(fileInfo))
{
}

ListVersion::~ListVersion() = default;

} // namespace connector::file_versioning::v1
