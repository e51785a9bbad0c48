#pragma once
// The session service's answer with the loaded session; a failed answer carries the default
// record.

#include "buildinfo/vn_export.hpp"
#include "connector/api/session/SessionData.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::session::v1 {

class VN_EXPORT LoadSessionResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit LoadSessionResponse(SessionData&& sessionData);
    explicit LoadSessionResponse(std::vector<connector::common::v1::Fault>&& faults);
    LoadSessionResponse(const std::string& id, SessionData&& sessionData,
                        std::vector<connector::common::v1::Fault>&& faults);
    ~LoadSessionResponse() override;

    SessionData sessionData;
};

} // namespace connector::session::v1
