/*
 * Builds the interface map that marks a registration as factory-made: the factory under its own
 * key, plus an empty slot for each interface identifier.
 */
#include "platform/microservices/ServiceFactory.hpp"

#include <stdexcept>

namespace us {

ServiceFactory::ServiceFactory() = default;

ServiceFactory::~ServiceFactory() = default;

InterfaceMapConstPtr MakeFactoryInterfaceMap(const std::shared_ptr<ServiceFactory>& factory,
                                             const std::vector<std::string>& interfaceIds)
{
    if (!factory) {
        throw std::invalid_argument("A service factory must not be empty.");
    }
    if (interfaceIds.empty()) {
        throw std::invalid_argument("A service factory needs an interface identifier.");
    }
    // One identifier gives two entries; a repeated identifier shares one slot, since map keys are
    // unique.
    auto map = std::make_shared<InterfaceMap>();
    (*map)[serviceFactoryKey] = factory;
    for (const auto& id : interfaceIds) {
        // The factory's results fill these in per consuming bundle.
        (*map)[id] = nullptr;
    }
    return map;
}

} // namespace us
