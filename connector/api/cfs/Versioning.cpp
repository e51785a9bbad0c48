#include "connector/api/cfs/Versioning.hpp"

namespace connector::cfs {

Versioning::Versioning() = default;

Versioning::~Versioning() = default;

} // namespace connector::cfs
