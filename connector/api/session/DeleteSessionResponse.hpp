#pragma once
// The session service's answer to a delete: only its faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::session::v1 {

class VN_EXPORT DeleteSessionResponse : public connector::Message, public connector::common::v1::Response {
public:
    DeleteSessionResponse();
    explicit DeleteSessionResponse(std::vector<connector::common::v1::Fault>&& faults);
    DeleteSessionResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults);
    ~DeleteSessionResponse() override;
};

} // namespace connector::session::v1
