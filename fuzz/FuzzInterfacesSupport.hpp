#pragma once
// What the component-interface fuzz targets and their seed writer share: root-diagram services
// whose install operation does what the platform's does, and a small cache of two interfaces.

#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/diagramgraph/RootDiagramServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <memory>

namespace vnfuzz {

class InstallingServices final : public RootDiagramServices {
public:
    bool isComponentEligibleForInterface(const VNBlock*) override { return false; }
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
    void installApplicationManager(VNRootBD* root, const mdf::core::Model& model) override
    {
        auto app = std::make_unique<vn::sysarch::SystemArchitectureAppMgr>(root->getName(), model);
        auto mgr = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(root, model);
        app->setComponentInterfaceMgr(mgr);
        vn::sysarch::SystemArchitectureAppMgr::install(*root, std::move(app));
    }
};

} // namespace vnfuzz
