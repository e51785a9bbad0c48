#include "connector/api/desktop/VariableResponse.hpp"

#include <utility>

namespace connector::desktop::v1 {

VariableResponse::VariableResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

VariableResponse::VariableResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

VariableResponse::VariableResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

VariableResponse::~VariableResponse() = default;

} // namespace connector::desktop::v1
