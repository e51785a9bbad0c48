/*
 * Exercises the option store through its two sides: reads and writes by key, and the publisher of
 * each key that passes writes on to its followers. Most tests write with setOption, let a
 * recording subscriber collect what arrives, and compare that with what getOption reads back. The
 * source given with a write matters: "default" and "user" values are kept apart, and the user's
 * value wins. Between them the tests fix the rules for replay, demand, redaction, callbacks,
 * concurrent writers and the end of the store.
 */
#include "platform/connector/configuration/ConfigurationImpl.hpp"

#include "connector/api/configuration/Option.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/reactive_streams/RecordingSubscriber.hpp"

#include <gtest/gtest.h>

#include <boost/variant/get.hpp>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using connector::configuration::ConfigurationImpl;
using connector::configuration::Option;
using connector::configuration::OptionValue;
using Recorder = connector::reactive_streams::RecordingSubscriber<OptionValue>;
using Event = Recorder::Event;

// The store treats this key as a secret and masks it on reads; the port below is an ordinary
// option.
const std::string pairingKey = "connector.pairingKey.key";
const std::string portKey = "connector.http.port";

// Taking a std::string settles which alternative the value holds; a bare literal is a pointer,
// which also converts to bool.
OptionValue text(const std::string& value)
{
    return OptionValue(value);
}

// The texts a subscriber received; any other alternative shows as "<which N>".
std::vector<std::string> texts(const Recorder& recorder)
{
    std::vector<std::string> result;
    for (const auto& value : recorder.items()) {
        if (const auto* held = boost::get<std::string>(&value)) {
            result.push_back(*held);
        } else {
            result.push_back("<which " + std::to_string(value.which()) + ">");
        }
    }
    return result;
}

std::string textOf(const std::unique_ptr<Option>& option)
{
    return option ? boost::get<std::string>(option->value) : "<none>";
}

// Subscribes a new recorder to the key. A replayed value is already among its items when this
// returns, provided the initial request leaves demand for it; tests of demand pass 0 and ask
// later.
std::shared_ptr<Recorder> follow(ConfigurationImpl& store, const std::string& key,
                                 std::uint64_t initialRequest = connector::reactive_streams::Subscription::unbounded)
{
    auto recorder = std::make_shared<Recorder>(initialRequest);
    store.getOptionPublisher(key)->subscribe(recorder);
    return recorder;
}

// The way the pairing-key services register and follow their option must work whether or not the
// store replays the current value.
class ConfigurationReplay : public testing::TestWithParam<bool> {};

TEST_P(ConfigurationReplay, FollowerSeesTheCurrentValueOnlyWhenReplayIsOnAndEveryLaterWrite)
{
    const bool replay = GetParam();
    ConfigurationImpl store(replay);
    EXPECT_EQ(store.replaysCurrentValue(), replay);
    store.setOption(portKey, text("8080"), "user");

    auto follower = follow(store, portKey);
    EXPECT_EQ(texts(*follower).size(), replay ? 1u : 0u);

    store.setOption(portKey, text("8081"), "user");
    // The same value again is still a write: followers get "8081" twice, as equal values are not
    // dropped.
    store.setOption(portKey, text("8081"), "user");
    const std::vector<std::string> expected =
        replay ? std::vector<std::string>{"8080", "8081", "8081"} : std::vector<std::string>{"8081", "8081"};
    EXPECT_EQ(texts(*follower), expected);
    // The subscription is announced before any value, the replayed one included.
    EXPECT_EQ(follower->history().front(), Event::Subscribed);
}

