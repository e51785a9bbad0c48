#include "connector/api/cfs/FileAccess.hpp"

namespace connector::cfs {

FileAccess::FileAccess() = default;

FileAccess::~FileAccess() = default;

} // namespace connector::cfs
