#pragma once
// The provider interface of the information service: one handler per request, and a fifth operation
// that no message of this service is bound to.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "connector/api/information/v1/EnabledFeatures.hpp"
#include "connector/api/information/v1/GetUserHomeDir.hpp"
#include "connector/api/information/v1/ServiceRegistryRequest.hpp"
#include "connector/api/information/v1/SetUserHomeDir.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::information::v1 {

class VN_EXPORT InformationServiceProvider : public ServiceProviderAPI<InformationServiceProvider> {
public:
    InformationServiceProvider();
    // Abstract: a concrete provider defines its own destructor.
    ~InformationServiceProvider() override = 0;

    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<EnabledFeatures>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ServiceRegistryRequest>&& request,
                                                    Address&& address, std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<SetUserHomeDir>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<GetUserHomeDir>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    // Serves a message that has no typed handler here. Nothing in this service delivers to it; a
    // concrete provider still defines it.
    virtual Future<std::unique_ptr<Message>> handleUnbound(std::unique_ptr<Message>&& message, Address&& address,
                                                           std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::information::v1
