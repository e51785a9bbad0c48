#include "connector/api/cfs/VersioningServiceProvider.hpp"

namespace connector::cfs {

VersioningServiceProvider::VersioningServiceProvider() = default;

VersioningServiceProvider::~VersioningServiceProvider() = default;

} // namespace connector::cfs
