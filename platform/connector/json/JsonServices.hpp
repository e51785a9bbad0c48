#pragma once
// The JSON side of the connector's container service as the host builds it: the serializer (by
// registered type name, on nlohmann-json), the JSON forms of container requests and responses and of
// the client-type message, the HTTP stage that turns a JSON body into a container request and the
// container response back into JSON, the client-type stage, the dispatcher that sends each group of
// a request along its chain, its provider, and the echo service. The JSON form is this connector's
// own (JsonForm.md beside this file) and makes no promise to other peers.
//
// Header-only: the classes implement interfaces of the message-API libraries, which whoever builds
// them links. Kept apart from services/HostServices.hpp so that only the code that builds or
// drives them reads the JSON library.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/container/v1/ContainerDispatcher.hpp"
#include "connector/api/container/v1/ContainerDispatcherServiceProvider.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"
#include "connector/api/container/v1/ContainerResponse.hpp"
#include "connector/api/container/v1/ContainerServiceProvider.hpp"
#include "connector/api/container/v1/MessageMapProvider.hpp"
#include "connector/api/information/v1/ClientType.hpp"
#include "connector/api/information/v1/ClientTypeResponse.hpp"
#include "connector/api/json/JsonSerialization.hpp"
#include "connector/api/json/JsonSerializer.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"
#include "platform/connector/http/HttpServiceProvider.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/services/HostServices.hpp"
#include "platform/connector/standin/StandIn.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace connector::json {

// The serializer's own message: a text that the echo service answers with the same text.
class VN_EXPORT EchoMessage final : public Message {
public:
    explicit EchoMessage(std::string text) : text(std::move(text)) {}
    std::string text;
};

class JsonSerializerImpl;

// The JSON form of one family of messages, as the serializer uses it.
class VN_EXPORT TypedJsonSerialization : public JsonSerialization {
public:
    // The type names it reads and writes.
    virtual std::vector<std::string> typeNames() const = 0;
    // The type name of message if it is one of its own; empty otherwise.
    virtual std::string typeNameOf(const Message& message) const = 0;
    virtual nlohmann::json toJson(const Message& message, const JsonSerializerImpl& serializer) const = 0;
    // std::invalid_argument for JSON that is not the form of typeName.
    virtual std::unique_ptr<Message> fromJson(const std::string& typeName, const nlohmann::json& json,
                                              const JsonSerializerImpl& serializer) const = 0;
};

// Messages to and from JSON by the serialization registered for their type name. It knows "Echo"
// itself. Failures are std::invalid_argument: "Malformed JSON.", "Unknown message type: <name>",
// "No JSON form for <type>." and those of the serializations.
class VN_EXPORT JsonSerializerImpl final : public standin::StandIn<JsonSerializerImpl, JsonSerializer> {
public:
    using StandIn::StandIn;

    std::string serialize(const Message& message) override { return toJson(message).dump(); }

    std::unique_ptr<Message> deserialize(const std::string& typeName, const std::string& json) override
    {
        return fromJson(typeName, parse(json));
    }

    void addSerialization(const std::string& typeName, std::shared_ptr<JsonSerialization> serialization) override
    {
        auto typed = std::dynamic_pointer_cast<TypedJsonSerialization>(serialization);
        if (!typed) {
            throw std::invalid_argument("No JSON form in the serialization for " + typeName + ".");
        }
        std::lock_guard<std::mutex> lock(mutex);
        serializations[typeName] = std::move(typed);
    }

