#pragma once
// The file service's answer with the description of the deleted file; a failed answer carries an
// empty description.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>
#include <vector>

namespace connector::file::v1 {

class VN_EXPORT DeleteFileResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit DeleteFileResponse(connector::file_common::v1::FileInfo&& fileInfo);
    explicit DeleteFileResponse(std::vector<connector::common::v1::Fault>&& faults);
    DeleteFileResponse(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo,
                       std::vector<connector::common::v1::Fault>&& faults, connector::common::v1::Version version);
    ~DeleteFileResponse() override;

    connector::file_common::v1::FileInfo fileInfo;
};

} // namespace connector::file::v1
