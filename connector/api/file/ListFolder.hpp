#pragma once
// Asks the file service for the entries of the folder at a path.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT ListFolder : public connector::MessageAPI<ListFolder, FileServiceProvider>,
                             public connector::common::v1::Message {
public:
    explicit ListFolder(const std::u16string& filePath);
    ListFolder(const std::string& id, const std::u16string& filePath, connector::common::v1::Version version);
    ~ListFolder() override;

    std::u16string filePath;
};

} // namespace connector::file::v1
