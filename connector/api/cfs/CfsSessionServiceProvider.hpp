#pragma once
// Receives the requests of the session with the remote file service, each at the handle of its own
// type. The request types belong to the remote file service's client library.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::cfs {

class VN_EXPORT StartSession;
class VN_EXPORT EndSession;
class VN_EXPORT RenewSession;

class VN_EXPORT CfsSessionServiceProvider : public connector::ServiceProviderAPI<CfsSessionServiceProvider> {
public:
    CfsSessionServiceProvider();
    ~CfsSessionServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<StartSession>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<EndSession>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<RenewSession>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::cfs
