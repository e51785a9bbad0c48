#pragma once
// Default design elements of an architecture data model, filed in its catalogues: a component
// interface, a descriptor of an inherited signal, and a port that carries such a descriptor.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/PortType.hpp"

#include <string>

namespace vn::sysarchModel::arch {
class SystemModel;
}
namespace vn::sysarchModel::design {
class ComponentInterface;
class Descriptor;
class Port;
} // namespace vn::sysarchModel::design

namespace vn::sysarch::design_utils {

// A new component interface of that name, in the component-interface catalogue.
VN_EXPORT sysarchModel::design::ComponentInterface
CreateDefaultComponentInterface(const sysarchModel::arch::SystemModel& systemModel, const std::u16string& name);

// A new descriptor in the descriptor catalogue: dims "[-1]", symbolic dims "inherit", dims mode -1,
// complexity 0, bus type 1, message mode 0; no data type, unit or sampling mode.
VN_EXPORT sysarchModel::design::Descriptor CreateDefaultDescriptor(const sysarchModel::arch::SystemModel& systemModel);

// A new named input port (port type 0) or, for any other type, output port (port type 1) of the
// interface, with a default descriptor.
VN_EXPORT sysarchModel::design::Port
CreateDefaultPort(const sysarchModel::arch::SystemModel& systemModel,
                  const sysarchModel::design::ComponentInterface& componentInterface,
                  sysarchModel::design::PortType portType, const std::u16string& name);

} // namespace vn::sysarch::design_utils
