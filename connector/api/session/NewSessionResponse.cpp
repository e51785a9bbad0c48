#include "connector/api/session/NewSessionResponse.hpp"

#include <utility>

namespace connector::session::v1 {

NewSessionResponse::NewSessionResponse(SessionData&& sessionData)
    : connector::common::v1::Response(connector::common::v1::Version()), sessionData(std::move(sessionData))
{
}

NewSessionResponse::NewSessionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

NewSessionResponse::NewSessionResponse(const std::string& id, SessionData&& sessionData,
                                       std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      sessionData(std::move(sessionData))
{
}

NewSessionResponse::~NewSessionResponse() = default;

} // namespace connector::session::v1
