/*
 * Checks how a provider's generic entry passes a message to the handle for its concrete type, and
 * what it does with messages it can't deliver. Small request, response and provider types are
 * defined here, and an echoing provider records what reached it. Each test sends a message through
 * handleMessage or deliver, then looks at the answer, at the record and at the sender's pointer,
 * which shows who owns the message afterwards. Delivery needs a provider that is running and owned
 * by a shared pointer.
 */
#include "platform/connector/ScriptedContext.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/ServiceMessage.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

using connector::Address;
using connector::Context;
using connector::Future;
using connector::Message;
using connector::common::v1::Version;

using Answer = Future<std::unique_ptr<Message>>;

// Declared ahead because requests and providers refer to each other: a request names its provider
// as a template argument, and the provider's handles take the requests.
class PingProvider;
class OtherProvider;

// Shared by both request types of the ping provider, so a test has to reset it before counting.
int requestsDestroyed = 0;

class Ping : public connector::MessageAPI<Ping, PingProvider>, public connector::common::v1::Message {
public:
    explicit Ping(std::string text) : connector::common::v1::Message(Version()), text(std::move(text)) {}
    ~Ping() override { ++requestsDestroyed; }
    std::string text;
};

// A second request of the same provider, which the provider does not take.
class Ignored : public connector::MessageAPI<Ignored, PingProvider>, public connector::common::v1::Message {
public:
    Ignored() : connector::common::v1::Message(Version()) {}
    ~Ignored() override { ++requestsDestroyed; }
};

// A request tied to a different provider type, used as the foreign message in the tests.
class Other : public connector::MessageAPI<Other, OtherProvider>, public connector::common::v1::Message {
public:
    Other() : connector::common::v1::Message(Version()) {}
};

// A versioned message without a provider type.
class Notice : public Message, public connector::common::v1::Message {
public:
    Notice() : connector::common::v1::Message("notice", Version()) {}
};

class Pong : public Message, public connector::common::v1::Response {
public:
    explicit Pong(std::string text) : connector::common::v1::Response(Version()), text(std::move(text)) {}
    std::string text;
};

class PingProvider : public connector::ServiceProviderAPI<PingProvider> {
public:
    // Pure virtual, yet defined below the class, because destructors of derived classes call it.
    ~PingProvider() override = 0;
    virtual Answer handle(std::unique_ptr<Ping>&& request, Address&& address, std::shared_ptr<Context>&& context) = 0;
    virtual Answer handle(std::unique_ptr<Ignored>&& request, Address&& address,
                          std::shared_ptr<Context>&& context) = 0;
};
PingProvider::~PingProvider() = default;

// Left abstract: it serves to give Other a provider type that differs from PingProvider.
class OtherProvider : public connector::ServiceProviderAPI<OtherProvider> {
public:
    virtual Answer handle(std::unique_ptr<Other>&& request, Address&& address, std::shared_ptr<Context>&& context) = 0;
};

// Answers a Ping with a Pong carrying the same text and records the arguments it got. The recorded
// request and context are plain pointers, kept for identity checks, and must not be followed once
// the call is over.
class EchoProvider final : public PingProvider {
public:
    Answer handle(std::unique_ptr<Ping>&& request, Address&& address, std::shared_ptr<Context>&& context) override
    {
        handled = request.get();
        seenAddress = address;
        seenContext = context.get();
        // The hook may give up the test's share of this provider in the middle of the call. The
        // code after it still runs in this object, so something else has to keep the provider
        // alive until the call returns.
        if (dropOwner) {
            dropOwner();
        }
        // The text is copied into the response, which therefore doesn't depend on the request
        // afterwards.
        return connector::makeReadyFuture<std::unique_ptr<Message>>(std::make_unique<Pong>(request->text));
    }

    Answer handle(std::unique_ptr<Ignored>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        // Leaves the request in its pointer.
        return connector::makeReadyFuture<std::unique_ptr<Message>>(nullptr);
    }

