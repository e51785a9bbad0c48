#include "connector/api/desktop/VariableChangeResponse.hpp"

#include <utility>

namespace connector::desktop::v1 {

VariableChangeResponse::VariableChangeResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

VariableChangeResponse::VariableChangeResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

VariableChangeResponse::VariableChangeResponse(const std::string& id,
                                               std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

VariableChangeResponse::~VariableChangeResponse() = default;

} // namespace connector::desktop::v1
