#pragma once
// Base of every connector service provider. Providers are owned by shared pointers (the connector and
// whoever built them hold them); the weak self-reference lets a provider keep itself alive while it
// serves a message.

#include "connector/api/Future.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/Lifecycle.hpp"

#include <memory>

namespace connector {

class Context;

class ServiceProvider : public common::Lifecycle, public std::enable_shared_from_this<ServiceProvider> {
public:
    // Its identifier in the micro-services framework.
    static constexpr const char* serviceInterfaceId = "connector.ServiceProvider/1.0";

    ServiceProvider() = default;
    ~ServiceProvider() override;

    // The generic entry: takes any message, answers with the future of the answer.
    virtual Future<std::unique_ptr<Message>> handleMessage(std::unique_ptr<Message>&& message, Address&& address,
                                                           std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector
