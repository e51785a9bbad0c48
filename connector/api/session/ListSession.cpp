#include "connector/api/session/ListSession.hpp"

namespace connector::session::v1 {

ListSession::ListSession(const std::u16string& requestText)
    : connector::common::v1::Message(connector::common::v1::Version()), requestText(requestText)
{
}

ListSession::ListSession(const std::string& id, const std::u16string& requestText)
    : connector::common::v1::Message(id, connector::common::v1::Version()), requestText(requestText)
{
}

ListSession::~ListSession() = default;

} // namespace connector::session::v1