    void removeSerialization(const std::string& typeName) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        serializations.erase(typeName);
    }

    bool hasSerialization(const std::string& typeName) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return typeName == echoType || serializations.count(typeName) != 0;
    }

    std::vector<std::string> typeNames() const override
    {
        std::set<std::string> names{echoType};
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : serializations) {
            names.insert(entry.first);
        }
        return std::vector<std::string>(names.begin(), names.end());
    }

    std::string typeNameOf(const Message& message) const override
    {
        if (dynamic_cast<const EchoMessage*>(&message) != nullptr) {
            return echoType;
        }
        for (const auto& entry : snapshot()) {
            std::string name = entry.second->typeNameOf(message);
            if (!name.empty()) {
                return name;
            }
        }
        return std::string();
    }

    common::DataBuffer serializeToBuffer(const Message& message) override
    {
        common::DataBuffer buffer;
        buffer.append(serialize(message));
        return buffer;
    }

    std::unique_ptr<Message> deserializeFromBuffer(const std::string& typeName, const common::DataBuffer& json) override
    {
        return deserialize(typeName, json.toString());
    }

    // A list is a JSON array of {"type": <name>, "message": <its form>}.
    std::string serializeList(const std::vector<std::unique_ptr<Message>>& messages) override
    {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& message : messages) {
            if (!message) {
                throw std::invalid_argument("No JSON form for an empty message.");
            }
            list.push_back({{"type", typeNameOf(*message)}, {"message", toJson(*message)}});
        }
        return list.dump();
    }

    std::vector<std::unique_ptr<Message>> deserializeList(const std::string& json) override
    {
        const nlohmann::json list = parse(json);
        if (!list.is_array()) {
            throw std::invalid_argument("Malformed JSON.");
        }
        std::vector<std::unique_ptr<Message>> messages;
        for (const auto& entry : list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
                !entry.contains("message")) {
                throw std::invalid_argument("Malformed JSON.");
            }
            messages.push_back(fromJson(entry["type"].get<std::string>(), entry["message"]));
        }
        return messages;
    }

    bool isValid(const std::string& json) const override { return nlohmann::json::accept(json); }

    std::string prettyPrint(const std::string& json) const override { return parse(json).dump(2); }

    // The JSON of a message by its type.
    nlohmann::json toJson(const Message& message) const
    {
        if (const auto* echo = dynamic_cast<const EchoMessage*>(&message)) {
            return {{"text", echo->text}};
        }
        for (const auto& entry : snapshot()) {
            if (!entry.second->typeNameOf(message).empty()) {
                return entry.second->toJson(message, *this);
            }
        }
        throw std::invalid_argument("No JSON form for " + standin::typeName(typeid(message)) + ".");
    }

    // A message of typeName from its JSON.
    std::unique_ptr<Message> fromJson(const std::string& typeName, const nlohmann::json& json) const
    {
        if (typeName == echoType) {
            if (!json.is_object() || !json.contains("text") || !json["text"].is_string()) {
                throw std::invalid_argument("Malformed JSON.");
            }
            return std::make_unique<EchoMessage>(json["text"].get<std::string>());
        }
        std::shared_ptr<TypedJsonSerialization> serialization;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto found = serializations.find(typeName);
            if (found != serializations.end()) {
                serialization = found->second;
            }
        }
        if (!serialization) {
            throw std::invalid_argument("Unknown message type: " + typeName);
        }
        return serialization->fromJson(typeName, json, *this);
    }

    static nlohmann::json parse(const std::string& json)
    {
        nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded()) {
            throw std::invalid_argument("Malformed JSON.");
        }
        return parsed;
    }

    static constexpr const char* echoType = "Echo";

private:
    std::map<std::string, std::shared_ptr<TypedJsonSerialization>> snapshot() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return serializations;
    }

    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<TypedJsonSerialization>> serializations;
};

// A serialization that registers its type names (Derived::names()) with the serializer it is built
// with, and withdraws them when it goes (the serializer holds it without owning it).
template <class Derived>
class VN_EXPORT RegisteredSerialization : public TypedJsonSerialization, public standin::Named {
public:
    ~RegisteredSerialization() override
    {
        if (serializer) {
            for (const auto& name : registered) {
                serializer->removeSerialization(name);
            }
        }
    }

    template <class Tuple>
    void standInBuilt(const Tuple& inputs)
    {
        serializer = std::get<0>(inputs);
        if (!serializer) {
            return;
        }
        // The derived form is not built yet: its names come from its static list.
        for (const auto& name : Derived::names()) {
            serializer->addSerialization(name, std::shared_ptr<JsonSerialization>(std::shared_ptr<void>(), this));
            registered.push_back(name);
        }
    }

private:
    std::shared_ptr<JsonSerializer> serializer;
    std::vector<std::string> registered;
};

} // namespace connector::json

namespace connector::container::v1 {

namespace detail {

inline nlohmann::json groupsToJson(const GroupMap& groups, const json::JsonSerializerImpl& serializer)
{
    nlohmann::json messages = nlohmann::json::object();
    for (const auto& [group, list] : groups) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& message : list) {
            items.push_back(message ? serializer.toJson(*message) : nlohmann::json());
        }
        messages[group] = std::move(items);
    }
    return messages;
}

