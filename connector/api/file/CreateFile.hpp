#pragma once
// Asks the file service to create a file from a record; the flag is the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/File.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT CreateFile : public connector::MessageAPI<CreateFile, FileServiceProvider>,
                             public connector::common::v1::Message {
public:
    CreateFile(connector::file_common::v1::File&& fileRecord, bool createFlag);
    CreateFile(const std::string& id, connector::file_common::v1::File&& fileRecord, bool createFlag,
               connector::common::v1::Version version);
    ~CreateFile() override;

    connector::file_common::v1::File fileRecord;
    bool createFlag;
};

} // namespace connector::file::v1
