#pragma once
// A block of a graph, with its ports.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"

namespace vn::sysarchModel::arch {

class BlockConnectorGraph;
class Port;

class VN_EXPORT Block : public mdf::core::ElementHandle<Block, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Block::Impl : public mdf::core::Element::Impl {
public:
    // The graph that holds the block (the other end of its owned blocks).
    BlockConnectorGraph getParentGraph() const;
    void setParentGraph(const BlockConnectorGraph& value);
    // The ports; a port whose block is set to this one is listed here.
    mdf::core::ElementSequence<Port> getOwnedPorts() const;
};

} // namespace vn::sysarchModel::arch