// Each message of a group is read as the group's type.
inline GroupMap groupsFromJson(const nlohmann::json& json, const json::JsonSerializerImpl& serializer)
{
    if (!json.is_object() || !json.contains("messages") || !json["messages"].is_object()) {
        throw std::invalid_argument("Malformed JSON.");
    }
    GroupMap groups;
    for (const auto& [group, items] : json["messages"].items()) {
        if (!items.is_array()) {
            throw std::invalid_argument("Malformed JSON.");
        }
        auto& list = groups[group];
        for (const auto& item : items) {
            list.push_back(serializer.fromJson(group, item));
        }
    }
    return groups;
}

} // namespace detail

// "ContainerRequest" {"messages": {<group>: [...]}} and "ContainerResponse" the same with "fault"
// {"code", "message", "conditions": [{"id", "arguments": [...]}]} when it reports one.
class VN_EXPORT ContainerJsonSerialization final
    : public standin::StandIn<ContainerJsonSerialization, json::RegisteredSerialization<ContainerJsonSerialization>,
                              std::shared_ptr<json::JsonSerializer>> {
public:
    using StandIn::StandIn;

    static std::vector<std::string> names() { return {"ContainerRequest", "ContainerResponse"}; }
    std::vector<std::string> typeNames() const override { return names(); }

    std::string typeNameOf(const Message& message) const override
    {
        if (dynamic_cast<const ContainerRequest*>(&message) != nullptr) {
            return "ContainerRequest";
        }
        if (dynamic_cast<const ContainerResponse*>(&message) != nullptr) {
            return "ContainerResponse";
        }
        return std::string();
    }

    nlohmann::json toJson(const Message& message, const json::JsonSerializerImpl& serializer) const override
    {
        if (const auto* request = dynamic_cast<const ContainerRequest*>(&message)) {
            return {{"messages", detail::groupsToJson(request->messages, serializer)}};
        }
        const auto& response = dynamic_cast<const ContainerResponse&>(message);
        nlohmann::json json = {{"messages", detail::groupsToJson(response.messages, serializer)}};
        if (response.fault) {
            nlohmann::json conditions = nlohmann::json::array();
            for (const auto& condition : response.fault->conditions()) {
                conditions.push_back({{"id", condition.id()}, {"arguments", condition.arguments()}});
            }
            json["fault"] = {{"code", response.fault->code()},
                             {"message", response.fault->message()},
                             {"conditions", std::move(conditions)}};
        }
        return json;
    }

    std::unique_ptr<Message> fromJson(const std::string& typeName, const nlohmann::json& json,
                                      const json::JsonSerializerImpl& serializer) const override
    {
        GroupMap groups = detail::groupsFromJson(json, serializer);
        if (typeName == "ContainerRequest") {
            return std::make_unique<ContainerRequest>(std::move(groups));
        }
        return std::make_unique<ContainerResponse>(std::move(groups));
    }
};

// Sends each group of a request along the chain registered for it, each message on its own, and
// gathers the answers by group. "Echo" goes to ("echo") from the start; the services' message maps
// add their groups. A group without a chain, or a message whose answer fails, leaves its group out
// of the answers and is named in the response's fault (the failure's own text stays here).
class VN_EXPORT ContainerDispatcherImpl final : public standin::StandIn<ContainerDispatcherImpl, ContainerDispatcher> {
public:
    ContainerDispatcherImpl() { chains["Echo"] = Address("echo"); }

