#pragma once
// Asks the file-versioning service to show a version of a file.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/fileversioning/FileVersioningServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>

namespace connector::file_versioning::v1 {

class VN_EXPORT DisplayVersion : public connector::MessageAPI<DisplayVersion, FileVersioningServiceProvider>,
                                 public connector::common::v1::Message {
public:
    explicit DisplayVersion(connector::file_common::v1::FileInfo&& fileInfo);
    DisplayVersion(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo);
    ~DisplayVersion() override;

    connector::file_common::v1::FileInfo fileInfo;
};

} // namespace connector::file_versioning::v1
