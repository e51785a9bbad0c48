/*
 * Keeps up to two options per key, a default and an explicit value, and tells the key's publisher
 * when the one that applies changes. A write updates the entry and offers the new value to the
 * publisher under one mutex, then delivers after releasing it, so offers follow the order of the
 * writes and a subscriber may call back into the store. Reads copy out under the same mutex and
 * pass through shown, which masks secrets. Publishers are made on request and stay until the store
 * goes.
 */
#pragma once
// The connector's configuration store: in memory, with a publisher per key (OptionPublisher). The
// rules for defaults, secrets and publication are those of the Configuration interface.
//
// Whether a new subscriber first gets the value that applies when it subscribes is a switch
// (replaysCurrentValue, on unless the store is built otherwise): the services that follow an option
// must work either way. Writes are published before setOption returns, on the writer's thread.
//
// Header-only: the store lives with the configuration interface it implements (link
// connapi_configuration).

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/configuration/Option.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/configuration/OptionPublisher.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/standin/ConstructionLog.hpp"

#include <boost/variant/apply_visitor.hpp>
#include <boost/variant/static_visitor.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace connector::configuration {

class VN_EXPORT ConfigurationImpl final : public Configuration {
public:
    explicit ConfigurationImpl(bool replayCurrentValue = true) : replay(replayCurrentValue)
    {
        standin::ConstructionLog::record({"connector::configuration::ConfigurationImpl", {}});
    }

    ~ConfigurationImpl() override
    {
        // Callers may still hold these publishers, so each is completed before the store lets go
        // of it.
        for (auto& entry : publishers) {
            entry.second->complete();
        }
    }

    void setReplayCurrentValue(bool replayCurrentValue)
    {
        // One lock covers the flag and the existing publishers; publisherOf reads the flag under
        // the same lock, so no publisher is made with the old setting in between.
        std::lock_guard<std::mutex> lock(mutex);
        replay = replayCurrentValue;
        for (auto& entry : publishers) {
            entry.second->setReplay(replayCurrentValue);
        }
    }

    bool replaysCurrentValue() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return replay;
    }

    bool hasOption(const std::string& key) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries.count(key) != 0;
    }

    std::unique_ptr<Option> getOption(const std::string& key) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = entries.find(key);
        if (found == entries.end()) {
            return nullptr;
        }
        // The caller gets a copy, which later writes do not touch.
        return std::make_unique<Option>(shown(found->second.applying()));
    }

    std::set<std::string> getKeys() const override { return getKeysWithPrefix(""); }

    Future<bool> setOption(const std::string& key, const OptionValue& value, const std::string& source) override
    {
        std::shared_ptr<OptionPublisher> publisher;
        bool applies = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            Entry& entry = entries[key];
            Option written(key, source, value);
            if (source == defaultSource) {
                // A default is stored even when an explicit value hides it, but then it is not
                // published and the result is false. With value "b" set, a new default "c" reaches
                // subscribers only once resetOption drops "b".
                applies = !entry.value;
                entry.defaultValue = std::move(written);
            } else {
                entry.value = std::move(written);
            }
            if (applies) {
                publisher = offer(key, value);
            }
        }
        // Must stay outside the locked block: the mutex is not recursive, so a subscriber that
        // read an option during delivery would deadlock.
        if (publisher) {
            publisher->deliver();
        }
        return makeReadyFuture(std::move(applies));
    }

    // Answers true only when there was an explicit value to drop; a key that has just a default is
    // left alone.
    Future<bool> resetOption(const std::string& key) override
    {
        std::shared_ptr<OptionPublisher> publisher;
        bool dropped = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto found = entries.find(key);
            if (found != entries.end() && found->second.value) {
                dropped = true;
                found->second.value.reset();
                if (found->second.defaultValue) {
                    // The default applies again, so subscribers hear of it as of any write.
                    publisher = offer(key, found->second.defaultValue->value);
                } else {
                    // With neither option left the entry has to go, or applying() would read an
                    // empty optional.
                    entries.erase(found);
                    forget(key);
                }
            }
        }
        if (publisher) {
            publisher->deliver();
        }
        return makeReadyFuture(std::move(dropped));
    }

    std::vector<Option> getOptions() const override
    {
        std::vector<Option> options;
        std::lock_guard<std::mutex> lock(mutex);
        options.reserve(entries.size());
        for (const auto& entry : entries) {
            options.push_back(shown(entry.second.applying()));
        }
        return options;
    }

    std::shared_ptr<reactive_streams::PublisherAPI<OptionValue>> getOptionPublisher(const std::string& key) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return publisherOf(key);
    }

    // Gives the default even while an explicit value hides it.
    std::unique_ptr<Option> getDefaultOption(const std::string& key) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = entries.find(key);
        if (found == entries.end() || !found->second.defaultValue) {
            return nullptr;
        }
        return std::make_unique<Option>(shown(*found->second.defaultValue));
    }

    bool isDefault(const std::string& key) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = entries.find(key);
        // False for an unknown key; an entry without a value must have a default.
        return found != entries.end() && !found->second.value;
    }

    std::set<std::string> getKeysWithPrefix(const std::string& prefix) const override
    {
        std::set<std::string> keys;
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : entries) {
            const std::string& key = entry.first;
            // Matches whole dotted segments: "a.b" finds "a.b" and "a.b.c" but not "a.bc". The
            // size test comes first so that the character after the prefix exists. Pass the prefix
            // without its trailing dot.
            if (prefix.empty() || key == prefix ||
                (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 && key[prefix.size()] == '.')) {
                keys.insert(key);
            }
        }
        return keys;
    }

    Future<bool> removeOption(const std::string& key) override
    {
        // Drops default and value together. The publisher stays in its map, so a later write to
        // the key reaches it again.
        std::lock_guard<std::mutex> lock(mutex);
        bool removed = entries.erase(key) != 0;
        if (removed) {
            forget(key);
        }
        return makeReadyFuture(std::move(removed));
    }

    bool isSecret(const std::string& key) const override { return key == pairingKeyOption; }

    // How many subscribers follow the key (tests).
    std::size_t subscriberCount(const std::string& key) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = publishers.find(key);
        return found == publishers.end() ? 0 : found->second->subscriberCount();
    }

    // Of fixed length, so it does not tell how long the secret is. The UTF-16 overload in Redactor
    // spells the same text again; change both together.
    static constexpr const char* redactedText = "********";

