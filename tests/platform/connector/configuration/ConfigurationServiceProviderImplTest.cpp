#include "platform/connector/configuration/ConfigurationServiceProviderImpl.hpp"

#include "connector/api/configuration/ConfigurationGet.hpp"
#include "connector/api/configuration/ConfigurationKeys.hpp"
#include "connector/api/configuration/ConfigurationKeysResponse.hpp"
#include "connector/api/configuration/ConfigurationOptionResponse.hpp"
#include "connector/api/configuration/ConfigurationSet.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"

#include <gtest/gtest.h>

#include <boost/variant/get.hpp>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace connector::configuration;

std::unique_ptr<connector::Message> ask(ConfigurationServiceProviderImpl& provider,
                                        std::unique_ptr<connector::Message> request)
{
    return provider.handleMessage(std::move(request), connector::Address("connector/configuration"), nullptr).get();
}

TEST(ConfigurationServiceProviderImplTest, GetSetAndKeysReachTheStoreAndTheKeyStaysRedacted)
{
    auto store = std::make_shared<ConfigurationImpl>();
    auto provider = std::make_shared<ConfigurationServiceProviderImpl>(store);
    provider->setRunning(true);

    auto set = ask(*provider, std::make_unique<ConfigurationSet>("connector.http.port", OptionValue(0), "user"));
    auto* setAnswer = dynamic_cast<ConfigurationOptionResponse*>(set.get());
    ASSERT_NE(setAnswer, nullptr);
    ASSERT_NE(setAnswer->option, nullptr);
    EXPECT_EQ(setAnswer->option->source, "user");

    ask(*provider,
        std::make_unique<ConfigurationSet>("connector.pairingKey.key", OptionValue(std::string("s3cr3t")), "user"));
    auto got = ask(*provider, std::make_unique<ConfigurationGet>("connector.pairingKey.key"));
    auto* gotAnswer = dynamic_cast<ConfigurationOptionResponse*>(got.get());
    ASSERT_NE(gotAnswer, nullptr);
    ASSERT_NE(gotAnswer->option, nullptr);
    EXPECT_EQ(boost::get<std::string>(gotAnswer->option->value), ConfigurationImpl::redactedText);
    // The store itself has the key the set gave it.
    auto published = store->getOptionPublisher("connector.pairingKey.key");
    EXPECT_NE(published, nullptr);

    auto missing = ask(*provider, std::make_unique<ConfigurationGet>("connector.none"));
    auto* missingAnswer = dynamic_cast<ConfigurationOptionResponse*>(missing.get());
    ASSERT_NE(missingAnswer, nullptr);
    EXPECT_EQ(missingAnswer->option, nullptr);

    auto keysRequest = std::make_unique<ConfigurationKeys>();
    keysRequest->text = "connector.http";
    auto keys = ask(*provider, std::move(keysRequest));
    auto* keysAnswer = dynamic_cast<ConfigurationKeysResponse*>(keys.get());
    ASSERT_NE(keysAnswer, nullptr);
    EXPECT_EQ(keysAnswer->keys, (std::set<std::string>{"connector.http.port"}));

    auto storeless = std::make_shared<ConfigurationServiceProviderImpl>(nullptr);
    storeless->setRunning(true);
    EXPECT_THROW(ask(*storeless, std::make_unique<ConfigurationGet>("x")), std::runtime_error);
}

} // namespace
