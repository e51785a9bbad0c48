#pragma once
// Asks the session service to load a session; the two texts are the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/session/SessionServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::session::v1 {

class VN_EXPORT LoadSession : public connector::MessageAPI<LoadSession, SessionServiceProvider>,
                              public connector::common::v1::Message {
public:
    LoadSession(const std::u16string& firstText, const std::u16string& secondText);
    LoadSession(const std::string& id, const std::u16string& firstText, const std::u16string& secondText);
    ~LoadSession() override;

    std::u16string firstText;
    std::u16string secondText;
};

} // namespace connector::session::v1
