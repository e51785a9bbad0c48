#pragma once
// The connector's configuration store. Options are kept by key; each key has at most two values:
// its default, written with the source "default", and a value written with any other source (a
// user's or an administrator's), which wins over the default for as long as it is set. A default
// written later never replaces a value set from another source.
//
// Secret options (isSecret; the pairing key "connector.pairingKey.key" is one) are shown redacted on
// the generic read paths (getOption, getOptions, getDefaultOption): a non-empty text reads as
// "********", other values as the empty value of their alternative. Their real value reaches only
// the subscribers of the key's publisher, which is how the services that need it follow it.
//
// getOptionPublisher gives, per key, a publisher of the key's value: every write that changes which
// value applies is published to the subscribers (also when the value is equal to the last one).

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Option.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace connector::configuration {

class VN_EXPORT Configuration {
public:
    // The source of an option's default value.
    static constexpr std::string_view defaultSource{"default"};
    // Its identifier in the micro-services framework.
    static constexpr const char* serviceInterfaceId = "connector.configuration.Configuration/1.0";

    Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;
    virtual ~Configuration() = 0;

    // Whether the key has a value (its default or another).
    virtual bool hasOption(const std::string& key) const = 0;
    // The value that applies and its source (redacted for secrets); empty when the key has none.
    virtual std::unique_ptr<Option> getOption(const std::string& key) const = 0;
    // Every key that has a value, ascending.
    virtual std::set<std::string> getKeys() const = 0;
    // Writes a value; with the source "default" it becomes the key's default. Resolves with whether
    // the value now applies (false: a default kept behind a value from another source).
    virtual Future<bool> setOption(const std::string& key, const OptionValue& value, const std::string& source) = 0;
    // Drops the value set from a source other than "default", so that the default applies again (and
    // is published). Resolves with whether there was such a value.
    virtual Future<bool> resetOption(const std::string& key) = 0;
    // The value that applies of every key, in key order (secrets redacted).
    virtual std::vector<Option> getOptions() const = 0;
    // The publisher of the key's values; the same publisher for every call with the same key.
    virtual std::shared_ptr<reactive_streams::PublisherAPI<OptionValue>> getOptionPublisher(const std::string& key) = 0;
    // The key's default (redacted for secrets); empty when it has none.
    virtual std::unique_ptr<Option> getDefaultOption(const std::string& key) const = 0;
    // Whether the value that applies is the key's default.
    virtual bool isDefault(const std::string& key) const = 0;
    // The keys equal to prefix or below it ("a.b" holds "a.b" and "a.b.c", not "a.bc"); all keys for
    // an empty prefix.
    virtual std::set<std::string> getKeysWithPrefix(const std::string& prefix) const = 0;
    // Drops both values of the key; its publisher stays and publishes the next write. Resolves with
    // whether the key had a value.
    virtual Future<bool> removeOption(const std::string& key) = 0;
    // Whether the key's value is a secret, kept off the generic read paths.
    virtual bool isSecret(const std::string& key) const = 0;
};

} // namespace connector::configuration
