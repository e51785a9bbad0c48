#pragma once
// Asks the file-sharing service to create shares, in the order given.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/filesharing/FileSharingServiceProvider.hpp"
#include "connector/api/filesharing/Share.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT CreateShare : public connector::MessageAPI<CreateShare, FileSharingServiceProvider>,
                              public connector::common::v1::Message {
public:
    explicit CreateShare(std::vector<Share>&& shares);
    CreateShare(const std::string& id, std::vector<Share>&& shares);
    ~CreateShare() override;

    std::vector<Share> shares;
};

} // namespace connector::file_sharing::v1
