#pragma once
// The desktop service's answer about the workspace: only its faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::desktop::v1 {

class VN_EXPORT WorkspaceResponse : public connector::Message, public connector::common::v1::Response {
public:
    WorkspaceResponse();
    explicit WorkspaceResponse(std::vector<connector::common::v1::Fault>&& faults);
    WorkspaceResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults);
    ~WorkspaceResponse() override;
};

} // namespace connector::desktop::v1
