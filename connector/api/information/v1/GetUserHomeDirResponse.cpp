#include "connector/api/information/v1/GetUserHomeDirResponse.hpp"

#include <utility>

namespace connector::information::v1 {

GetUserHomeDirResponse::GetUserHomeDirResponse(std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(std::move(faults), common::v1::Version())
{
}

GetUserHomeDirResponse::GetUserHomeDirResponse(std::vector<common::v1::Fault>&& faults, const std::u16string& homeDir)
    : common::v1::Response(std::move(faults), common::v1::Version()), homeDir(homeDir)
{
}

GetUserHomeDirResponse::GetUserHomeDirResponse(const std::u16string& homeDir)
    : common::v1::Response(common::v1::Version()), homeDir(homeDir)
{
}

GetUserHomeDirResponse::GetUserHomeDirResponse()
    : common::v1::Response(common::v1::Version())
{
}

GetUserHomeDirResponse::~GetUserHomeDirResponse() = default;

} // namespace connector::information::v1
