#pragma once
// The class-system descriptions of the three native classes the language reaches through the package
// "Vantric.SystemArchitecture.internal", and its two package functions.

#include "archapp/Architecture.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "archapp/connectivity/ArchitectureConnectivityResolver.hpp"
#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vn::sysarch {

// "Vantric.SystemArchitecture.internal", built when the library loads.
VN_EXPORT const std::string& sysarchPackageFullName();

namespace mi {

// "ApplicationManager": owns its manager.
class VN_EXPORT CosApplication final : public dxo::factory::HandleClassInfo<SystemArchitectureAppMgr, true> {
public:
    CosApplication();
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override;
    // The property "ArchitectureDescription".
    static Architecture& getArchitecture(const SystemArchitectureAppMgr& manager) noexcept;
};

// "Architecture": the application manager keeps the architecture.
class VN_EXPORT CosArchitecture final : public dxo::factory::HandleClassInfo<Architecture, false> {
public:
    CosArchitecture();
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override;
};

// "ConnResolver": owns its resolver.
class VN_EXPORT CosConnectivityResolver final
    : public dxo::factory::HandleClassInfo<ArchitectureConnectivityResolver, true> {
public:
    CosConnectivityResolver();
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override;
};

// The records of "deriveSystemArchitecture" and "getArchDataModel", in that order.
VN_EXPORT std::vector<std::unique_ptr<dxo::factory::DxoMethod>> createPackageFunctions();

} // namespace mi
} // namespace vn::sysarch
