#include "connector/api/file/OpenWithBrowser.hpp"

#include "connector/api/file/FileServiceVersions.hpp"

namespace connector::file::v1 {

OpenWithBrowser::OpenWithBrowser() : connector::common::v1::Message(CURRENT_FS_VERSION) {}

OpenWithBrowser::OpenWithBrowser(const std::string& id, const std::string& browserLocation,
                                 connector::common::v1::Version version)
    : connector::common::v1::Message(id, version), browserLocation(browserLocation)
{
}

OpenWithBrowser::~OpenWithBrowser() = default;

} // namespace connector::file::v1
