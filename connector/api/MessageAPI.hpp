#pragma once
// Binds request type T to provider type P: delivering a T calls P's handle for T. A request derives
// from MessageAPI<T, P> first, so the request, its ServiceMessage<P> base and its Message base share
// one address.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceMessage.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace connector {

template <class T, class P>
class VN_EXPORT MessageAPI : public ServiceMessage<P> {
public:
    // message must hold this very request; it is moved into the typed handle. Anything else stays
    // with the caller and fails the answer.
    Future<std::unique_ptr<Message>> deliver(std::shared_ptr<P> provider, std::unique_ptr<Message>&& message,
                                             Address&& address, std::shared_ptr<Context>&& context) override
    {
        if (message.get() == static_cast<Message*>(this)) {
            // Dropped when deliver returns unless handle takes it.
            std::unique_ptr<T> request(static_cast<T*>(this));
            message.release();
            return provider->handle(std::move(request), std::move(address), std::move(context));
        }
        if (!message) {
            throw std::bad_typeid();
        }
        const Message& found = *message;
        return makeFailedFuture<std::unique_ptr<Message>>(std::invalid_argument(
            std::string("Unable to deliver to service. Incorrect message type. Expected: ") + typeid(T).name() +
            " but found " + typeid(found).name()));
    }
};

} // namespace connector
