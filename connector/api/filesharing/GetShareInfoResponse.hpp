#pragma once
// The file-sharing service's answer with the described shares; a failed answer carries none.

#include "buildinfo/vn_export.hpp"
#include "connector/api/filesharing/Share.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT GetShareInfoResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit GetShareInfoResponse(std::vector<Share>&& shares);
    explicit GetShareInfoResponse(std::vector<connector::common::v1::Fault>&& faults);
    GetShareInfoResponse(const std::string& id, std::vector<Share>&& shares,
                         std::vector<connector::common::v1::Fault>&& faults);
    ~GetShareInfoResponse() override;

    std::vector<Share> shares;
};

} // namespace connector::file_sharing::v1
