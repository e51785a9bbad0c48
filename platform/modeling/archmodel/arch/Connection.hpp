#pragma once
// A connection from a source port to a destination port within a graph.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

namespace vn::sysarchModel::arch {

class BlockConnectorGraph;
class Port;

class VN_EXPORT Connection : public mdf::core::ElementHandle<Connection, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Connection::Impl : public mdf::core::Element::Impl {
public:
    // The source port.
    Port getSrc() const;
    void setSrc(const Port& value);
    // The destination port.
    Port getDst() const;
    void setDst(const Port& value);
    // The graph that holds the connection (the other end of its owned connections).
    BlockConnectorGraph getGraph() const;
    void setGraph(const BlockConnectorGraph& value);
};

} // namespace vn::sysarchModel::arch
