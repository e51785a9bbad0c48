#pragma once
// The server of the connector's publish/subscribe channels, shared by the services that publish on
// them. The host only passes it on.

#include "buildinfo/vn_export.hpp"

namespace connector::bayeux {

class VN_EXPORT BayeuxServer {
public:
    BayeuxServer() = default;
    BayeuxServer(const BayeuxServer&) = delete;
    BayeuxServer& operator=(const BayeuxServer&) = delete;
    virtual ~BayeuxServer() = default;
};

} // namespace connector::bayeux
