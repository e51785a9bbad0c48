#pragma once
// Receives the requests of the shadow-files service. Its destructor is an ordinary one.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::shadow_files::v1 {

class VN_EXPORT LoadClientTypeFile;

class VN_EXPORT ShadowServiceProvider : public connector::ServiceProviderAPI<ShadowServiceProvider> {
public:
    ~ShadowServiceProvider() override;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<LoadClientTypeFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::shadow_files::v1
