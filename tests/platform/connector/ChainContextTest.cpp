// Messages along address chains of a connector.

#include "platform/connector/ChainContext.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/ServiceProvider.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Message;

// Records where it was reached, sets an attribute, and forwards the address it got (or the one it
// is told to) unless it is the last stage.
class Stage final : public connector::ServiceProvider {
public:
    Stage(std::string name, std::vector<std::string>& trail, std::optional<Address> redirect = std::nullopt)
        : name(std::move(name)), trail(trail), redirect(std::move(redirect))
    {
    }

    connector::Future<std::unique_ptr<Message>> handleMessage(std::unique_ptr<Message>&& message, Address&& address,
                                                              std::shared_ptr<Context>&& context) override
    {
        std::string seen = name;
        for (const char* attribute : {"a", "b"}) {
            if (context->hasAttribute(attribute)) {
                seen += std::string(" saw ") + attribute;
            }
        }
        trail.push_back(seen);
        context->setAttribute(name, boost::any(1), 2);
        if (name == "c" || name == "x2") {
            return connector::makeReadyFuture(std::move(message));
        }
        if (redirect) {
            Address other = *redirect;
            redirect.reset();
            return context->forward(std::move(message), std::move(other));
        }
        return context->forward(std::move(message), std::move(address));
    }

private:
    std::string name;
    std::vector<std::string>& trail;
    std::optional<Address> redirect;
};

class ChainContextTest : public testing::Test {
protected:
    void add(const std::string& name, std::optional<Address> redirect = std::nullopt)
    {
        connectorObject->registerServiceProvider(name, std::make_shared<Stage>(name, trail, std::move(redirect)));
    }

    std::string failureOf(Address address)
    {
        try {
            connectorObject->send(std::make_unique<Message>(), std::move(address)).get();
        } catch (const std::runtime_error& failure) {
            return failure.what();
        }
        return "answered";
    }

    std::shared_ptr<connector::Connector> connectorObject = std::make_shared<connector::Connector>();
    std::vector<std::string> trail;
};

TEST_F(ChainContextTest, EachStageReachesTheNextPartAndTheStagesShareTheAttributes)
{
    add("a");
    add("b");
    add("c");
    auto* sent = new Message();
    auto answer = connectorObject->send(std::unique_ptr<Message>(sent), Address("a", "b", "c")).get();
    EXPECT_EQ(answer.get(), sent);
    EXPECT_EQ(trail, (std::vector<std::string>{"a", "b saw a", "c saw a saw b"}));
}

TEST_F(ChainContextTest, ForwardingAnotherAddressStartsThatChainAndOptionalPartsMaySkip)
{
    add("a", Address("x1", "?absent", "x2"));
    add("x1");
    add("x2");
    connectorObject->send(std::make_unique<Message>(), Address("a", "b")).get();
    EXPECT_EQ(trail, (std::vector<std::string>{"a", "x1 saw a", "x2 saw a"}));
}

TEST_F(ChainContextTest, APartWithoutProviderOrAChainWithoutAnotherPartFailsNamingIt)
{
    add("a");
    add("c");
    EXPECT_EQ(failureOf(Address("a", "b", "c")), "No service provider at b.");
    EXPECT_EQ(trail, (std::vector<std::string>{"a"}));
    EXPECT_EQ(failureOf(Address("a")), "No stage after a.");
    EXPECT_EQ(failureOf(Address()), "No stage after the empty chain.");
    auto unshared = std::make_unique<connector::Connector>();
    EXPECT_THROW(unshared->send(std::make_unique<Message>(), Address("a")).get(), std::runtime_error);
}

} // namespace
