#include "connector/api/container/v1/ContainerRequest.hpp"

#include "connector/api/container/v1/ContainerServiceProvider.hpp"

#include <utility>

namespace connector::container::v1 {

ContainerRequest::ContainerRequest() : common::v1::Message(common::v1::Version()) {}

ContainerRequest::ContainerRequest(GroupMap&& taken)
    : common::v1::Message(common::v1::Version()), messages(std::move(taken))
{
    taken.clear();
}

ContainerRequest::ContainerRequest(common::v1::ComputeToken&& token, GroupMap&& taken)
    : common::v1::Message(common::v1::Version()), computeToken(token), messages(std::move(taken))
{
    taken.clear();
}

ContainerRequest::ContainerRequest(const std::string& id, common::v1::ComputeToken&& token, GroupMap&& taken)
    : common::v1::Message(id, common::v1::Version()), computeToken(token), messages(std::move(taken))
{
    taken.clear();
}

ContainerRequest::~ContainerRequest() = default;

} // namespace connector::container::v1
