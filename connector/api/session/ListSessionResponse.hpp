#pragma once
// The session service's answer with the names of the stored sessions; a failed answer carries
// none.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::session::v1 {

class VN_EXPORT ListSessionResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit ListSessionResponse(std::vector<std::u16string>&& sessionNames);
    explicit ListSessionResponse(std::vector<connector::common::v1::Fault>&& faults);
    ListSessionResponse(const std::string& id, std::vector<std::u16string>&& sessionNames,
                        std::vector<connector::common::v1::Fault>&& faults);
    ~ListSessionResponse() override;

    std::vector<std::u16string> sessionNames;
};

} // namespace connector::session::v1
