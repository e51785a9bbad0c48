/*
 * Defines a move request that holds a source and a target path and is typed for
 * FileServiceProvider.
 */
#pragma once
// Asks the file service to move the file at a path.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT MoveFile : public connector::MessageAPI<MoveFile, FileServiceProvider>,
                           public connector::common::v1::Message {
public:
    // Both paths have the same type, so swapped arguments still compile: the file to move comes
    // first and the target second, as in FileService::moveFile.
    MoveFile(const std::u16string& filePath, const std::u16string& targetPath);
    MoveFile(const std::string& id, const std::u16string& filePath, const std::u16string& targetPath,
             connector::common::v1::Version version);
    ~MoveFile() override;

    std::u16string filePath;
    std::u16string targetPath;
};

} // namespace connector::file::v1
