#include "connector/pairingkey/OptionFollowing.hpp"

#include "connector/pairingkey/reactive_streams/CallbackSubscriber.hpp"
#include "connector/pairingkey/reactive_streams/TypedCanceller.hpp"

#include <stdexcept>
#include <utility>

namespace connector::pairing_key {

std::shared_ptr<reactive_streams::Canceller> followOption(configuration::Configuration& store,
                                                          const std::string& key,
                                                          const configuration::OptionValue& defaultValue,
                                                          std::function<void(configuration::OptionValue&&)> callback)
{
    // Not waited for: the stage takes the value from the publisher either way.
    store.setOption(key, defaultValue, std::string(configuration::Configuration::defaultSource));
    auto publisher = store.getOptionPublisher(key);
    if (!publisher) {
        throw std::runtime_error("The configuration store has no publisher for " + key);
    }
    auto subscriber = reactive_streams::makeCallbackSubscriber(publisher, std::move(callback));
    return reactive_streams::makeCanceller(std::move(subscriber));
}

} // namespace connector::pairing_key
