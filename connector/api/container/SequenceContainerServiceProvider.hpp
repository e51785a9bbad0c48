#pragma once
// The provider interface for sequence containers. How the contained messages are served belongs to
// the concrete provider.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "connector/api/container/SequenceContainer.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::container {

class VN_EXPORT SequenceContainerServiceProvider : public ServiceProviderAPI<SequenceContainerServiceProvider> {
public:
    SequenceContainerServiceProvider();
    // Abstract: a concrete provider defines its own destructor.
    ~SequenceContainerServiceProvider() override = 0;

    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<SequenceContainer>&& container, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::container