TEST_P(ConfigurationReplay, RegisteringAFollowerTheWayThePairingKeyServicesDoPicksUpTheKey)
{
    ConfigurationImpl store(GetParam());
    store.setOption(pairingKey, text(""), "default").get();
    auto follower = follow(store, pairingKey);
    store.setOption(pairingKey, text("0123456789ab"), "user");

    auto seen = texts(*follower);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "0123456789ab");
    // With replay the follower sees the empty default and then the key, two values; without it
    // just the key. Code that follows a key must therefore cope with an empty text first.
    EXPECT_EQ(seen.size(), GetParam() ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(ReplayOnAndOff, ConfigurationReplay, testing::Bool());

TEST(ConfigurationImpl, ReplaySwitchAppliesToPublishersAlreadyHandedOut)
{
    ConfigurationImpl store;
    EXPECT_TRUE(store.replaysCurrentValue());
    auto publisher = store.getOptionPublisher(portKey);
    store.setOption(portKey, text("1"), "user");

    store.setReplayCurrentValue(false);
    auto late = std::make_shared<Recorder>();
    // The publisher was fetched while replay was on, yet this subscriber gets nothing: the switch
    // counts at the moment of subscribing.
    publisher->subscribe(late);
    EXPECT_TRUE(late->items().empty());

    store.setReplayCurrentValue(true);
    auto later = std::make_shared<Recorder>();
    publisher->subscribe(later);
    EXPECT_EQ(texts(*later), std::vector<std::string>{"1"});
    // A key keeps one publisher, so everyone who asks for it shares the same stream.
    EXPECT_EQ(store.getOptionPublisher(portKey), publisher);
}

TEST(ConfigurationImpl, DefaultWrittenLaterDoesNotReplaceAValueSetByTheUser)
{
    ConfigurationImpl store;
    store.setOption(portKey, text("9000"), "user");
    auto follower = follow(store, portKey);

    // A service registering its option after the user configured it.
    auto applies = store.setOption(portKey, text(""), "default");
    // The future tells whether the written value is now the one in effect. The default is stored,
    // as getDefaultOption shows below, but the user's "9000" still hides it, hence false and
    // nothing published.
    EXPECT_FALSE(applies.get());
    EXPECT_EQ(textOf(store.getOption(portKey)), "9000");
    EXPECT_EQ(store.getOption(portKey)->source, "user");
    EXPECT_FALSE(store.isDefault(portKey));
    EXPECT_EQ(textOf(store.getDefaultOption(portKey)), "");
    EXPECT_EQ(texts(*follower), std::vector<std::string>{"9000"});

    // Dropping the user's value brings the default back, and its followers learn of it.
    EXPECT_TRUE(store.resetOption(portKey).get());
    EXPECT_TRUE(store.isDefault(portKey));
    EXPECT_EQ(textOf(store.getOption(portKey)), "");
    EXPECT_EQ(texts(*follower), (std::vector<std::string>{"9000", ""}));
    // There is no user value left to drop, so a second reset reports false.
    EXPECT_FALSE(store.resetOption(portKey).get());

    // A default applies while nothing else is set, and is published like any value.
    EXPECT_TRUE(store.setOption(portKey, text("80"), "default").get());
    EXPECT_EQ(texts(*follower), (std::vector<std::string>{"9000", "", "80"}));
}

TEST(ConfigurationImpl, SecretsAreRedactedOnEveryGenericReadButReachTheirFollowers)
{
    ConfigurationImpl store;
    EXPECT_TRUE(store.isSecret(pairingKey));
    EXPECT_FALSE(store.isSecret(portKey));

    store.setOption(pairingKey, text(""), "default");
    // An empty key gives nothing away: it shows as empty, so "no key yet" stays visible.
    EXPECT_EQ(textOf(store.getOption(pairingKey)), "");

    auto follower = follow(store, pairingKey);
    store.setOption(pairingKey, text("s3cr3t-pairing"), "user");
    store.setOption(portKey, text("8080"), "user");

    // The follower gets the real key, since it needs it to work; only the generic reads below are
    // masked.
    EXPECT_EQ(texts(*follower).back(), "s3cr3t-pairing");
    auto shown = store.getOption(pairingKey);
    EXPECT_EQ(textOf(shown), ConfigurationImpl::redactedText);
    EXPECT_EQ(shown->key, pairingKey);
    EXPECT_EQ(shown->source, "user");
    EXPECT_EQ(textOf(store.getDefaultOption(pairingKey)), "");

    std::vector<std::string> listed;
    for (const auto& option : store.getOptions()) {
        listed.push_back(option.key + "=" + boost::get<std::string>(option.value));
    }
    // The keys come in ascending order. The mask has eight characters while the key has fourteen,
    // so it does not give away the length.
    EXPECT_EQ(listed, (std::vector<std::string>{"connector.http.port=8080", "connector.pairingKey.key=********"}));

    // Other alternatives of a secret read as their empty value.
    store.setOption(pairingKey, OptionValue(std::u16string(u"k")), "user");
    // The mask keeps the alternative of the value: wide text is masked as wide text, and the
    // number below reads as 0, so a reader that expects a certain type still finds it.
    EXPECT_TRUE(store.getOption(pairingKey)->value == OptionValue(std::u16string(u"********")));
    store.setOption(pairingKey, OptionValue(7), "user");
    EXPECT_TRUE(store.getOption(pairingKey)->value == OptionValue(0));
}

TEST(ConfigurationImpl, ValuesWaitForDemandAndOnlyTheLatestWaits)
{
    ConfigurationImpl store(false);
    // No demand at first, so the writes below have to wait.
    auto follower = follow(store, portKey, 0);
    store.setOption(portKey, text("1"), "user");
    store.setOption(portKey, text("2"), "user");
    EXPECT_TRUE(follower->items().empty());

    follower->request(1);
    // "2" replaced "1" while both waited, and the single request is used up by it, so "3" has to
    // wait in turn.
    EXPECT_EQ(texts(*follower), std::vector<std::string>{"2"});
    store.setOption(portKey, text("3"), "user");
    EXPECT_EQ(texts(*follower), std::vector<std::string>{"2"});
    follower->request(5);
    store.setOption(portKey, text("4"), "user");
    // The request for five releases "3" at once and leaves demand for four more, so "4" arrives
    // without waiting.
    EXPECT_EQ(texts(*follower), (std::vector<std::string>{"2", "3", "4"}));
}

TEST(ConfigurationImpl, SubscriberThatRefusesAValueStaysSubscribedAndOthersStillGetIt)
{
    ConfigurationImpl store(false);
    auto refusing = follow(store, pairingKey);
    auto other = follow(store, pairingKey);
    refusing->refuseNext(1);

    // A value of the wrong alternative makes a key follower throw; the write still succeeds.
    EXPECT_TRUE(store.setOption(pairingKey, OptionValue(7), "user").get());
    store.setOption(pairingKey, text("abcdef"), "user");

    EXPECT_EQ(texts(*refusing), std::vector<std::string>{"abcdef"});
    // The number 7 is held by the alternative with index 1, which texts() shows as "<which 1>".
    // The refusing follower did not record it but still received the next write.
    EXPECT_EQ(texts(*other), (std::vector<std::string>{"<which 1>", "abcdef"}));
    EXPECT_EQ(store.subscriberCount(pairingKey), 2u);
}

TEST(ConfigurationImpl, CancelledSubscriberHearsNothingMore)
{
    ConfigurationImpl store(false);
    auto follower = follow(store, portKey);
    store.setOption(portKey, text("1"), "user");
    follower->cancel();
    EXPECT_EQ(store.subscriberCount(portKey), 0u);
    // Nothing keeps the subscription alive once it is cancelled.
    EXPECT_TRUE(follower->subscription().expired());

    store.setOption(portKey, text("2"), "user");
    EXPECT_EQ(texts(*follower), std::vector<std::string>{"1"});
}

TEST(ConfigurationImpl, FollowerMayCallBackIntoTheStoreFromItsCallback)
{
    ConfigurationImpl store(false);
    auto follower = follow(store, portKey);
    std::vector<std::string> readBack;
    follower->whenNext([&](const OptionValue& value) {
        // Reading here works only if the store does not hold a non-recursive lock while it
        // delivers; otherwise this call would block forever.
        readBack.push_back(textOf(store.getOption(portKey)));
        // A write from inside the callback is delivered after the current one, not inside it.
        if (boost::get<std::string>(value) == "1") {
            store.setOption(portKey, text("2"), "user");
        }
    });

    store.setOption(portKey, text("1"), "user");
    EXPECT_EQ(texts(*follower), (std::vector<std::string>{"1", "2"}));
    // Each read gives the value being delivered, because a value is stored before it is published.
    EXPECT_EQ(readBack, (std::vector<std::string>{"1", "2"}));
}

TEST(ConfigurationImpl, ConcurrentWritersLeaveTheFollowerWithTheStoredValue)
{
    ConfigurationImpl store(false);
    auto follower = follow(store, portKey);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        // The writer's number is captured by value, since the loop variable changes and ends while
        // the threads run.
        writers.emplace_back([&store, writer] {
            for (int round = 0; round < 200; ++round) {
                store.setOption(portKey, text(std::to_string(writer) + ":" + std::to_string(round)), "user");
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    auto seen = texts(*follower);
    ASSERT_FALSE(seen.empty());
    // Four writers with 200 rounds each make at most 800 deliveries. There may be fewer, as a
    // waiting value can be replaced by a newer one.
    EXPECT_LE(seen.size(), 800u);
    // The last value delivered must be the one stored. If two writers could store in one order and
    // publish in the other, the follower would be left with a stale value.
    EXPECT_EQ(seen.back(), textOf(store.getOption(portKey)));
}

TEST(ConfigurationImpl, EndOfTheStoreCompletesEveryStream)
{
    // Held by pointer so that the test can end the store while the publisher and the follower live
    // on.
    auto store = std::make_unique<ConfigurationImpl>();
    store->setOption(portKey, text("1"), "user");
    auto publisher = store->getOptionPublisher(portKey);
    auto ended = publisher->getFuture();
    auto follower = follow(*store, portKey);
    auto followerEnded = follower->getFuture();

    store.reset();
    EXPECT_TRUE(ended.get());
    EXPECT_TRUE(followerEnded.get());
    // The one value is the replayed "1"; the end adds only the completion.
    EXPECT_EQ(follower->history(), (std::vector<Event>{Event::Subscribed, Event::Next, Event::Complete}));

    // A publisher kept beyond the store ends a new subscriber's stream at once.
    auto late = std::make_shared<Recorder>();
    publisher->subscribe(late);
    // The publisher still replays its last value after the store is gone, and then completes.
    EXPECT_EQ(late->history(), (std::vector<Event>{Event::Subscribed, Event::Next, Event::Complete}));
    EXPECT_TRUE(publisher->getFuture().get());
}

TEST(ConfigurationImpl, KeysRemovalAndPrefixes)
{
    ConfigurationImpl store;
    EXPECT_FALSE(store.hasOption(pairingKey));
    EXPECT_EQ(store.getOption(pairingKey), nullptr);
    EXPECT_EQ(store.getDefaultOption(pairingKey), nullptr);
    EXPECT_FALSE(store.isDefault(pairingKey));

    store.setOption("connector.pairingKey", text("a"), "user");
    store.setOption(pairingKey, text("b"), "default");
    store.setOption("connector.pairingKeyless", text("c"), "user");
    store.setOption("other", OptionValue(true), "user");
    EXPECT_EQ(store.getKeys(),
              (std::set<std::string>{"connector.pairingKey", pairingKey, "connector.pairingKeyless", "other"}));
    // A prefix matches the key itself and keys that continue with a dot, so
    // "connector.pairingKeyless" is left out. The empty prefix below matches every key.
    EXPECT_EQ(store.getKeysWithPrefix("connector.pairingKey"), (std::set<std::string>{"connector.pairingKey", pairingKey}));
    EXPECT_EQ(store.getKeysWithPrefix(""), store.getKeys());

    auto follower = follow(store, "other");
    EXPECT_TRUE(store.removeOption("other").get());
    EXPECT_FALSE(store.removeOption("other").get());
    EXPECT_FALSE(store.hasOption("other"));
    // A removed key replays nothing; its followers hear the next write.
    auto late = follow(store, "other");
    EXPECT_TRUE(late->items().empty());
    store.setOption("other", OptionValue(false), "user");
    // These are the replayed true and the later false; the removal itself sent the follower
    // nothing.
    EXPECT_EQ(follower->items().size(), 2u);
    EXPECT_EQ(late->items().size(), 1u);
}

} // namespace
