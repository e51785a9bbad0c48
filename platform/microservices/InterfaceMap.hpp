#pragma once
// What a service is registered as: one object pointer per interface identifier it is offered
// under, each already converted to that interface. A service factory is registered through the map
// that MakeFactoryInterfaceMap makes.

#include <map>
#include <memory>
#include <string>

namespace us {

using InterfaceMap = std::map<std::string, std::shared_ptr<void>>;
using InterfaceMapPtr = std::shared_ptr<InterfaceMap>;
using InterfaceMapConstPtr = std::shared_ptr<const InterfaceMap>;

} // namespace us
