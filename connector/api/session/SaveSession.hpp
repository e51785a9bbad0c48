#pragma once
// Asks the session service to save a session record.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/session/SessionData.hpp"
#include "connector/api/session/SessionServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::session::v1 {

class VN_EXPORT SaveSession : public connector::MessageAPI<SaveSession, SessionServiceProvider>,
                              public connector::common::v1::Message {
public:
    SaveSession(SessionData&& sessionData, const std::u16string& requestText);
    SaveSession(const std::string& id, SessionData&& sessionData, const std::u16string& requestText);
    ~SaveSession() override;

    SessionData sessionData;
    std::u16string requestText;
};

} // namespace connector::session::v1
