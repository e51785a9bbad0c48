#pragma once
// What the package editor and reader share: the package file, the package opened on it (its
// physical package, the package itself and its core properties) and the thrower of the cache
// messages, which raises every failure with the file name.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/modeling/opc/OpcTypes.hpp"

#include <memory>

namespace opc::zippackage {
class ZipPhysicalPackage;
}
namespace opc::props {
class CorePropertiesManager;
}

namespace mdlref {

class ExceptionThrower;
class ModelRefOPCHelper;
class ModelRefOPCPackage;

class VN_EXPORT ModelRefOPCPackageAccess {
public:
    ModelRefOPCPackageAccess(const ModelRefOPCPackageAccess&) = delete;
    ModelRefOPCPackageAccess& operator=(const ModelRefOPCPackageAccess&) = delete;

protected:
    // Opens nothing yet.
    explicit ModelRefOPCPackageAccess(const vnsvString& packageFileName);
    ~ModelRefOPCPackageAccess();

    // Opens the package in the mode; a package error drops what was opened with `drop` and is raised
    // as the detailed corrupted-file message.
    void openPackage(opc::interfaces::OpenMode mode, void (ModelRefOPCPackageAccess::*drop)() noexcept);
    // Lets go of the package without closing it.
    void release() noexcept;
    // Drops the open package without writing anything.
    void discard() noexcept;

    vnsvString packageFileName;
    std::shared_ptr<ModelRefOPCHelper> helper;
    std::unique_ptr<ModelRefOPCPackage> package;
    std::unique_ptr<opc::zippackage::ZipPhysicalPackage> physicalPackage;
    std::unique_ptr<opc::props::CorePropertiesManager> corePropertiesManager;
    std::unique_ptr<ExceptionThrower> exceptionThrower;
};

} // namespace mdlref
