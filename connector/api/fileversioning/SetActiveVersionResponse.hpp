#pragma once
// The file-versioning service's answer with the file of the version made active; a failed answer carries
// an empty file.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/file_common/v1/File.hpp"

#include <string>
#include <vector>

namespace connector::file_versioning::v1 {

class VN_EXPORT SetActiveVersionResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit SetActiveVersionResponse(connector::file_common::v1::File&& file);
    explicit SetActiveVersionResponse(std::vector<connector::common::v1::Fault>&& faults);
    SetActiveVersionResponse(const std::string& id, connector::file_common::v1::File&& file,
                             std::vector<connector::common::v1::Fault>&& faults);
    ~SetActiveVersionResponse() override;

    connector::file_common::v1::File file;
};

} // namespace connector::file_versioning::v1
