#include "connector/api/cfs/AccessControlServiceProvider.hpp"

namespace connector::cfs {

AccessControlServiceProvider::AccessControlServiceProvider() = default;

AccessControlServiceProvider::~AccessControlServiceProvider() = default;

} // namespace connector::cfs
