#pragma once
// Stand-in of the remote file service's request that asks for the description of an item. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/FileAccessServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT GetItemInfo final : public connector::MessageAPI<GetItemInfo, FileAccessServiceProvider> {};

} // namespace connector::cfs
