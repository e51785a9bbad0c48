#pragma once
// Stand-in of the remote file service's request that opens the session with the service. Its payload belongs to the
// service's client library; the connector only dispatches it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/cfs/CfsSessionServiceProvider.hpp"

namespace connector::cfs {

class VN_EXPORT StartSession final : public connector::MessageAPI<StartSession, CfsSessionServiceProvider> {};

} // namespace connector::cfs
