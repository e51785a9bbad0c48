#pragma once
// Asks the file service to store a changed file.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/File.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT UpdateFile : public connector::MessageAPI<UpdateFile, FileServiceProvider>,
                             public connector::common::v1::Message {
public:
    explicit UpdateFile(connector::file_common::v1::File&& fileRecord);
    UpdateFile(const std::string& id, connector::file_common::v1::File&& fileRecord,
               connector::common::v1::Version version);
    ~UpdateFile() override;

    connector::file_common::v1::File fileRecord;
};

} // namespace connector::file::v1
