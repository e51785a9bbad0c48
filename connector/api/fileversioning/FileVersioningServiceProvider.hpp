#pragma once
// Receives the requests of the file-versioning service, each at the handle of its own type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::file_versioning::v1 {

class VN_EXPORT DisplayVersion;
class VN_EXPORT SetActiveVersion;
class VN_EXPORT ListVersion;

class VN_EXPORT FileVersioningServiceProvider : public connector::ServiceProviderAPI<FileVersioningServiceProvider> {
public:
    ~FileVersioningServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<DisplayVersion>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<SetActiveVersion>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ListVersion>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::file_versioning::v1
