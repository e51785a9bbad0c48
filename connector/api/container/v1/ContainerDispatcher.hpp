#pragma once
// The container dispatcher: delivers the groups of a container request to the providers of their
// messages, by the message maps that the services contribute, and gathers the answers into one
// container response.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"
#include "connector/api/container/v1/MessageMapProvider.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace connector::container::v1 {

class VN_EXPORT ContainerDispatcher {
public:
    ContainerDispatcher();
    ContainerDispatcher(const ContainerDispatcher&) = delete;
    ContainerDispatcher& operator=(const ContainerDispatcher&) = delete;
    virtual ~ContainerDispatcher() = 0;

    // Message maps, by the name of the service that contributes them.
    virtual void addMessageMap(const std::string& name, std::shared_ptr<MessageMapProvider> provider) = 0;
    virtual void removeMessageMap(const std::string& name) = 0;
    virtual bool hasMessageMap(const std::string& name) const = 0;
    virtual std::set<std::string> messageMapNames() const = 0;

    // Where the messages of a group are sent.
    virtual void registerGroup(const std::string& group, const Address& address) = 0;
    virtual void unregisterGroup(const std::string& group) = 0;
    virtual std::optional<Address> groupAddress(const std::string& group) const = 0;
    virtual std::set<std::string> groups() const = 0;

    // Delivers the request's groups; answers with the container response.
    virtual Future<std::unique_ptr<Message>> dispatch(std::unique_ptr<ContainerRequest>&& request,
                                                      std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::container::v1
