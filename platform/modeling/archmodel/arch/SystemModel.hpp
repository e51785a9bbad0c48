#pragma once
// The top element of an architecture data model: its root graph and its catalogues.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

namespace vn::sysarchModel::arch {

class BlockConnectorGraph;
class ModelCatalog;

class VN_EXPORT SystemModel : public mdf::core::ElementHandle<SystemModel, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT SystemModel::Impl : public mdf::core::Element::Impl {
public:
    // The top-level graph of components and connections.
    BlockConnectorGraph getRootGraph() const;
    void setRootGraph(const BlockConnectorGraph& value);
    // The catalogues of the data model.
    ModelCatalog getOwnedCatalog() const;
    void setOwnedCatalog(const ModelCatalog& value);
};

} // namespace vn::sysarchModel::arch
