#include "connector/api/information/v1/SetUserHomeDirResponse.hpp"

#include <utility>

namespace connector::information::v1 {

SetUserHomeDirResponse::SetUserHomeDirResponse(std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(std::move(faults), common::v1::Version())
{
}

SetUserHomeDirResponse::SetUserHomeDirResponse()
    : common::v1::Response(common::v1::Version())
{
}

SetUserHomeDirResponse::~SetUserHomeDirResponse() = default;

} // namespace connector::information::v1
