#pragma once
// Asks the file-sharing service to delete shares; the texts are the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/filesharing/FileSharingServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT DeleteShare : public connector::MessageAPI<DeleteShare, FileSharingServiceProvider>,
                              public connector::common::v1::Message {
public:
    explicit DeleteShare(std::vector<std::u16string>&& shareTexts);
    DeleteShare(const std::string& id, std::vector<std::u16string>&& shareTexts);
    ~DeleteShare() override;

    std::vector<std::u16string> shareTexts;
};

} // namespace connector::file_sharing::v1
