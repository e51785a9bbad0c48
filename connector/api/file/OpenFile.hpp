/*
 * Defines an open request that names its file by path and is typed for FileServiceProvider,
 * separately from the request that may also create the file.
 */
#pragma once
// Asks the file service to open the file at a path.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT OpenFile : public connector::MessageAPI<OpenFile, FileServiceProvider>,
                           public connector::common::v1::Message {
public:
    // Explicit, so that a path string does not silently become a request.
    explicit OpenFile(const std::u16string& filePath);
    OpenFile(const std::string& id, const std::u16string& filePath, connector::common::v1::Version version);
    ~OpenFile() override;

    std::u16string filePath;
};

} // namespace connector::file::v1
