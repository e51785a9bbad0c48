#pragma once
// The provider interface for parallel containers. How the contained messages are served belongs to
// the concrete provider.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "connector/api/container/ParallelContainer.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::container {

class VN_EXPORT ParallelContainerServiceProvider : public ServiceProviderAPI<ParallelContainerServiceProvider> {
public:
    ParallelContainerServiceProvider();
    // Abstract: a concrete provider defines its own destructor.
    ~ParallelContainerServiceProvider() override = 0;

    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ParallelContainer>&& container, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::container
