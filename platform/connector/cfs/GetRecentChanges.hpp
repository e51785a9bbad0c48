#pragma once
// Stand-in of the remote file service's request that asks for the recent changes. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/FileAccessServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT GetRecentChanges final : public connector::MessageAPI<GetRecentChanges, FileAccessServiceProvider> {};

} // namespace connector::cfs
