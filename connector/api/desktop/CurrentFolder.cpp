#include "connector/api/desktop/CurrentFolder.hpp"

namespace connector::desktop::v1 {

CurrentFolder::CurrentFolder(const std::u16string& path)
    : connector::common::v1::Message(connector::common::v1::Version()), path(path)
{
}

CurrentFolder::CurrentFolder(const std::string& id, const std::u16string& path, connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), path(path)
{
}

CurrentFolder::~CurrentFolder() = default;

} // namespace connector::desktop::v1
