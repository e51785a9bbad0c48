#pragma once
// Base of every container-service provider. Both handlers have defaults that fail the answer, so a
// provider overrides only the one it serves.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"
#include "connector/api/container/v1/ContainerResponse.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::container::v1 {

class VN_EXPORT ContainerServiceProvider : public ServiceProviderAPI<ContainerServiceProvider> {
public:
    ContainerServiceProvider();
    // Abstract: a concrete provider defines its own destructor.
    ~ContainerServiceProvider() override = 0;

    // Default: the request is dropped and the answer fails with "ContainerRequest handler not
    // implemented.".
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ContainerRequest>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context);
    // Default: the response is dropped and the answer fails with "ContainerResponse handler not
    // implemented.".
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ContainerResponse>&& response, Address&& address,
                                                    std::shared_ptr<Context>&& context);
};

} // namespace connector::container::v1
