#include "platform/connector/file_common/v1/File.hpp"

#include <utility>

namespace connector::file_common::v1 {

File::File(FileInfo&& info) : fileInfo(std::move(info)) {}

File::File(FileInfo&& info, std::string&& content) : fileInfo(std::move(info)), fileContent(std::exchange(content, {}))
{
}

File::File(const File& other) = default;

File::File(File&& other) noexcept
    : fileInfo(std::move(other.fileInfo)), fileContent(std::exchange(other.fileContent, {}))
{
}

File& File::operator=(const File& other) = default;

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        fileInfo = std::move(other.fileInfo);
        fileContent = std::exchange(other.fileContent, {});
    }
    return *this;
}

File::~File() = default;

} // namespace connector::file_common::v1