    ~EchoProvider() override
    {
        // Reporting is optional; the flag stays null in tests that don't follow the provider's
        // lifetime.
        if (destroyedFlag != nullptr) {
            *destroyedFlag = true;
        }
    }

    const Ping* handled = nullptr;
    Address seenAddress;
    const Context* seenContext = nullptr;
    std::function<void()> dropOwner;
    bool* destroyedFlag = nullptr;
};

// Reads the answer, which uses it up, so it can be called once for each answer. An empty result
// means that nothing was thrown, and "<other>" stands for an exception of an unexpected class.
template <class E>
std::string failureText(Answer& answer)
{
    try {
        answer.get();
    } catch (const E& e) {
        return e.what();
    } catch (...) {
        return "<other>";
    }
    return "";
}

std::shared_ptr<EchoProvider> runningProvider()
{
    // A new provider is stopped until told otherwise. It is made as a shared object because
    // delivery from an unshared one throws.
    auto provider = std::make_shared<EchoProvider>();
    provider->setRunning(true);
    return provider;
}

TEST(ServiceProviderAPI, RequestIsDeliveredToItsTypedHandleWithAddressAndContext)
{
    auto provider = runningProvider();
    auto context = std::make_shared<connector::ScriptedContext>();
    // The plain pointer is kept for comparison after ownership has passed to the message pointer.
    auto* raw = new Ping("hello");
    std::unique_ptr<Message> message(raw);

    // The request, its ServiceMessage base and its Message base share one address.
    EXPECT_EQ(static_cast<void*>(static_cast<connector::ServiceMessage<PingProvider>*>(raw)), static_cast<void*>(raw));
    EXPECT_EQ(static_cast<void*>(static_cast<Message*>(raw)), static_cast<void*>(raw));

    auto answer = provider->handleMessage(std::move(message), Address("connector/v1/ping", "?next"),
                                          std::shared_ptr<Context>(context));
    // Successful delivery empties the sender's pointer, while the refusals tested below leave it
    // as it was.
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(provider->handled, raw);
    EXPECT_EQ(provider->seenAddress, Address("connector/v1/ping", "?next"));
    EXPECT_EQ(provider->seenContext, context.get());
    auto pong = answer.get();
    auto* typed = dynamic_cast<Pong*>(pong.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->text, "hello");
}

TEST(ServiceProviderAPI, StoppedProviderRefusesEveryMessageFirst)
{
    auto provider = std::make_shared<EchoProvider>();
    ASSERT_FALSE(provider->isRunning());

    // One message the provider would accept, one of another family and one empty pointer. All
    // three get the same answer, which shows that the running check comes before any look at the
    // message.
    std::unique_ptr<Message> messages[] = {std::make_unique<Ping>("p"), std::make_unique<Other>(), nullptr};
    for (auto& message : messages) {
        Message* held = message.get();
        auto answer = provider->handleMessage(std::move(message), Address(), nullptr);
        EXPECT_EQ(failureText<std::runtime_error>(answer), "Service exists but is not running.");
        // Passing with std::move only offers the message; on refusal nothing has been taken from
        // the pointer.
        EXPECT_EQ(message.get(), held);
    }
    EXPECT_EQ(provider->handled, nullptr);

    // Before and after the running period alike.
    provider->setRunning(true);
    provider->setRunning(false);
    std::unique_ptr<Message> ping = std::make_unique<Ping>("again");
    auto answer = provider->handleMessage(std::move(ping), Address(), nullptr);
    EXPECT_EQ(failureText<std::runtime_error>(answer), "Service exists but is not running.");
    EXPECT_NE(ping, nullptr);
}

