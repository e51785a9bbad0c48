/*
 * Defines a close request that is typed for FileServiceProvider and also carries the common
 * message data. It holds a whole file record, where the delete and open requests hold just a path.
 */
#pragma once
// Asks the file service to close a file; the flag is the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/File.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT CloseFile : public connector::MessageAPI<CloseFile, FileServiceProvider>,
                            public connector::common::v1::Message {
public:
    // Takes the record as an rvalue, so the caller should not rely on its File's contents
    // afterwards.
    CloseFile(connector::file_common::v1::File&& fileRecord, bool closeFlag);
    CloseFile(const std::string& id, connector::file_common::v1::File&& fileRecord, bool closeFlag,
              connector::common::v1::Version version);
    ~CloseFile() override;

    connector::file_common::v1::File fileRecord;
    bool closeFlag;
};

} // namespace connector::file::v1
