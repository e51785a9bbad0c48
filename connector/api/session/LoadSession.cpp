#include "connector/api/session/LoadSession.hpp"

namespace connector::session::v1 {

LoadSession::LoadSession(const std::u16string& firstText, const std::u16string& secondText)
    : connector::common::v1::Message(connector::common::v1::Version()), firstText(firstText), secondText(secondText)
{
}

LoadSession::LoadSession(const std::string& id, const std::u16string& firstText, const std::u16string& secondText)
    : connector::common::v1::Message(id, connector::common::v1::Version()), firstText(firstText), secondText(secondText)
{
}

LoadSession::~LoadSession() = default;

} // namespace connector::session::v1