    void addMessageMap(const std::string& name, std::shared_ptr<MessageMapProvider> provider) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        maps[name] = std::move(provider);
    }
    void removeMessageMap(const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        maps.erase(name);
    }
    bool hasMessageMap(const std::string& name) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return maps.count(name) != 0;
    }
    std::set<std::string> messageMapNames() const override
    {
        std::set<std::string> names;
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : maps) {
            names.insert(entry.first);
        }
        return names;
    }
    void registerGroup(const std::string& group, const Address& address) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        chains[group] = address;
    }
    void unregisterGroup(const std::string& group) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        chains.erase(group);
    }
    std::optional<Address> groupAddress(const std::string& group) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = chains.find(group);
        if (found == chains.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    std::set<std::string> groups() const override
    {
        std::set<std::string> names;
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : chains) {
            names.insert(entry.first);
        }
        return names;
    }

    Future<std::unique_ptr<Message>> dispatch(std::unique_ptr<ContainerRequest>&& request,
                                              std::shared_ptr<Context>&& context) override
    {
        if (!request || !context) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::invalid_argument("Nothing to dispatch."));
        }
        GroupMap answers;
        std::vector<common::v1::FaultCondition> conditions;
        std::vector<std::string> names;
        for (const auto& entry : request->messages) {
            names.push_back(entry.first);
        }
        std::sort(names.begin(), names.end());
        for (const auto& group : names) {
            auto chain = groupAddress(group);
            if (!chain) {
                conditions.emplace_back("NoService", std::vector<std::string>{group});
                continue;
            }
            std::vector<std::unique_ptr<Message>> groupAnswers;
            bool failed = false;
            for (auto& message : request->messages[group]) {
                try {
                    groupAnswers.push_back(context->forward(std::move(message), Address(*chain)).get());
                } catch (...) {
                    failed = true;
                }
            }
            if (failed) {
                conditions.emplace_back("ServiceFailed", std::vector<std::string>{group});
            } else {
                answers[group] = std::move(groupAnswers);
            }
        }
        std::unique_ptr<common::v1::Fault> fault;
        if (!conditions.empty()) {
            fault = std::make_unique<common::v1::Fault>(
                "MessagesNotDelivered", "Some messages of the container were not delivered.", std::move(conditions));
        }
        return makeReadyFuture<std::unique_ptr<Message>>(
            std::make_unique<ContainerResponse>(std::string(), std::move(answers), std::move(fault)));
    }

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<MessageMapProvider>> maps;
    std::map<std::string, Address> chains;
};

// The container service's provider: the dispatcher delivers each request.
class VN_EXPORT ContainerDispatcherServiceProviderImpl final
    : public standin::StandIn<ContainerDispatcherServiceProviderImpl, ContainerDispatcherServiceProvider,
                              std::shared_ptr<ContainerDispatcher>> {
public:
    using StandIn::StandIn;
    ~ContainerDispatcherServiceProviderImpl() override = default;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<ContainerRequest>&& request, Address&&,
                                            std::shared_ptr<Context>&& context) override
    {
        const auto& dispatcher = input<0>();
        if (!dispatcher) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("No container dispatcher."));
        }
        return dispatcher->dispatch(std::move(request), std::move(context));
    }
};

// The HTTP stage of the container service: the JSON body becomes a container request, passed on
// along the chain; the container response that comes back becomes a 200 JSON answer. A body that is
// no container request of known message types gets 400 "Bad Request." and nothing is passed on.
class VN_EXPORT ContainerHttpServiceProvider final
    : public standin::StandIn<ContainerHttpServiceProvider, http::HttpServiceProvider,
                              std::shared_ptr<json::JsonSerializer>> {
public:
    using StandIn::StandIn;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<http::HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override
    {
        const std::shared_ptr<json::JsonSerializer> serializer = input<0>();
        if (!serializer || !context) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("No JSON serializer."));
        }
        std::unique_ptr<ContainerRequest> container;
        try {
            std::unique_ptr<Message> decoded = serializer->deserialize("ContainerRequest", bodyOf(*request));
            container.reset(dynamic_cast<ContainerRequest*>(decoded.get()));
            if (container) {
                decoded.release();
            }
        } catch (const std::invalid_argument&) {
        }
        if (!container) {
            return http::makeReadyHttpResponse(400, "Bad Request.");
        }
        return context->handle(std::move(container), std::move(address))
            .attachContinuation([serializer](Future<std::unique_ptr<Message>>&& resolved) {
                std::unique_ptr<Message> answer = resolved.get();
                if (dynamic_cast<const ContainerResponse*>(answer.get()) == nullptr) {
                    throw std::runtime_error("The container service gave no container response.");
                }
                std::vector<common::DataBuffer> chunks(1);
                chunks.front().append(serializer->serialize(*answer));
                auto body =
                    std::make_shared<reactive_streams::ScriptedPublisher<common::DataBuffer>>(std::move(chunks));
                return std::unique_ptr<Message>(std::make_unique<http::HttpResponse>(
                    200, std::move(body), http::HttpResponse::FieldMap{{"content-type", "application/json"}}));
            });
    }

