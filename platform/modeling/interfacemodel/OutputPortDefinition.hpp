#pragma once
// The output ports of a graph's interface: one family, numbered in one sequence, of primitive
// outports (Outport blocks) and composite outports (bus-element outports).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

namespace vn::mdfcore::interfaceModel {

// An output port of either kind (the element type of the component's output ports).
class VN_EXPORT OutputPortDefinition : public mdf::core::ElementHandle<OutputPortDefinition, PortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT OutputPortDefinition::Impl : public PortDefinition::Impl {};

// An outport of plain Outport blocks.
class VN_EXPORT PrimitiveOutportDefinition : public mdf::core::ElementHandle<PrimitiveOutportDefinition, OutputPortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT PrimitiveOutportDefinition::Impl : public OutputPortDefinition::Impl {};

// A composite outport: its blocks each select a bus element of the port.
class VN_EXPORT CompositeOutportDefinition : public mdf::core::ElementHandle<CompositeOutportDefinition, OutputPortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT CompositeOutportDefinition::Impl : public OutputPortDefinition::Impl {};

} // namespace vn::mdfcore::interfaceModel
