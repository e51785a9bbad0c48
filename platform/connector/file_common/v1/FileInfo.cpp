#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <utility>

namespace connector::file_common::v1 {

FileInfo::FileInfo(const std::u16string& path) : filePath(path) {}

FileInfo::FileInfo(const FileInfo& other) = default;

FileInfo::FileInfo(FileInfo&& other) noexcept : filePath(std::exchange(other.filePath, {})) {}

FileInfo& FileInfo::operator=(const FileInfo& other) = default;

FileInfo& FileInfo::operator=(FileInfo&& other) noexcept
{
    if (this != &other) {
        filePath = std::exchange(other.filePath, {});
    }
    return *this;
}

FileInfo::~FileInfo() = default;

} // namespace connector::file_common::v1
