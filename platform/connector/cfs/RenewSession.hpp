#pragma once
// Stand-in of the remote file service's request that renews the session before it runs out. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/CfsSessionServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT RenewSession final : public connector::MessageAPI<RenewSession, CfsSessionServiceProvider> {};

} // namespace connector::cfs