private:
    static constexpr const char* pairingKeyOption = "connector.pairingKey.key";

    struct Entry {
        // An entry exists only while one of the two is set; the value wins over the default.
        std::optional<Option> defaultValue;
        std::optional<Option> value;

        // Relies on the rule above: with both empty the dereference would be undefined.
        const Option& applying() const { return value ? *value : *defaultValue; }
    };

    // Texts keep their alternative, and an empty one stays empty (it gives nothing away); any other
    // value reads as the empty value of its alternative.
    struct Redactor : boost::static_visitor<OptionValue> {
        OptionValue operator()(const std::string& text) const
        {
            return text.empty() ? text : std::string(redactedText);
        }
        OptionValue operator()(const std::u16string& text) const
        {
            return text.empty() ? text : std::u16string(u"********");
        }
        // Chosen for the alternatives that are not texts, as the exact overloads win for those; a
        // number, for instance, reads as 0.
        template <class Other>
        OptionValue operator()(const Other&) const
        {
            return Other{};
        }
    };

    // Every Option handed out goes through here. It takes no lock, so it can be called with the
    // mutex held.
    Option shown(const Option& option) const
    {
        if (!isSecret(option.key)) {
            return option;
        }
        return Option(option.key, option.source, boost::apply_visitor(Redactor(), option.value));
    }

    // Call with the mutex held. It makes a publisher even for a key that has no option yet, so one
    // can subscribe before the first write.
    std::shared_ptr<OptionPublisher> publisherOf(const std::string& key)
    {
        auto& publisher = publishers[key];
        if (!publisher) {
            publisher = std::make_shared<OptionPublisher>(replay);
            auto found = entries.find(key);
            if (found != entries.end()) {
                // Seeds the new publisher with the value that already applies. No delivery is
                // needed, since nobody can have subscribed yet.
                publisher->offer(found->second.applying().value);
            }
        }
        return publisher;
    }

    // Called under the lock; the caller delivers after releasing it.
    std::shared_ptr<OptionPublisher> offer(const std::string& key, const OptionValue& value)
    {
        auto found = publishers.find(key);
        // Nobody has asked for this key's publisher; publisherOf picks the value up from the entry
        // if someone does.
        if (found == publishers.end()) {
            return nullptr;
        }
        found->second->offer(value);
        return found->second;
    }

    // Call with the mutex held, once the key's entry is gone.
    void forget(const std::string& key)
    {
        auto found = publishers.find(key);
        if (found != publishers.end()) {
            found->second->forget();
        }
    }

    // Guards the three members below; mutable so that const reads can lock it.
    mutable std::mutex mutex;
    bool replay;
    std::map<std::string, Entry> entries;
    std::map<std::string, std::shared_ptr<OptionPublisher>> publishers;
};

} // namespace connector::configuration
