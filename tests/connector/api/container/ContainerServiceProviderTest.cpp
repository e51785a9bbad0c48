#include "connector/api/container/ParallelContainerServiceProvider.hpp"
#include "connector/api/container/SequenceContainerServiceProvider.hpp"
#include "connector/api/container/v1/ContainerDispatcher.hpp"
#include "connector/api/container/v1/ContainerDispatcherServiceProvider.hpp"
#include "connector/api/container/v1/ContainerServiceProvider.hpp"
#include "connector/api/container/v1/MessageMapProvider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Future;
using connector::Message;
using connector::container::ParallelContainer;
using connector::container::ParallelContainerServiceProvider;
using connector::container::SequenceContainer;
using connector::container::SequenceContainerServiceProvider;
using connector::container::v1::ContainerDispatcher;
using connector::container::v1::ContainerDispatcherServiceProvider;
using connector::container::v1::ContainerRequest;
using connector::container::v1::ContainerResponse;
using connector::container::v1::ContainerServiceProvider;
using connector::container::v1::GroupMap;
using connector::container::v1::MessageMapProvider;

using Answer = Future<std::unique_ptr<Message>>;

// Every interface of the container library is abstract; concrete providers define their destructor.
static_assert(std::is_abstract_v<SequenceContainerServiceProvider>);
static_assert(std::is_abstract_v<ParallelContainerServiceProvider>);
static_assert(std::is_abstract_v<ContainerServiceProvider>);
static_assert(std::is_abstract_v<ContainerDispatcherServiceProvider>);
static_assert(std::is_abstract_v<ContainerDispatcher>);
static_assert(std::is_abstract_v<MessageMapProvider>);

template <class E>
std::string failureText(Answer& answer)
{
    try {
        answer.get();
    } catch (const E& error) {
        return error.what();
    } catch (...) {
        return "<other exception>";
    }
    return "<no exception>";
}

template <class P>
std::shared_ptr<P> running()
{
    auto provider = std::make_shared<P>();
    provider->setRunning(true);
    return provider;
}

int requestsDestroyed = 0;

class CountedRequest final : public ContainerRequest {
public:
    using ContainerRequest::ContainerRequest;
    ~CountedRequest() override { ++requestsDestroyed; }
};

// Serves container requests only, as a stage of a container chain does.
class RequestOnlyProvider final : public ContainerServiceProvider {
public:
    ~RequestOnlyProvider() override = default;

    using ContainerServiceProvider::handle;
    Answer handle(std::unique_ptr<ContainerRequest>&& request, Address&& address, std::shared_ptr<Context>&&) override
    {
        groups = request->messages.size();
        seen = std::move(address);
        return connector::makeReadyFuture<std::unique_ptr<Message>>(std::make_unique<ContainerResponse>());
    }

    std::size_t groups = 0;
    Address seen;
};

class DispatcherWithDefaults final : public ContainerDispatcherServiceProvider {
public:
    ~DispatcherWithDefaults() override = default;
};

class SequenceProvider final : public SequenceContainerServiceProvider {
public:
    ~SequenceProvider() override = default;
    Answer handle(std::unique_ptr<SequenceContainer>&& container, Address&&, std::shared_ptr<Context>&&) override
    {
        handled = container->messages.size();
        return connector::makeReadyFuture<std::unique_ptr<Message>>(nullptr);
    }
    std::size_t handled = 0;
};

class ParallelProvider final : public ParallelContainerServiceProvider {
public:
    ~ParallelProvider() override = default;
    Answer handle(std::unique_ptr<ParallelContainer>&& container, Address&&, std::shared_ptr<Context>&&) override
    {
        handled = container->messages.size();
        return connector::makeReadyFuture<std::unique_ptr<Message>>(nullptr);
    }
    std::size_t handled = 0;
};

TEST(ContainerServiceProvider, ResponseToAProviderThatServesOnlyRequestsFailsWithTheDefaultText)
{
    auto provider = running<RequestOnlyProvider>();

    GroupMap groups;
    groups["ClientType"];
    auto served = provider->handleMessage(std::make_unique<ContainerRequest>(std::move(groups)),
                                          Address("connector/v1/pairingKey/lengthCheck"), nullptr);
    EXPECT_NE(served.get(), nullptr);
    EXPECT_EQ(provider->groups, 1u);
    EXPECT_EQ(provider->seen, Address("connector/v1/pairingKey/lengthCheck"));

    auto refused = provider->handleMessage(std::make_unique<ContainerResponse>(), Address(), nullptr);
    EXPECT_EQ(failureText<std::runtime_error>(refused), "ContainerResponse handler not implemented.");
}

TEST(ContainerServiceProvider, DispatcherBaseKeepsBothDefaultsAndDropsWhatItIsGiven)
{
    auto provider = running<DispatcherWithDefaults>();
    requestsDestroyed = 0;
    auto request = provider->handleMessage(std::make_unique<CountedRequest>(), Address(), nullptr);
    EXPECT_EQ(requestsDestroyed, 1);
    EXPECT_EQ(failureText<std::runtime_error>(request), "ContainerRequest handler not implemented.");

    auto response = provider->handleMessage(std::make_unique<ContainerResponse>(), Address(), nullptr);
    EXPECT_EQ(failureText<std::runtime_error>(response), "ContainerResponse handler not implemented.");

    // Called directly, the defaults answer the same way.
    auto direct = provider->handle(std::make_unique<ContainerRequest>(), Address(), nullptr);
    EXPECT_EQ(failureText<std::runtime_error>(direct), "ContainerRequest handler not implemented.");
}

TEST(ContainerServiceProvider, ListContainersReachOnlyTheirOwnProviders)
{
    auto sequence = running<SequenceProvider>();
    auto parallel = running<ParallelProvider>();

    std::vector<std::unique_ptr<Message>> two;
    two.push_back(std::make_unique<ContainerResponse>());
    two.push_back(std::make_unique<ContainerResponse>());
    sequence->handleMessage(std::make_unique<SequenceContainer>(std::move(two)), Address(), nullptr).get();
    EXPECT_EQ(sequence->handled, 2u);

    std::vector<std::unique_ptr<Message>> one;
    one.push_back(std::make_unique<ContainerRequest>());
    parallel->handleMessage(std::make_unique<ParallelContainer>(std::move(one)), Address(), nullptr).get();
    EXPECT_EQ(parallel->handled, 1u);

    struct Case {
        std::shared_ptr<connector::ServiceProvider> provider;
        const std::type_info& expected;
        std::unique_ptr<Message> message;
    };
    std::vector<Case> cases;
    cases.push_back({sequence, typeid(connector::ServiceMessage<SequenceContainerServiceProvider>),
                     std::make_unique<ContainerRequest>()});
    cases.push_back({parallel, typeid(connector::ServiceMessage<ParallelContainerServiceProvider>),
                     std::make_unique<SequenceContainer>(std::vector<std::unique_ptr<Message>>())});
    cases.push_back({running<RequestOnlyProvider>(), typeid(connector::ServiceMessage<ContainerServiceProvider>),
                     std::make_unique<ParallelContainer>(std::vector<std::unique_ptr<Message>>())});
    for (auto& entry : cases) {
        Message* held = entry.message.get();
        const std::string expected = std::string("Incorrect message type. Expected: ") + entry.expected.name() +
                                     " but found " + typeid(*held).name();
        auto answer = entry.provider->handleMessage(std::move(entry.message), Address(), nullptr);
        EXPECT_EQ(failureText<std::invalid_argument>(answer), expected);
        EXPECT_EQ(entry.message.get(), held);
    }
}

} // namespace
