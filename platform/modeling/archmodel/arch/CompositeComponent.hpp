#pragma once
// A component with a graph of its own.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"

namespace vn::sysarchModel::arch {

class BlockConnectorGraph;

class VN_EXPORT CompositeComponent : public mdf::core::ElementHandle<CompositeComponent, Component> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT CompositeComponent::Impl : public Component::Impl {
public:
    // The component's own graph.
    BlockConnectorGraph getSubGraph() const;
    void setSubGraph(const BlockConnectorGraph& value);
};

} // namespace vn::sysarchModel::arch
