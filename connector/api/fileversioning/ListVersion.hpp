#pragma once
// Asks the file-versioning service to list the versions of a file.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/fileversioning/FileVersioningServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>

namespace connector::file_versioning::v1 {

class VN_EXPORT ListVersion : public connector::MessageAPI<ListVersion, FileVersioningServiceProvider>,
                              public connector::common::v1::Message {
public:
    explicit ListVersion(connector::file_common::v1::FileInfo&& fileInfo);
    ListVersion(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo);
    ~ListVersion() override;

    connector::file_common::v1::FileInfo fileInfo;
};

} // namespace connector::file_versioning::v1
