#include "connector/api/session/LoadSessionResponse.hpp"

#include <utility>

namespace connector::session::v1 {

LoadSessionResponse::LoadSessionResponse(SessionData&& sessionData)
    : connector::common::v1::Response(connector::common::v1::Version()), sessionData(std::move(sessionData))
{
}

LoadSessionResponse::LoadSessionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

LoadSessionResponse::LoadSessionResponse(const std::string& id, SessionData&& sessionData,
                                         std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      sessionData(std::move(sessionData))
{
}

LoadSessionResponse::~LoadSessionResponse() = default;

} // namespace connector::session::v1
