#pragma once
// An architecture data model with its root graph and the six empty catalogues, as the editing
// interface sets one up, for the tests of the element makers.

#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/mdf/Model.hpp"

namespace archtest {

struct SystemModelSkeleton {
    SystemModelSkeleton();

    mdf::core::Model model;
    vn::sysarchModel::arch::SystemModel systemModel;
    vn::sysarchModel::arch::BlockConnectorGraph rootGraph;

    vn::sysarchModel::arch::PortInterfaceCatalog interfaces() const;
    vn::sysarchModel::design::DescriptorCatalog descriptors() const;
    vn::sysarchModel::design::ComponentInterfaceCatalog componentInterfaces() const;
};

} // namespace archtest
