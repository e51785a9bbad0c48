#pragma once
// Stand-in of the remote file service's request that makes a stored version the current one. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/VersioningServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT RestoreItemVersion final : public connector::MessageAPI<RestoreItemVersion, VersioningServiceProvider> {
};

} // namespace connector::cfs
