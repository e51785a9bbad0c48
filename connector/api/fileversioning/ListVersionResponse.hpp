#pragma once
// The file-versioning service's answer with the versions of a file, in order; a failed answer
// carries none.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>
#include <vector>

namespace connector::file_versioning::v1 {

class VN_EXPORT ListVersionResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit ListVersionResponse(std::vector<connector::file_common::v1::FileInfo>&& versions);
    explicit ListVersionResponse(std::vector<connector::common::v1::Fault>&& faults);
    ListVersionResponse(const std::string& id, std::vector<connector::file_common::v1::FileInfo>&& versions,
                        std::vector<connector::common::v1::Fault>&& faults);
    ~ListVersionResponse() override;

    std::vector<connector::file_common::v1::FileInfo> versions;
};

} // namespace connector::file_versioning::v1
