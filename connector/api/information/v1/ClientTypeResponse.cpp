#include "connector/api/information/v1/ClientTypeResponse.hpp"

#include <utility>

namespace connector::information::v1 {

ClientTypeResponse::ClientTypeResponse()
    : common::v1::Response(common::v1::Version())
{
}

ClientTypeResponse::ClientTypeResponse(std::unordered_map<std::string, std::string>&& takenProperties)
    : common::v1::Response(common::v1::Version()), properties(std::move(takenProperties))
{
    takenProperties.clear();
}

ClientTypeResponse::ClientTypeResponse(const std::string& id, std::unordered_map<std::string, std::string>&& takenProperties, std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(id, std::move(faults), common::v1::Version()), properties(std::move(takenProperties))
{
    takenProperties.clear();
}

ClientTypeResponse::~ClientTypeResponse() = default;

} // namespace connector::information::v1
