#pragma once
// The file service's answer with the description of the moved file; a failed answer carries an
// empty description.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>
#include <vector>

namespace connector::file::v1 {

class VN_EXPORT MoveFileResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit MoveFileResponse(connector::file_common::v1::FileInfo&& fileInfo);
    explicit MoveFileResponse(std::vector<connector::common::v1::Fault>&& faults);
    MoveFileResponse(const std::string& id, connector::file_common::v1::FileInfo&& fileInfo,
                     std::vector<connector::common::v1::Fault>&& faults, connector::common::v1::Version version);
    ~MoveFileResponse() override;

    connector::file_common::v1::FileInfo fileInfo;
};

} // namespace connector::file::v1
