#pragma once
// A registered service as the framework keeps it. The properties and the registered flag belong to
// the framework's lock; the factory's per-bundle results to the record's own factory lock, which
// also keeps the factory's calls for this service from overlapping.

#include "platform/microservices/InterfaceMap.hpp"
#include "platform/microservices/ServiceFactory.hpp"
#include "platform/microservices/ServiceProperties.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace us::detail {

class BundleRecord;
class FrameworkCore;

struct ServiceRecord {
    // What a consuming bundle holds of a factory's service: the pointer handed out last (its last
    // copy going releases the use) and the factory's result.
    struct Use {
        std::weak_ptr<const InterfaceMap> handed;
        InterfaceMapConstPtr result;
        std::shared_ptr<BundleRecord> consumer;
        std::uint64_t generation = 0;
    };

    long id = 0;
    std::vector<std::string> interfaces;
    InterfaceMapConstPtr map;
    std::shared_ptr<ServiceFactory> factory;
    std::weak_ptr<BundleRecord> owner;
    FrameworkCore* core = nullptr;

    ServiceProperties properties;
    bool registered = true;

    std::mutex factoryMutex;
    std::map<long, Use> uses;
    std::uint64_t nextGeneration = 0;
};

} // namespace us::detail
