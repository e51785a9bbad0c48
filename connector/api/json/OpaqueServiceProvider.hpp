#pragma once
// Receives opaque JSON traffic.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::json {

class VN_EXPORT OpaqueMessage;

class VN_EXPORT OpaqueServiceProvider : public connector::ServiceProviderAPI<OpaqueServiceProvider> {
public:
    ~OpaqueServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<OpaqueMessage>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::json
