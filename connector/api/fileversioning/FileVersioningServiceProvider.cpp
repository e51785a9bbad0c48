#include "connector/api/fileversioning/FileVersioningServiceProvider.hpp"

namespace connector::file_versioning::v1 {

FileVersioningServiceProvider::~FileVersioningServiceProvider() = default;

} // namespace connector::file_versioning::v1
