#include "archapp/SystemArchitectureAppMgr.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

namespace vn::sysarch {

namespace {

mdf::core::Model validOrNew(const mdf::core::Model& model)
{
    // A model handle counts as valid while it is held: the model framework keeps a model alive as
    // long as any handle refers to it.
    return model ? model : mdf::core::Model::create(boost::uuids::nil_uuid());
}

} // namespace

// Members are destroyed in reverse order: the interface manager, the architecture, the root
// model, the name.
class SystemArchitectureAppMgr::Impl {
public:
    Impl(const std::u16string& name, const mdf::core::Model& model)
        : name(name), rootModel(validOrNew(model)), architecture(std::make_unique<Architecture>(rootModel))
    {
    }

    std::u16string name;
    mdf::core::Model rootModel;
    std::unique_ptr<Architecture> architecture;
    std::unique_ptr<design::ComponentInterfaceMgr> interfaceMgr;
};

SystemArchitectureAppMgr::SystemArchitectureAppMgr(const std::u16string& name, const mdf::core::Model& model)
    : mImpl(std::make_unique<Impl>(name, model))
{
}

SystemArchitectureAppMgr::SystemArchitectureAppMgr(std::u16string name)
    : SystemArchitectureAppMgr(name, mdf::core::Model())
{
}

SystemArchitectureAppMgr::~SystemArchitectureAppMgr() = default;

SystemArchitectureAppMgr& SystemArchitectureAppMgr::of(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<SystemArchitectureAppMgr>(VNRootBD::SLOT_ARCH_APP_MGR, diagram.getName());
}

SystemArchitectureAppMgr* SystemArchitectureAppMgr::find(const VNRootBD& diagram) noexcept
{
    return diagram.findOpaqueSlot<SystemArchitectureAppMgr>(VNRootBD::SLOT_ARCH_APP_MGR);
}

void SystemArchitectureAppMgr::install(VNRootBD& diagram, std::unique_ptr<SystemArchitectureAppMgr> manager)
{
    diagram.resetOpaqueSlot(VNRootBD::SLOT_ARCH_APP_MGR, std::shared_ptr<SystemArchitectureAppMgr>(std::move(manager)));
}

const std::u16string& SystemArchitectureAppMgr::getName() const noexcept
{
    return mImpl->name;
}

mdf::core::Model SystemArchitectureAppMgr::getRootModel() const
{
    return mImpl->rootModel;
}

Architecture& SystemArchitectureAppMgr::getArchitecture() const noexcept
{
    return *mImpl->architecture;
}

std::unique_ptr<design::ComponentInterfaceMgr>& SystemArchitectureAppMgr::getComponentInterfaceMgr() noexcept
{
    return mImpl->interfaceMgr;
}

const std::unique_ptr<design::ComponentInterfaceMgr>& SystemArchitectureAppMgr::getComponentInterfaceMgr() const noexcept
{
    return mImpl->interfaceMgr;
}

void SystemArchitectureAppMgr::setComponentInterfaceMgr(std::unique_ptr<design::ComponentInterfaceMgr>& manager) noexcept
{
    mImpl->interfaceMgr.swap(manager);
}

sysarchModel::arch::SystemModel SystemArchitectureAppMgr::testAPI_getSystemModel() const
{
    return mImpl->architecture->getDataModel();
}

mdf::core::Model SystemArchitectureAppMgr::testAPI_getRootModel() const
{
    const sysarchModel::arch::SystemModel& dataModel = mImpl->architecture->getDataModel();
    return dataModel ? dataModel->getModel() : mdf::core::Model();
}

} // namespace vn::sysarch

VN_FILE_STATICS();
