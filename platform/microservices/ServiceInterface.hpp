#pragma once
// The identifier under which an interface is registered and looked up. Each interface declares it
// once, beside itself, as a static member:
//     static constexpr const char* serviceInterfaceId = "connector.Connector/1.0";

#include <string>

namespace us {

template <class T>
std::string interfaceId()
{
    return T::serviceInterfaceId;
}

} // namespace us
