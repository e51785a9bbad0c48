#include "connector/api/filesharing/FileSharingServiceProvider.hpp"

namespace connector::file_sharing::v1 {

FileSharingServiceProvider::~FileSharingServiceProvider() = default;

} // namespace connector::file_sharing::v1
