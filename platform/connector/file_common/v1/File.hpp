#pragma once
// A file: its description together with its content (bytes). A moved-from file has an empty path and
// no content.

#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <string>

namespace connector::file_common::v1 {

class File {
public:
    explicit File(FileInfo&& info);
    File(FileInfo&& info, std::string&& content);
    File(const File& other);
    File(File&& other) noexcept;
    File& operator=(const File& other);
    File& operator=(File&& other) noexcept;
    ~File();

    const FileInfo& info() const noexcept { return fileInfo; }
    const std::string& content() const noexcept { return fileContent; }

    friend bool operator==(const File&, const File&) = default;

private:
    FileInfo fileInfo;
    std::string fileContent;
};

} // namespace connector::file_common::v1
