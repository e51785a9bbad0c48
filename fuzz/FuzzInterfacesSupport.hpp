/*
 * Supplies an application manager for a root diagram and fills it with a small, fixed model. The
 * services object builds the manager on request, and fillCache then fetches it from the root,
 * gives it a new interface manager and adds elements to its model. Both interface managers are
 * built on the application manager's own model, so all parts work on the same data. A caller sets
 * the services on the root before it calls fillCache, and keeps them alive as long as the root
 * uses them.
 */
#pragma once
// What the component-interface fuzz targets and their seed writer share: root-diagram services
// whose install operation does what the platform's does, and a small cache (interface B inside
// interface A, with ports, descriptors and data types, beside architecture components C and D).

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/diagramgraph/RootDiagramServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <memory>
#include <string>

namespace vnfuzz {

class InstallingServices final : public RootDiagramServices {
public:
    bool isComponentEligibleForInterface(const VNBlock*) override { return false; }
    // The checksum records are left untouched, so a caller finds in them whatever it put there
    // before the call.
    void computeComponentChecksums(const VNRootBD*, const VNBlock*, ut_md5ChecksumRec*, ut_md5ChecksumRec*,
                                   ut_md5ChecksumRec*) override
    {
    }
    void getComponentHierarchy(const VNRootBD*, const ComponentCollectSet&, const PendingChecksumMap&,
                               ComponentRelationMap&) override
    {
    }
    void collectFunctions(const VNRootBD*, const mdf::core::Model&) override {}
    void interfacesChanged(const VNRootBD*) override {}
    bool isCallableFunctionComponent(const VNBlock*) override { return false; }
    void completeTriggerPort(const VNRootBD*, const mdf::core::Model&, const vn::sysarchModel::design::ControlPort&,
                             const VNBlock*, const vnPort*) override
    {
    }
    void completeFunctionInterface(const VNRootBD*, const mdf::core::Model&,
                                   const vn::sysarchModel::design::ComponentInterface&, const VNBlock*) override
    {
    }
    void completeInterface(const VNRootBD*, const mdf::core::Model&, const vn::sysarchModel::design::ComponentInterface&,
                           const VNBlock*) override
    {
    }
    // The application manager and the interface manager share the model passed in. The interface
    // manager has to be attached first, because the last statement moves the application manager
    // into the root and leaves the local pointer null.
    void installApplicationManager(VNRootBD* root, const mdf::core::Model& model) override
    {
        auto app = std::make_unique<vn::sysarch::SystemArchitectureAppMgr>(root->getName(), model);
        auto mgr = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(root, model);
        app->setComponentInterfaceMgr(mgr);
        vn::sysarch::SystemArchitectureAppMgr::install(*root, std::move(app));
    }
};

// Builds one interface with a single input port and enters it in the catalogs of the application
// manager's architecture. The path becomes the interface's name.
inline vn::sysarchModel::design::ComponentInterface addInterface(vn::sysarch::SystemArchitectureAppMgr& app,
                                                                 const std::u16string& path)
{
    namespace design = vn::sysarchModel::design;
    const mdf::core::Model model = app.getRootModel();
    const auto catalog = app.getArchitecture().getDataModel()->getOwnedCatalog();
    const design::ComponentInterface ci = design::ComponentInterface::create(model, boost::uuids::nil_uuid());
    ci->setName(path);
    // The same id and checksums go to every interface made here, so A and B differ by name and
    // place in the tree, not by these values.
    ci->setSID(7);
    ci->setContentCS({1, 2, 3, 4});
    ci->setInterfaceCS({5, 6, 7, 8});
    ci->setParameterCS({9, 10, 11, 12});
    const design::InputPort port = design::InputPort::create(model, boost::uuids::nil_uuid());
    port->setName(u"In1");
    port->setIndex(0);
    const design::Descriptor descriptor = design::Descriptor::create(model, boost::uuids::nil_uuid());
    catalog->getOwnedDescriptorCatalog()->getOwnedDescriptors().insert(descriptor);
    // A new type is made on each call without looking for an existing "double", so the descriptors
    // of A and B each refer to a type of their own.
    const design::DataType type = design::DataType::create(model, boost::uuids::nil_uuid());
    type->setName(u"double");
    catalog->getOwnedDataTypeCatalog()->getOwnedDataTypes().insert(type);
    descriptor->setDataType(type);
    descriptor->setDims(u"[2,3]");
    descriptor->setUnit(u"m/s");
    port->setDescriptor(descriptor);
    ci->getOwnedInputPorts().append(port);
    // The interface enters the catalog last, when its port, descriptor and type are already
    // linked.
    catalog->getOwnedComponentInterfaceCatalog()->getOwnedComponentInterfaces().insert(ci);
    return ci;
}

// Gives the root a manager of its own and fills the cache.
inline void fillCache(VNRootBD& root)
{
    root.setComponentInterfaces(true);
    vn::sysarch::SystemArchitectureAppMgr& app = vn::sysarch::SystemArchitectureAppMgr::of(root);
    auto mgr = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(&root, app.getRootModel());
    app.setComponentInterfaceMgr(mgr);
    const auto a = addInterface(app, u"model/A");
    const auto b = addInterface(app, u"model/A/B");
    // The link between the two is set from both ends by hand: B names A as its parent, and A lists
    // B among its children.
    b->setParent(a);
    a->getChildren().insert(b);
    // C and D are added to the architecture alone; no interface is created for them here.
    app.getArchitecture().addComponent(u"C");
    app.getArchitecture().addComponent(u"D");
}

} // namespace vnfuzz
