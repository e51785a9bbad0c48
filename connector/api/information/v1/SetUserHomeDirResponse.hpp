#pragma once
// The answer to setting the user's home folder.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <vector>

namespace connector::information::v1 {

class VN_EXPORT SetUserHomeDirResponse : public Message, public common::v1::Response {
public:
    explicit SetUserHomeDirResponse(std::vector<common::v1::Fault>&& faults);
    SetUserHomeDirResponse();
    ~SetUserHomeDirResponse() override;
};

} // namespace connector::information::v1
