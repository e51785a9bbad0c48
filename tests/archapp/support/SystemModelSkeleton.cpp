/*
 * Builds a small but fully linked architecture model in memory, so that element makers can be run
 * without a diagram behind the model. The constructor creates every element in one model and hangs
 * the catalogues below the system model. The accessors then walk from the system model through its
 * owned catalogue on each call, so they depend on the constructor having attached all of these.
 */
#include "tests/archapp/support/SystemModelSkeleton.hpp"

#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"

#include <boost/uuid/nil_generator.hpp>

namespace archtest {

namespace arch = vn::sysarchModel::arch;
namespace design = vn::sysarchModel::design;

// The model must exist before the body runs, since every element is created in it. All identifiers
// passed are nil.
SystemModelSkeleton::SystemModelSkeleton() : model(mdf::core::Model::create(boost::uuids::nil_uuid()))
{
    const auto nil = boost::uuids::nil_uuid();
    systemModel = arch::SystemModel::create(model, nil);
    rootGraph = arch::BlockConnectorGraph::create(model, nil);
    // The link between system model and root graph is set from both ends, so it can be followed
    // either way.
    systemModel->setRootGraph(rootGraph);
    rootGraph->setSystemModel(systemModel);
    const arch::ModelCatalog catalog = arch::ModelCatalog::create(model, nil);
    catalog->setOwnedDataStoreCatalog(design::DataStoreCatalog::create(model, nil));
    catalog->setOwnedDescriptorCatalog(design::DescriptorCatalog::create(model, nil));
    catalog->setOwnedFunctionCatalog(design::FunctionCatalog::create(model, nil));
    catalog->setOwnedInterfaceCatalog(arch::PortInterfaceCatalog::create(model, nil));
    catalog->setOwnedDataTypeCatalog(design::DataTypeCatalog::create(model, nil));
    catalog->setOwnedComponentInterfaceCatalog(design::ComponentInterfaceCatalog::create(model, nil));
    systemModel->setOwnedCatalog(catalog);
}

arch::PortInterfaceCatalog SystemModelSkeleton::interfaces() const
{
    return systemModel->getOwnedCatalog()->getOwnedInterfaceCatalog();
}

design::DescriptorCatalog SystemModelSkeleton::descriptors() const
{
    return systemModel->getOwnedCatalog()->getOwnedDescriptorCatalog();
}

design::ComponentInterfaceCatalog SystemModelSkeleton::componentInterfaces() const
{
    return systemModel->getOwnedCatalog()->getOwnedComponentInterfaceCatalog();
}

} // namespace archtest
