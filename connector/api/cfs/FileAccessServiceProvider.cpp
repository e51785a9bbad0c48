#include "connector/api/cfs/FileAccessServiceProvider.hpp"

namespace connector::cfs {

FileAccessServiceProvider::FileAccessServiceProvider() = default;

FileAccessServiceProvider::~FileAccessServiceProvider() = default;

} // namespace connector::cfs
