#pragma once
// The generic entry of providers of type P (P derives from ServiceProviderAPI<P>): checks that the
// provider runs and that the message is addressed to P, then lets the message deliver itself to P's
// typed handle. Wrong messages stay with the caller and fail the answer with a fixed text.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceMessage.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/ServiceProvider.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace connector {

template <class P>
class VN_EXPORT ServiceProviderAPI : public ServiceProvider {
public:
    Future<std::unique_ptr<Message>> handleMessage(std::unique_ptr<Message>&& message, Address&& address,
                                                   std::shared_ptr<Context>&& context) override
    {
        static_assert(std::is_base_of_v<ServiceProviderAPI<P>, P>, "P must derive from ServiceProviderAPI<P>");
        if (!isRunning()) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("Service exists but is not running."));
        }
        if (!message) {
            throw std::bad_typeid();
        }
        auto* addressed = dynamic_cast<ServiceMessage<P>*>(message.get());
        if (addressed == nullptr) {
            const Message& found = *message;
            return makeFailedFuture<std::unique_ptr<Message>>(std::invalid_argument(
                std::string("Incorrect message type. Expected: ") + typeid(ServiceMessage<P>).name() + " but found " +
                typeid(found).name()));
        }
        // Keeps the provider alive until deliver returns; std::bad_weak_ptr when no shared pointer owns it.
        std::shared_ptr<P> self = std::static_pointer_cast<P>(shared_from_this());
        return addressed->deliver(std::move(self), std::move(message), std::move(address), std::move(context));
    }
};

} // namespace connector
