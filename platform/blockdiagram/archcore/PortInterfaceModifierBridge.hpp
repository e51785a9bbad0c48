#pragma once
// The port-interface bridge of the outside system-architecture component: made by class name through
// vn::sysarch::Factory::createObject("Vantric.SystemArchitecture.PortInterfaceModifierBridgeImpl",
// "DazidAduv", null) and cast to this type (the provider answers a pointer to this interface). The
// graph's own port lists hand it the new numbers of ports whose renumbering the component applies.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnGraph;

namespace vn::sysarch {

class VN_EXPORT PortInterfaceModifierBridge {
public:
    // The class and component names the factory knows it by.
    static constexpr const char* CLASS_NAME = "Vantric.SystemArchitecture.PortInterfaceModifierBridgeImpl";
    static constexpr const char* COMPONENT_NAME = "DazidAduv";

    virtual ~PortInterfaceModifierBridge() = default;
    // The port block of the graph is to carry the port number.
    virtual void renumberPortBlock(VNBlock* block, vnGraph* graph, int number) = 0;
};

} // namespace vn::sysarch
