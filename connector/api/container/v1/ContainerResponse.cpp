#include "connector/api/container/v1/ContainerResponse.hpp"

#include "connector/api/container/v1/ContainerServiceProvider.hpp"

#include <utility>

namespace connector::container::v1 {

ContainerResponse::ContainerResponse() : common::v1::Message(common::v1::Version()) {}

ContainerResponse::ContainerResponse(GroupMap&& taken)
    : common::v1::Message(common::v1::Version()), messages(std::move(taken))
{
    taken.clear();
}

ContainerResponse::ContainerResponse(const std::string& id, GroupMap&& taken,
                                     std::unique_ptr<common::v1::Fault>&& fault)
    : common::v1::Message(id, common::v1::Version()), messages(std::move(taken)), fault(std::move(fault))
{
    taken.clear();
}

ContainerResponse::~ContainerResponse() = default;

} // namespace connector::container::v1
