#pragma once
// Stand-in of the remote file service's request that restores deleted items. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/FileAccessServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT RestoreItems final : public connector::MessageAPI<RestoreItems, FileAccessServiceProvider> {};

} // namespace connector::cfs
