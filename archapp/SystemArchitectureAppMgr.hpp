#pragma once
// The per-diagram entry object of the system-architecture app: the model of the architecture, the
// Architecture editing object over it and, once the platform installs one, the diagram's
// component-interface manager. The root diagram owns one (made for it on first use; replaced when
// a model file's interface cache is loaded).

#include "archapp/ComponentInterfaceMgr.hpp"
#include "buildinfo/vn_export.hpp"

#include <memory>
#include <optional>
#include <string>

class VNRootBD;
namespace mdf::core {
class Model;
}
namespace vn::sysarchModel::arch {
class SystemModel;
}

namespace vn::sysarch {

class Architecture;

class VN_EXPORT SystemArchitectureAppMgr {
public:
    // A missing or invalid model is replaced by a new one.
    SystemArchitectureAppMgr(const std::u16string& name, const mdf::core::Model& model);
    explicit SystemArchitectureAppMgr(std::u16string name);
    SystemArchitectureAppMgr(const SystemArchitectureAppMgr&) = delete;
    SystemArchitectureAppMgr& operator=(const SystemArchitectureAppMgr&) = delete;
    ~SystemArchitectureAppMgr();

    // The manager the root diagram owns, made for it (named after it, on a new model) on first use.
    static SystemArchitectureAppMgr& of(const VNRootBD& diagram);
    // The manager the root diagram owns, or null (nothing is made).
    static SystemArchitectureAppMgr* find(const VNRootBD& diagram) noexcept;
    // Gives the root diagram the manager (null: none); the one it owned before is destroyed.
    static void install(VNRootBD& diagram, std::unique_ptr<SystemArchitectureAppMgr> manager);

    const std::u16string& getName() const noexcept;
    // The model held since construction (a new reference).
    mdf::core::Model getRootModel() const;
    // The architecture (still owned by the manager).
    Architecture& getArchitecture() const noexcept;
    // The owning pointer of the interface manager; empty until one is installed.
    std::unique_ptr<design::ComponentInterfaceMgr>& getComponentInterfaceMgr() noexcept;
    const std::unique_ptr<design::ComponentInterfaceMgr>& getComponentInterfaceMgr() const noexcept;
    // Exchanges the held manager with the argument's: the argument gets the one held before (empty
    // the first time), which the caller's pointer then destroys.
    void setComponentInterfaceMgr(std::unique_ptr<design::ComponentInterfaceMgr>& manager) noexcept;

    // Takes the architecture as it stands (the root graph and everything it holds, however deep,
    // with every value of theirs) as the one the model file now holds, and answers whether it
    // differs from the one taken before (true the first time). The model-file part asks it on each
    // save, so that an architecture edited since the file was read or written is written anew.
    bool takeStoredArchitecture();

    // The architecture's current data model, and the model that holds it (differs from
    // getRootModel once the data model was replaced by one of another model).
    sysarchModel::arch::SystemModel testAPI_getSystemModel() const;
    mdf::core::Model testAPI_getRootModel() const;

    class Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace vn::sysarch
