#pragma once
// Receives the requests of the desktop service, each at the handle of its own type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::desktop::v1 {

class VN_EXPORT CurrentFolder;
class VN_EXPORT TabCompletion;
class VN_EXPORT Workspace;
class VN_EXPORT Variable;
class VN_EXPORT VariableChange;

class VN_EXPORT DesktopServiceProvider : public connector::ServiceProviderAPI<DesktopServiceProvider> {
public:
    ~DesktopServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<CurrentFolder>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<TabCompletion>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<Workspace>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<Variable>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<VariableChange>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::desktop::v1
