#include "connector/api/filesharing/FileSharingService.hpp"

namespace connector::file_sharing::v1 {

FileSharingService::~FileSharingService() = default;

} // namespace connector::file_sharing::v1
