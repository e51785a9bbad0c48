#pragma once
// The file service's answer with a folder and its entries; a failed answer carries no entries, and
// the folder it was given or an empty one.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>
#include <vector>

namespace connector::file::v1 {

class VN_EXPORT ListFolderResponse : public connector::Message, public connector::common::v1::Response {
public:
    ListFolderResponse(connector::file_common::v1::FileInfo&& folderInfo,
                       std::vector<connector::file_common::v1::FileInfo>&& folderEntries);
    explicit ListFolderResponse(std::vector<connector::common::v1::Fault>&& faults);
    ListFolderResponse(const std::string& id, connector::file_common::v1::FileInfo&& folderInfo,
                       std::vector<connector::file_common::v1::FileInfo>&& folderEntries,
                       std::vector<connector::common::v1::Fault>&& faults, connector::common::v1::Version version);
    ListFolderResponse(connector::file_common::v1::FileInfo&& folderInfo,
                       std::vector<connector::common::v1::Fault>&& faults);
    ~ListFolderResponse() override;

    connector::file_common::v1::FileInfo folderInfo;
    std::vector<connector::file_common::v1::FileInfo> folderEntries;
};

} // namespace connector::file::v1
