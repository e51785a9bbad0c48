#include "connector/api/cfs/AccessControl.hpp"

namespace connector::cfs {

AccessControl::AccessControl() = default;

AccessControl::~AccessControl() = default;

} // namespace connector::cfs
