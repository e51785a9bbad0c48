#pragma once
// How the pairing-key stages follow a configuration option: register its default (which never
// replaces a value the user has set), subscribe a callback to the option's publisher and keep the
// subscription by its canceller. The callback sees every value published from then on, and the
// current one first when the store replays it; a stage works either way.

#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/reactive_streams/Canceller.hpp"

#include <functional>
#include <memory>
#include <string>

namespace connector::pairing_key {

std::shared_ptr<reactive_streams::Canceller> followOption(configuration::Configuration& store,
                                                          const std::string& key,
                                                          const configuration::OptionValue& defaultValue,
                                                          std::function<void(configuration::OptionValue&&)> callback);

} // namespace connector::pairing_key
