#pragma once
// Turns a built provider into the framework's interface map that offers it under I's identifier,
// and (the us::ServiceFactory form) a service factory into the map that registers it for I.

#include "platform/microservices/InterfaceMap.hpp"
#include "platform/microservices/ServiceFactory.hpp"
#include "platform/microservices/ServiceInterface.hpp"

#include <memory>

namespace connector::us_common {

template <class X, class I>
struct MakeInterfaceMap {
    static us::InterfaceMapConstPtr make(const std::shared_ptr<X>& object)
    {
        auto map = std::make_shared<us::InterfaceMap>();
        (*map)[us::interfaceId<I>()] = std::static_pointer_cast<I>(object);
        return map;
    }
};

template <class I>
struct MakeInterfaceMap<us::ServiceFactory, I> {
    static us::InterfaceMapConstPtr make(const std::shared_ptr<us::ServiceFactory>& factory)
    {
        return us::MakeFactoryInterfaceMap(factory, {us::interfaceId<I>()});
    }
};

} // namespace connector::us_common
