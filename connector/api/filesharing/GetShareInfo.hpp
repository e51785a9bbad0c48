#pragma once
// Asks the file-sharing service to describe shares; the texts are the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/filesharing/FileSharingServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT GetShareInfo : public connector::MessageAPI<GetShareInfo, FileSharingServiceProvider>,
                               public connector::common::v1::Message {
public:
    explicit GetShareInfo(std::vector<std::u16string>&& shareTexts);
    GetShareInfo(const std::string& id, std::vector<std::u16string>&& shareTexts);
    ~GetShareInfo() override;

    std::vector<std::u16string> shareTexts;
};

} // namespace connector::file_sharing::v1
