/*
 * Defines a delete request that names its file by path alone and is typed for FileServiceProvider,
 * which has a handle for it.
 */
#pragma once
// Asks the file service to delete the file at a path.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT DeleteFile : public connector::MessageAPI<DeleteFile, FileServiceProvider>,
                             public connector::common::v1::Message {
public:
    // Explicit, so that a plain path string cannot turn into a delete request through an implicit
    // conversion.
    explicit DeleteFile(const std::u16string& filePath);
    DeleteFile(const std::string& id, const std::u16string& filePath, connector::common::v1::Version version);
    ~DeleteFile() override;

    std::u16string filePath;
};

} // namespace connector::file::v1
