#pragma once
// Asks the file-versioning service to make a version of a file the active one.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/fileversioning/FileVersioningServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>

namespace connector::file_versioning::v1 {

class VN_EXPORT SetActiveVersion : public connector::MessageAPI<SetActiveVersion, FileVersioningServiceProvider>,
                                   public connector::common::v1::Message {
public:
    explicit SetActiveVersion(connector::file_common::v1::FileInfo&& fileInfo);
    SetActiveVersion(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo);
    ~SetActiveVersion() override;

    connector::file_common::v1::FileInfo fileInfo;
};

} // namespace connector::file_versioning::v1
