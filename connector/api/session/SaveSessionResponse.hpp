#pragma once
// The session service's answer to a save: only its faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::session::v1 {

class VN_EXPORT SaveSessionResponse : public connector::Message, public connector::common::v1::Response {
public:
    SaveSessionResponse();
    explicit SaveSessionResponse(std::vector<connector::common::v1::Fault>&& faults);
    SaveSessionResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults);
    ~SaveSessionResponse() override;
};

} // namespace connector::session::v1
