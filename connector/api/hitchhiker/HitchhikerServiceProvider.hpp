#pragma once
// Receives the requests of the hitchhiker queue. Its destructor is an ordinary one.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::hitchhiker::v1 {

class VN_EXPORT QueueHitchhiker;

class VN_EXPORT HitchhikerServiceProvider : public connector::ServiceProviderAPI<HitchhikerServiceProvider> {
public:
    ~HitchhikerServiceProvider() override;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<QueueHitchhiker>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::hitchhiker::v1
