#include "connector/api/information/v1/ClientType.hpp"

#include <utility>

namespace connector::information::v1 {

ClientType::ClientType(std::unordered_map<std::string, std::string>&& takenProperties)
    : common::v1::Message(common::v1::Version()), properties(std::move(takenProperties))
{
    takenProperties.clear();
}

ClientType::ClientType(const std::string& id, std::unordered_map<std::string, std::string>&& takenProperties)
    : common::v1::Message(id, common::v1::Version()), properties(std::move(takenProperties))
{
    takenProperties.clear();
}

ClientType::~ClientType() = default;

} // namespace connector::information::v1
