#pragma once
// The input ports of a graph's interface: one family, numbered in one sequence, of primitive
// inports (Inport blocks) and composite inports (bus-element inports).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

namespace vn::mdfcore::interfaceModel {

// An input port of either kind (the element type of the component's input ports).
class VN_EXPORT InputPortDefinition : public mdf::core::ElementHandle<InputPortDefinition, PortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT InputPortDefinition::Impl : public PortDefinition::Impl {};

// An inport of plain Inport blocks.
class VN_EXPORT PrimitiveInportDefinition : public mdf::core::ElementHandle<PrimitiveInportDefinition, InputPortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT PrimitiveInportDefinition::Impl : public InputPortDefinition::Impl {};

// A composite inport: its blocks each select a bus element of the port.
class VN_EXPORT CompositeInportDefinition : public mdf::core::ElementHandle<CompositeInportDefinition, InputPortDefinition> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT CompositeInportDefinition::Impl : public InputPortDefinition::Impl {};

} // namespace vn::mdfcore::interfaceModel
