#include "connector/api/shadowfiles/LoadClientTypeFile.hpp"

namespace connector::shadow_files::v1 {

LoadClientTypeFile::LoadClientTypeFile(const std::u16string& first, const std::u16string& second)
    : first(first), second(second)
{
}

LoadClientTypeFile::~LoadClientTypeFile() = default;

} // namespace connector::shadow_files::v1
