#include "connector/api/session/DeleteSession.hpp"

namespace connector::session::v1 {

DeleteSession::DeleteSession(const std::u16string& firstText, const std::u16string& secondText)
    : connector::common::v1::Message(connector::common::v1::Version()), firstText(firstText), secondText(secondText)
{
}

DeleteSession::DeleteSession(const std::string& id, const std::u16string& firstText, const std::u16string& secondText)
    : connector::common::v1::Message(id, connector::common::v1::Version()), firstText(firstText), secondText(secondText)
{
}

DeleteSession::~DeleteSession() = default;

} // namespace connector::session::v1
