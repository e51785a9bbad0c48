#pragma once
// The desktop service's answer about a variable: only its faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::desktop::v1 {

class VN_EXPORT VariableResponse : public connector::Message, public connector::common::v1::Response {
public:
    VariableResponse();
    explicit VariableResponse(std::vector<connector::common::v1::Fault>&& faults);
    VariableResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults);
    ~VariableResponse() override;
};

} // namespace connector::desktop::v1
