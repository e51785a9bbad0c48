#pragma once
// A graph of blocks (components) and the connections between their ports.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"

namespace vn::sysarchModel::arch {

class Block;
class Connection;
class SystemModel;

class VN_EXPORT BlockConnectorGraph : public mdf::core::ElementHandle<BlockConnectorGraph, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT BlockConnectorGraph::Impl : public mdf::core::Element::Impl {
public:
    // The blocks; a block whose parent graph is set to this one is listed here.
    mdf::core::ElementSequence<Block> getOwnedBlocks() const;
    // The connections; one whose graph is set to this one is listed here.
    mdf::core::ElementSequence<Connection> getOwnedConnections() const;
    // The data model whose root graph this is.
    SystemModel getSystemModel() const;
    void setSystemModel(const SystemModel& value);
};

} // namespace vn::sysarchModel::arch
