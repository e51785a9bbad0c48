#pragma once
// The file-sharing service's answer to a delete: only its faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT DeleteShareResponse : public connector::Message, public connector::common::v1::Response {
public:
    DeleteShareResponse();
    explicit DeleteShareResponse(std::vector<connector::common::v1::Fault>&& faults);
    DeleteShareResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults);
    ~DeleteShareResponse() override;
};

} // namespace connector::file_sharing::v1
