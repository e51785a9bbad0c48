#pragma once
// Stand-in of the remote file service's request that asks for the path of an item. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/FileAccessServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT GetItemPath final : public connector::MessageAPI<GetItemPath, FileAccessServiceProvider> {};

} // namespace connector::cfs
