#pragma once
// The desktop service's answer about a variable change: only its faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::desktop::v1 {

class VN_EXPORT VariableChangeResponse : public connector::Message, public connector::common::v1::Response {
public:
    VariableChangeResponse();
    explicit VariableChangeResponse(std::vector<connector::common::v1::Fault>&& faults);
    VariableChangeResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults);
    ~VariableChangeResponse() override;
};

} // namespace connector::desktop::v1
