#include "connector/api/session/SaveSession.hpp"

#include <utility>

namespace connector::session::v1 {

SaveSession::SaveSession(SessionData&& sessionData, const std::u16string& requestText)
    : connector::common::v1::Message(connector::common::v1::Version()), sessionData(std::move(sessionData)),
      requestText(requestText)
{
}

SaveSession::SaveSession(const std::string& id, SessionData&& sessionData, const std::u16string& requestText)
    : connector::common::v1::Message(id, connector::common::v1::Version()), sessionData(std::move(sessionData)),
      requestText(requestText)
{
}

SaveSession::~SaveSession() = default;

} // namespace connector::session::v1
