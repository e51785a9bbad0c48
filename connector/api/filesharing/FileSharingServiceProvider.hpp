#pragma once
// Receives the requests of the file-sharing service, each at the handle of its own type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::file_sharing::v1 {

class VN_EXPORT CreateShare;
class VN_EXPORT UpdateShare;
class VN_EXPORT DeleteShare;
class VN_EXPORT GetShareInfo;

class VN_EXPORT FileSharingServiceProvider : public connector::ServiceProviderAPI<FileSharingServiceProvider> {
public:
    ~FileSharingServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<CreateShare>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<UpdateShare>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<DeleteShare>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<GetShareInfo>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::file_sharing::v1
