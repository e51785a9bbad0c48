#pragma once
// Stand-in of the remote file service's request that renames an item. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/FileAccessServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT RenameItem final : public connector::MessageAPI<RenameItem, FileAccessServiceProvider> {};

} // namespace connector::cfs
