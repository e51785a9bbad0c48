#pragma once
// Asks the session service to delete a session; the two texts are the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/session/SessionServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::session::v1 {

class VN_EXPORT DeleteSession : public connector::MessageAPI<DeleteSession, SessionServiceProvider>,
                                public connector::common::v1::Message {
public:
    DeleteSession(const std::u16string& firstText, const std::u16string& secondText);
    DeleteSession(const std::string& id, const std::u16string& firstText, const std::u16string& secondText);
    ~DeleteSession() override;

    std::u16string firstText;
    std::u16string secondText;
};

} // namespace connector::session::v1
