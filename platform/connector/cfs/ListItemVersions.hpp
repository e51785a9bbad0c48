#pragma once
// Stand-in of the remote file service's request that lists the stored versions of an item. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/VersioningServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT ListItemVersions final : public connector::MessageAPI<ListItemVersions, VersioningServiceProvider> {};

} // namespace connector::cfs
