#include "connector/api/container/v1/ContainerServiceProvider.hpp"
#include "connector/api/information/v1/ClientType.hpp"
#include "connector/api/information/v1/InformationServiceProvider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Future;
using connector::Message;
using namespace connector::information::v1;

using Answer = Future<std::unique_ptr<Message>>;

static_assert(std::is_abstract_v<InformationServiceProvider>);

class RecordingInformationProvider final : public InformationServiceProvider {
public:
    ~RecordingInformationProvider() override = default;

    Answer handle(std::unique_ptr<EnabledFeatures>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        return served(1);
    }
    Answer handle(std::unique_ptr<ServiceRegistryRequest>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        return served(2);
    }
    Answer handle(std::unique_ptr<SetUserHomeDir>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        return served(3);
    }
    Answer handle(std::unique_ptr<GetUserHomeDir>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        return served(4);
    }
    Answer handleUnbound(std::unique_ptr<Message>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        return served(5);
    }

    std::vector<int> handlers;

private:
    Answer served(int handler)
    {
        handlers.push_back(handler);
        return connector::makeReadyFuture<std::unique_ptr<Message>>(nullptr);
    }
};

class ContainerStage final : public connector::container::v1::ContainerServiceProvider {
public:
    ~ContainerStage() override = default;
};

TEST(InformationServiceProvider, EachRequestReachesItsOwnHandlerAndNeverTheFifth)
{
    auto provider = std::make_shared<RecordingInformationProvider>();
    provider->setRunning(true);
    provider->handleMessage(std::make_unique<GetUserHomeDir>(), Address(), nullptr).get();
    provider->handleMessage(std::make_unique<EnabledFeatures>(std::vector<std::string>{"f"}), Address(), nullptr).get();
    provider->handleMessage(std::make_unique<SetUserHomeDir>(u"/home"), Address(), nullptr).get();
    provider
        ->handleMessage(std::make_unique<ServiceRegistryRequest>(std::unordered_map<std::string, std::string>{}),
                        Address(), nullptr)
        .get();
    EXPECT_EQ(provider->handlers, (std::vector<int>{4, 1, 3, 2}));
}

// The client-type message is addressed to no provider: whatever family it is handed to, it fails as
// the wrong type and stays with the caller.
TEST(InformationServiceProvider, ClientTypeIsTheWrongTypeForEveryProvider)
{
    auto information = std::make_shared<RecordingInformationProvider>();
    auto container = std::make_shared<ContainerStage>();
    const std::vector<std::pair<std::shared_ptr<connector::ServiceProvider>, std::string>> providers = {
        {information, typeid(connector::ServiceMessage<InformationServiceProvider>).name()},
        {container, typeid(connector::ServiceMessage<connector::container::v1::ContainerServiceProvider>).name()},
    };
    for (const auto& [provider, expectedType] : providers) {
        provider->setRunning(true);
        std::unique_ptr<Message> clientType =
            std::make_unique<ClientType>(std::unordered_map<std::string, std::string>{{"pklen", "12"}});
        Message* held = clientType.get();
        auto answer = provider->handleMessage(std::move(clientType), Address(), nullptr);
        try {
            answer.get();
            ADD_FAILURE() << "a client-type message was delivered";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Incorrect message type. Expected: " + expectedType + " but found " +
                                                     typeid(ClientType).name());
        }
        EXPECT_EQ(clientType.get(), held);
    }
    EXPECT_TRUE(information->handlers.empty());
}

} // namespace
