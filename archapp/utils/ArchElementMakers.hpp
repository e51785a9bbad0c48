#pragma once
// Makers of the default architecture elements: components made from the design interface of a
// block, their two default ports, and the signal interfaces and elements that type the ports.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/PortAction.hpp"

#include <memory>
#include <string>

class VNBlock;

namespace mdf::core {
class Model;
}
namespace vn::sysarchModel::arch {
class AtomicPort;
class BlockConnectorGraph;
class Component;
class PortInterface;
class SignalElement;
class SystemModel;
} // namespace vn::sysarchModel::arch
namespace vn::sysarchModel::design {
class ComponentInterface;
class Port;
} // namespace vn::sysarchModel::design

namespace vn::sysarch::arch_utils {

// A new signal interface in the interface catalogue with one signal element named after the design
// port and described by its descriptor. The interface itself stays unnamed.
VN_EXPORT sysarchModel::arch::PortInterface
CreateDefaultSignalInterfaceForDesignPort(sysarchModel::arch::SystemModel& systemModel,
                                          const sysarchModel::design::Port& designPort);

// A new composite component named after the block, realised by the design interface, in the parent
// graph, with a sub-graph named after the interface. The name is not made unique.
VN_EXPORT sysarchModel::arch::Component
CreateArchComponentFromDesignComponent(const sysarchModel::arch::BlockConnectorGraph& parentGraph, const VNBlock* block,
                                       const sysarchModel::design::ComponentInterface& designInterface);

// Gives the component its two default ports, <name>_P (Provided) and <name>_R (Required), each
// typed by a new, unnamed and empty signal interface filed in the interface catalogue.
VN_EXPORT void CreateDefaultArchPortsForArchComponent(const sysarchModel::arch::Component& component,
                                                      const sysarchModel::arch::SystemModel& systemModel);

// The last of the component's ports with the action, or null.
VN_EXPORT std::unique_ptr<sysarchModel::arch::AtomicPort>
getArchPortForArchComponent(const sysarchModel::arch::Component& component, sysarchModel::arch::PortAction action);

// A new signal element of that name in the model, described by the design port's descriptor and
// appended to the interface's elements.
VN_EXPORT std::unique_ptr<sysarchModel::arch::SignalElement>
CreateSignalElementForSignalInterface(const mdf::core::Model& model, const std::u16string& name,
                                      const sysarchModel::arch::PortInterface& signalInterface,
                                      const sysarchModel::design::Port& designPort);

} // namespace vn::sysarch::arch_utils
