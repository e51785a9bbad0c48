#pragma once
// The per-diagram entry object of the system-architecture app. The root diagram keeps one (made on
// first use, destroyed with the diagram); it holds the diagram's component-interface manager once
// the platform installs one.

#include "archapp/ComponentInterfaceMgr.hpp"
#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>

class VNRootBD;

namespace vn::sysarch {

class VN_EXPORT SystemArchitectureAppMgr {
public:
    explicit SystemArchitectureAppMgr(std::u16string name);
    SystemArchitectureAppMgr(const SystemArchitectureAppMgr&) = delete;
    SystemArchitectureAppMgr& operator=(const SystemArchitectureAppMgr&) = delete;
    ~SystemArchitectureAppMgr();

    // The manager the root diagram keeps.
    static SystemArchitectureAppMgr& of(const VNRootBD& diagram);

    const std::u16string& getName() const noexcept { return mName; }
    // The owning pointer of the interface manager; empty until one is installed.
    std::unique_ptr<design::ComponentInterfaceMgr>& getComponentInterfaceMgr() noexcept { return mInterfaceMgr; }
    const std::unique_ptr<design::ComponentInterfaceMgr>& getComponentInterfaceMgr() const noexcept
    {
        return mInterfaceMgr;
    }
    // Exchanges the held manager with the argument's: the argument gets the one held before.
    void setComponentInterfaceMgr(std::unique_ptr<design::ComponentInterfaceMgr>& manager) noexcept
    {
        mInterfaceMgr.swap(manager);
    }

private:
    std::u16string mName;
    std::unique_ptr<design::ComponentInterfaceMgr> mInterfaceMgr;
};

} // namespace vn::sysarch
