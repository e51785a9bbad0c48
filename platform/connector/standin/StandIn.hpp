#pragma once
// The form of the outside connector classes that the connector host builds: a class of the outside
// library is a StandIn on the interface the host hands it on as (Base), taking exactly the
// constructor inputs the host gives it. Constructing one records its class and inputs in the
// ConstructionLog and keeps the inputs, so that tests can read what each object was given.
//
// A stand-in that the host registers as a provider derives from StandInProvider: it answers every
// message with a failed future naming its class, for the outside behaviour is not here.
//
//     VN_STANDIN_CLASS(HttpSessionManagerImpl, http::HttpSessionManager);
//     VN_STANDIN_CLASS(HttpSessionServiceProvider, standin::StandInProvider,
//                      std::shared_ptr<http::HttpSessionManager>);

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"
#include "platform/connector/standin/ConstructionLog.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace connector::standin {

template <class Derived, class Base, class... Inputs>
class StandIn;

// Base of the stand-ins that know their class name once constructed.
class VN_EXPORT Named {
public:
    virtual ~Named() = default;
    const std::string& standInName() const noexcept { return name; }

protected:
    void setStandInName(std::string className) { name = std::move(className); }

private:
    template <class, class, class...>
    friend class StandIn;
    std::string name;
};

// A registered provider of the outside library: it serves nothing in this process. An HTTP request
// gets the answer 501 naming the class; any other message a failed future naming it.
class VN_EXPORT StandInProvider : public ServiceProvider, public Named {
public:
    Future<std::unique_ptr<Message>> handleMessage(std::unique_ptr<Message>&& message, Address&&,
                                                   std::shared_ptr<Context>&&) override
    {
        const std::string text = standInName() + " is not available in this connector.";
        if (dynamic_cast<const http::HttpRequest*>(message.get()) != nullptr) {
            return http::makeReadyHttpResponse(501, text);
        }
        return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error(text));
    }
};

// What an operation of an outside interface does in a stand-in: it fails, naming itself.
[[noreturn]] inline void unavailable(const char* operation)
{
    throw std::logic_error(std::string(operation) + " is not available in this connector.");
}

template <class Derived, class Base, class... Inputs>
class StandIn : public Base {
public:
    using Tuple = std::tuple<Inputs...>;

    explicit StandIn(Inputs... values) : held(std::move(values)...)
    {
        std::string className = typeName(typeid(Derived));
        std::vector<std::string> texts;
        std::apply([&texts](const auto&... input) { (texts.push_back(describe(input)), ...); }, held);
        if constexpr (std::is_base_of_v<Named, Base>) {
            static_cast<Named&>(*this).setStandInName(className);
        }
        ConstructionLog::record({std::move(className), std::move(texts)});
        // A base that acts on its inputs once they are all there (a message map registering its
        // chains) does so now.
        if constexpr (requires(Base& base, const Tuple& inputs) { base.standInBuilt(inputs); }) {
            static_cast<Base&>(*this).standInBuilt(held);
        }
    }

    // The inputs the object was built with.
    const Tuple& inputs() const noexcept { return held; }
    template <std::size_t I>
    const auto& input() const noexcept
    {
        return std::get<I>(held);
    }

private:
    Tuple held;
};

} // namespace connector::standin

// Declares an outside class `Name` in the current namespace: a StandIn on Base taking the inputs.
#define VN_STANDIN_CLASS(Name, Base, ...)                                                                              \
    class VN_EXPORT Name final : public ::connector::standin::StandIn<Name, Base __VA_OPT__(, ) __VA_ARGS__> {         \
    public:                                                                                                            \
        using StandIn::StandIn;                                                                                        \
    }
