#include "connector/api/session/NewSession.hpp"

namespace connector::session::v1 {

NewSession::NewSession(const std::u16string& firstText, const std::u16string& secondText)
    : connector::common::v1::Message(connector::common::v1::Version()), firstText(firstText), secondText(secondText)
{
}

NewSession::NewSession(const std::string& id, const std::u16string& firstText, const std::u16string& secondText)
    : connector::common::v1::Message(id, connector::common::v1::Version()), firstText(firstText), secondText(secondText)
{
}

NewSession::~NewSession() = default;

} // namespace connector::session::v1
