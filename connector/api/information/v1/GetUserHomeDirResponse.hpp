#pragma once
// The user's home folder.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <vector>

namespace connector::information::v1 {

class VN_EXPORT GetUserHomeDirResponse : public Message, public common::v1::Response {
public:
    explicit GetUserHomeDirResponse(std::vector<common::v1::Fault>&& faults);
    GetUserHomeDirResponse(std::vector<common::v1::Fault>&& faults, const std::u16string& homeDir);
    explicit GetUserHomeDirResponse(const std::u16string& homeDir);
    GetUserHomeDirResponse();
    ~GetUserHomeDirResponse() override;

    std::u16string homeDir;
};

} // namespace connector::information::v1
