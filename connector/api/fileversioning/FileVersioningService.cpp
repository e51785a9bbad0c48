#include "connector/api/fileversioning/FileVersioningService.hpp"

namespace connector::file_versioning::v1 {

FileVersioningService::~FileVersioningService() = default;

} // namespace connector::file_versioning::v1
