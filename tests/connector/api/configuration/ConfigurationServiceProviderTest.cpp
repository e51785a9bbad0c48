#include "platform/connector/ScriptedContext.hpp"
#include "connector/api/configuration/ConfigurationKeysResponse.hpp"
#include "connector/api/configuration/ConfigurationOptionResponse.hpp"
#include "connector/api/configuration/ConfigurationServiceProvider.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"

#include <gtest/gtest.h>

#include <boost/variant/get.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Future;
using connector::Message;
using namespace connector::configuration;

using Answer = Future<std::unique_ptr<Message>>;

static_assert(std::is_abstract_v<ConfigurationServiceProvider>);

// Answers a get or a set with the option concerned and a keys request with one key, and notes which
// handler ran.
class RecordingConfigurationProvider final : public ConfigurationServiceProvider {
public:
    ~RecordingConfigurationProvider() override = default;

    Answer handle(std::unique_ptr<ConfigurationGet>&& request, Address&&, std::shared_ptr<Context>&&) override
    {
        calls.push_back("get " + request->key);
        return connector::makeReadyFuture<std::unique_ptr<Message>>(
            std::make_unique<ConfigurationOptionResponse>(Option(request->key, "user", OptionValue(1))));
    }

    Answer handle(std::unique_ptr<ConfigurationSet>&& request, Address&&, std::shared_ptr<Context>&&) override
    {
        calls.push_back("set " + request->key);
        return connector::makeReadyFuture<std::unique_ptr<Message>>(std::make_unique<ConfigurationOptionResponse>(
            Option(request->key, request->source, request->value)));
    }

    Answer handle(std::unique_ptr<ConfigurationKeys>&&, Address&&, std::shared_ptr<Context>&&) override
    {
        calls.push_back("keys");
        return connector::makeReadyFuture<std::unique_ptr<Message>>(
            std::make_unique<ConfigurationKeysResponse>(std::set<std::string>{"connector.http.port"}));
    }

    std::vector<std::string> calls;
};

std::shared_ptr<RecordingConfigurationProvider> runningProvider()
{
    auto provider = std::make_shared<RecordingConfigurationProvider>();
    provider->setRunning(true);
    return provider;
}

TEST(ConfigurationServiceProvider, EachRequestReachesItsOwnHandler)
{
    auto provider = runningProvider();

    auto got = provider->handleMessage(std::make_unique<ConfigurationGet>("a.key"), Address("connector/configuration"),
                                       std::make_shared<connector::ScriptedContext>());
    auto set = provider->handleMessage(
        std::make_unique<ConfigurationSet>("b.key", OptionValue(std::string("v")), "admin"), Address(), nullptr);
    auto keys = provider->handleMessage(std::make_unique<ConfigurationKeys>(), Address(), nullptr);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"get a.key", "set b.key", "keys"}));

    auto gotAnswer = got.get();
    EXPECT_EQ(dynamic_cast<ConfigurationOptionResponse&>(*gotAnswer).option->key, "a.key");
    auto setAnswer = set.get();
    const Option& written = *dynamic_cast<ConfigurationOptionResponse&>(*setAnswer).option;
    EXPECT_EQ(written.source, "admin");
    EXPECT_EQ(boost::get<std::string>(written.value), "v");
    auto keysAnswer = keys.get();
    EXPECT_EQ(dynamic_cast<ConfigurationKeysResponse&>(*keysAnswer).keys.size(), 1u);
}

TEST(ConfigurationServiceProvider, MessagesOfOtherServicesAndAStoppedProviderFail)
{
    auto provider = runningProvider();
    std::unique_ptr<Message> foreign = std::make_unique<connector::container::v1::ContainerRequest>();
    Message* held = foreign.get();
    auto answer = provider->handleMessage(std::move(foreign), Address(), nullptr);
    try {
        answer.get();
        ADD_FAILURE() << "a container request reached the configuration provider";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("Incorrect message type. Expected: ") +
                      typeid(connector::ServiceMessage<ConfigurationServiceProvider>).name() + " but found " +
                      typeid(connector::container::v1::ContainerRequest).name());
    }
    EXPECT_EQ(foreign.get(), held);

    provider->setRunning(false);
    std::unique_ptr<Message> get = std::make_unique<ConfigurationGet>("a.key");
    auto refused = provider->handleMessage(std::move(get), Address(), nullptr);
    EXPECT_THROW(
        {
            try {
                refused.get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Service exists but is not running.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NE(get, nullptr);
    EXPECT_TRUE(provider->calls.empty());
}

} // namespace
