#include "archapp/SysarchInternalPackage.hpp"

#include "archapp/mi/CosClasses.hpp"
#include "messages/FileStatics.hpp"

namespace vn::sysarch {

namespace {

dxo::COSPackage* gPackage = nullptr;
bool gInitialized = false;

const void* const gNoEntries[2] = {nullptr, nullptr};

// The two words identify the build's table layout: "archapp" and the first release of it.
constexpr QXFcnTable gTable{gNoEntries, 0x0070706168637261ULL, 1, 0};

static_assert(sizeof(QXFcnTable) == 4 * 8, "four 64-bit fields");

} // namespace

SysarchInternalPackage::SysarchInternalPackage(const std::string& fullName)
{
    const std::size_t dot = fullName.rfind('.');
    if (dot == std::string::npos) {
        mName = fullName;
    } else {
        mName = fullName.substr(dot + 1);
        mParentName = fullName.substr(0, dot);
    }
}

void SysarchInternalPackage::fillPackage(dxo::COSPackage& package)
{
    package.addClass(std::make_unique<mi::CosApplication>());
    package.addClass(std::make_unique<mi::CosArchitecture>());
    package.addClass(std::make_unique<mi::CosConnectivityResolver>());
    for (auto& function : mi::createPackageFunctions()) {
        package.addFunction(std::move(function));
    }
}

void SysarchInternalPackage::registerPackage()
{
    if (mParentName.empty()) {
        dxo::COSPackage::addPackage(this);
        return;
    }
    dxo::COSPackage* parent = dxo::COSPackage::getPackage(dxo::COSNameID(mParentName));
    if (parent == nullptr) {
        // A parent the product does not provide is made plain: a second package of this kind would
        // register the same classes and functions in it as well.
        parent = dxo::COSPackage::addPackage(mParentName);
    }
    parent->addSubPackage(this);
}

dxo::COSPackage* getSysEnggCOSPackage()
{
    if (gPackage != nullptr) {
        return gPackage;
    }
    auto* info = new SysarchInternalPackage(sysarchPackageFullName());
    info->registerPackage();
    dxo::COSPackage::addPackage(info);
    gPackage = dxo::COSPackage::getPackage(dxo::COSNameID(sysarchPackageFullName()));
    return gPackage;
}

} // namespace vn::sysarch

void QXInitialize_archapp()
{
    if (!vn::sysarch::gInitialized) {
        vn::sysarch::getSysEnggCOSPackage();
        vn::sysarch::gInitialized = true;
    }
}

void QXTerminate_archapp() {}

const vn::sysarch::QXFcnTable* QueryQXFcnTable_archapp()
{
    return &vn::sysarch::gTable;
}

VN_FILE_STATICS();