private:
    // The request body, whole (the stages before have it complete).
    static std::string bodyOf(const http::HttpRequest& request)
    {
        const auto& publisher = request.getBodyPublisher();
        if (!publisher) {
            return std::string();
        }
        struct Collect final : reactive_streams::SubscriberAPI<common::DataBuffer> {
            std::mutex mutex;
            std::condition_variable done;
            std::string text;
            bool ended = false;
            bool failed = false;
            void onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription) override
            {
                if (auto held = subscription.lock()) {
                    held->request(reactive_streams::Subscription::unbounded);
                }
            }
            void onNext(common::DataBuffer&& chunk) override
            {
                std::lock_guard<std::mutex> lock(mutex);
                text.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
            }
            void onComplete() override { finish(false); }
            void onError(std::exception_ptr&&) override { finish(true); }
            Future<bool> getFuture() override { return makeReadyFuture(true); }
            void finish(bool failure)
            {
                std::lock_guard<std::mutex> lock(mutex);
                ended = true;
                failed = failure;
                done.notify_all();
            }
        };
        auto collect = std::make_shared<Collect>();
        publisher->subscribe(collect);
        std::unique_lock<std::mutex> lock(collect->mutex);
        collect->done.wait(lock, [&] { return collect->ended; });
        if (collect->failed) {
            throw std::runtime_error("The request body failed.");
        }
        return std::move(collect->text);
    }
};

} // namespace connector::container::v1

namespace connector::information::v1 {

// "ClientType" {"properties": {<name>: <text>}} and "ClientTypeResponse" the same.
class VN_EXPORT InformationJsonSerialization final
    : public standin::StandIn<InformationJsonSerialization, json::RegisteredSerialization<InformationJsonSerialization>,
                              std::shared_ptr<json::JsonSerializer>> {
public:
    using StandIn::StandIn;

    static std::vector<std::string> names() { return {"ClientType", "ClientTypeResponse"}; }
    std::vector<std::string> typeNames() const override { return names(); }

    std::string typeNameOf(const Message& message) const override
    {
        if (dynamic_cast<const ClientType*>(&message) != nullptr) {
            return "ClientType";
        }
        if (dynamic_cast<const ClientTypeResponse*>(&message) != nullptr) {
            return "ClientTypeResponse";
        }
        return std::string();
    }

    nlohmann::json toJson(const Message& message, const json::JsonSerializerImpl&) const override
    {
        const auto* type = dynamic_cast<const ClientType*>(&message);
        const auto& properties =
            type != nullptr ? type->properties : dynamic_cast<const ClientTypeResponse&>(message).properties;
        const std::map<std::string, std::string> sorted(properties.begin(), properties.end());
        return {{"properties", sorted}};
    }

    std::unique_ptr<Message> fromJson(const std::string& typeName, const nlohmann::json& json,
                                      const json::JsonSerializerImpl&) const override
    {
        if (!json.is_object() || !json.contains("properties") || !json["properties"].is_object()) {
            throw std::invalid_argument("Malformed JSON.");
        }
        std::unordered_map<std::string, std::string> properties;
        for (const auto& [name, value] : json["properties"].items()) {
            if (!value.is_string()) {
                throw std::invalid_argument("Malformed JSON.");
            }
            properties.emplace(name, value.get<std::string>());
        }
        if (typeName == "ClientType") {
            return std::make_unique<ClientType>(std::move(properties));
        }
        return std::make_unique<ClientTypeResponse>(std::move(properties));
    }
};

// The client-type stage of the JSON route: it passes a container request on without its
// "ClientType" group, and answers pass back unchanged.
class VN_EXPORT ClientTypeServiceProvider final
    : public standin::StandIn<ClientTypeServiceProvider, container::v1::ContainerServiceProvider> {
public:
    using StandIn::StandIn;
    ~ClientTypeServiceProvider() override = default;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<container::v1::ContainerRequest>&& request,
                                            Address&& address, std::shared_ptr<Context>&& context) override
    {
        if (!context) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("No context to pass the request on."));
        }
        request->messages.erase("ClientType");
        return context->handle(std::move(request), std::move(address));
    }
};

} // namespace connector::information::v1

namespace connector::common_services {

// Answers an echo message with a new one of the same text; any other message fails, naming the
// service.
class VN_EXPORT EchoServiceProvider final : public standin::StandIn<EchoServiceProvider, standin::StandInProvider> {
public:
    using StandIn::StandIn;

    Future<std::unique_ptr<Message>> handleMessage(std::unique_ptr<Message>&& message, Address&& address,
                                                   std::shared_ptr<Context>&& context) override
    {
        if (!isRunning()) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("Service exists but is not running."));
        }
        if (const auto* echo = dynamic_cast<const json::EchoMessage*>(message.get())) {
            return makeReadyFuture<std::unique_ptr<Message>>(std::make_unique<json::EchoMessage>(echo->text));
        }
        return StandInProvider::handleMessage(std::move(message), std::move(address), std::move(context));
    }
};

} // namespace connector::common_services