TEST(ServiceProviderAPI, MessageOfAnotherProviderTypeStaysWithTheCaller)
{
    auto provider = runningProvider();
    // Other belongs to a different provider type and Notice to none, and both are refused in the
    // same way.
    std::unique_ptr<Message> wrong[] = {std::make_unique<Other>(), std::make_unique<Notice>()};
    for (auto& message : wrong) {
        Message* held = message.get();
        // The found name comes from the message's dynamic type, while the expected one names the
        // provider's message family and not a single request class.
        const std::string expected = std::string("Incorrect message type. Expected: ") +
                                     typeid(connector::ServiceMessage<PingProvider>).name() + " but found " +
                                     typeid(*held).name();
        auto answer = provider->handleMessage(std::move(message), Address(), nullptr);
        EXPECT_EQ(failureText<std::invalid_argument>(answer), expected);
        EXPECT_EQ(message.get(), held);
    }
    EXPECT_EQ(provider->handled, nullptr);
}

TEST(ServiceProviderAPI, EmptyMessageOrUnsharedProviderThrowInsteadOfAnswering)
{
    auto provider = runningProvider();
    // On a running provider an empty pointer throws directly from the call; the error doesn't
    // arrive through the answer.
    EXPECT_THROW(provider->handleMessage(nullptr, Address(), nullptr), std::bad_typeid);

    // An object on the stack has no shared owner, so the provider can't obtain a share of itself
    // for the call.
    EchoProvider unshared;
    unshared.setRunning(true);
    std::unique_ptr<Message> ping = std::make_unique<Ping>("p");
    EXPECT_THROW(unshared.handleMessage(std::move(ping), Address(), nullptr), std::bad_weak_ptr);
    EXPECT_NE(ping, nullptr);
}

TEST(ServiceProviderAPI, ProviderStaysAliveForTheWholeCall)
{
    auto owner = runningProvider();
    bool destroyed = false;
    bool aliveAfterDrop = false;
    owner->destroyedFlag = &destroyed;
    // The call below goes through a plain pointer because the owner, the only share held by the
    // test, is reset while the call runs.
    EchoProvider* provider = owner.get();
    provider->dropOwner = [&] {
        owner.reset();
        // Sampled inside the handle, right after the last outside share is gone, to show that the
        // call itself keeps the provider alive.
        aliveAfterDrop = !destroyed;
    };

    auto answer = provider->handleMessage(std::make_unique<Ping>("last"), Address(), nullptr);
    EXPECT_TRUE(aliveAfterDrop);
    // The call's own share ends with the call, so the provider is gone by now and its plain
    // pointer must no longer be used.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(owner, nullptr);
    auto pong = answer.get();
    EXPECT_EQ(dynamic_cast<Pong&>(*pong).text, "last");
}

TEST(MessageAPI, DeliverRefusesAnotherObjectAndKeepsIt)
{
    auto provider = runningProvider();
    Ping target("a");
    std::unique_ptr<Message> other = std::make_unique<Ping>("b");
    Message* held = other.get();

    // Deliver compares objects and not just types: target is asked to deliver a different Ping, so
    // the text names the same class as both expected and found.
    auto answer = target.deliver(provider, std::move(other), Address(), nullptr);
    const std::string name = typeid(Ping).name();
    EXPECT_EQ(failureText<std::invalid_argument>(answer),
              "Unable to deliver to service. Incorrect message type. Expected: " + name + " but found " + name);
    EXPECT_EQ(other.get(), held);
    EXPECT_EQ(provider->handled, nullptr);

    std::unique_ptr<Message> empty;
    EXPECT_THROW(target.deliver(provider, std::move(empty), Address(), nullptr), std::bad_typeid);
}

TEST(MessageAPI, RequestThatHandleDoesNotTakeIsDestroyedWhenDeliverReturns)
{
    auto provider = runningProvider();
    // Requests of earlier tests have raised the counter too, so it starts again from zero here.
    requestsDestroyed = 0;
    auto answer = provider->handleMessage(std::make_unique<Ignored>(), Address(), nullptr);
    // The handle left the request in its pointer, yet it has been destroyed exactly once by now,
    // while the answer is still unread.
    EXPECT_EQ(requestsDestroyed, 1);
    EXPECT_EQ(answer.get(), nullptr);
}

} // namespace
