#pragma once
// The provider interface of the configuration service: one handler per request. The concrete
// provider maps the requests onto a configuration store.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "connector/api/configuration/ConfigurationGet.hpp"
#include "connector/api/configuration/ConfigurationKeys.hpp"
#include "connector/api/configuration/ConfigurationSet.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::configuration {

class VN_EXPORT ConfigurationServiceProvider : public ServiceProviderAPI<ConfigurationServiceProvider> {
public:
    ConfigurationServiceProvider();
    // Abstract: a concrete provider defines its own destructor.
    ~ConfigurationServiceProvider() override = 0;

    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ConfigurationGet>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ConfigurationSet>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ConfigurationKeys>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::configuration
