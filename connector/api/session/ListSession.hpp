#pragma once
// Asks the session service for the names of the stored sessions.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/session/SessionServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::session::v1 {

class VN_EXPORT ListSession : public connector::MessageAPI<ListSession, SessionServiceProvider>,
                              public connector::common::v1::Message {
public:
    explicit ListSession(const std::u16string& requestText);
    ListSession(const std::string& id, const std::u16string& requestText);
    ~ListSession() override;

    std::u16string requestText;
};

} // namespace connector::session::v1
