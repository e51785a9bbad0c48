#pragma once
// The description of one file or folder, known by its path. A moved-from description has an empty
// path, so a message that took one over leaves the sender nothing stale.

#include <string>

namespace connector::file_common::v1 {

class FileInfo {
public:
    explicit FileInfo(const std::u16string& path);
    FileInfo(const FileInfo& other);
    FileInfo(FileInfo&& other) noexcept;
    FileInfo& operator=(const FileInfo& other);
    FileInfo& operator=(FileInfo&& other) noexcept;
    ~FileInfo();

    const std::u16string& path() const noexcept { return filePath; }

    friend bool operator==(const FileInfo&, const FileInfo&) = default;

private:
    std::u16string filePath;
};

} // namespace connector::file_common::v1
