#pragma once
// The file-sharing service's answer with the changed shares; a failed answer carries none.

#include "buildinfo/vn_export.hpp"
#include "connector/api/filesharing/Share.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT UpdateShareResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit UpdateShareResponse(std::vector<Share>&& shares);
    explicit UpdateShareResponse(std::vector<connector::common::v1::Fault>&& faults);
    UpdateShareResponse(const std::string& id, std::vector<Share>&& shares,
                        std::vector<connector::common::v1::Fault>&& faults);
    ~UpdateShareResponse() override;

    std::vector<Share> shares;
};

} // namespace connector::file_sharing::v1
