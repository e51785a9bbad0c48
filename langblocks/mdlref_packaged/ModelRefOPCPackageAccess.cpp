#include "langblocks/mdlref_packaged/ModelRefOPCPackageAccess.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"
#include "messages/FileStatics.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

namespace mdlref {

ModelRefOPCPackageAccess::ModelRefOPCPackageAccess(const vnsvString& packageFileName)
    : packageFileName(packageFileName), helper(std::make_shared<ModelRefOPCHelper>()),
      exceptionThrower(std::make_unique<PackagedModelExceptionThrower>())
{
}

ModelRefOPCPackageAccess::~ModelRefOPCPackageAccess() = default;

void ModelRefOPCPackageAccess::openPackage(opc::interfaces::OpenMode mode,
                                           void (ModelRefOPCPackageAccess::*drop)() noexcept)
{
    try {
        physicalPackage = std::make_unique<opc::zippackage::ZipPhysicalPackage>(packageFileName.ustring(), true);
        package = std::make_unique<ModelRefOPCPackage>(*physicalPackage, packageFileName, *helper);
        corePropertiesManager = std::make_unique<opc::props::CorePropertiesManager>(*package->getOPCPackagePtr());
        package->open(mode);
    } catch (const opc::Exception& e) {
        (this->*drop)();
        exceptionThrower->throwCorruptedFileExceptionDetailed(packageFileName, e);
    }
}

void ModelRefOPCPackageAccess::release() noexcept
{
    corePropertiesManager.reset();
    package.reset();
    physicalPackage.reset();
}

void ModelRefOPCPackageAccess::discard() noexcept
{
    corePropertiesManager.reset();
    if (package != nullptr) {
        package->getOPCPackagePtr()->close(true);
    }
    release();
}

} // namespace mdlref

VN_FILE_STATICS();
