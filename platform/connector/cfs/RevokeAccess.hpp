#pragma once
// Stand-in of the remote file service's request that takes access to an item away. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/AccessControlServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT RevokeAccess final : public connector::MessageAPI<RevokeAccess, AccessControlServiceProvider> {};

} // namespace connector::cfs
