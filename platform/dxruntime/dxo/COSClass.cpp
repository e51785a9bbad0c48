#include "platform/dxruntime/dxo/COSClass.hpp"

#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace dxo {

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<COSPackage>, std::less<>> packages;
    std::map<std::string, std::unique_ptr<COSClass>, std::less<>> classes;
};

Registry& registry()
{
    static Registry* r = new Registry; // classes stay registered until the process ends
    return *r;
}

} // namespace

COSInterface::~COSInterface()
{
    for (const auto& [name, native] : mNatives) {
        if (native == nullptr) {
            continue;
        }
        if (COSClass* cls = COSClass::getClass(COSNameID(name))) {
            cls->getDescription().destroyNative(native);
        }
    }
}

const char* COSInterface::getClassName() const noexcept
{
    return mClass->getName().c_str();
}

void* COSInterface::getNativeObject(const char* className) const
{
    if (className == nullptr) {
        return nullptr;
    }
    const auto it = mNatives.find(std::string_view(className));
    return it == mNatives.end() ? nullptr : it->second;
}

void COSInterface::setNativeObject(const char* className, void* native)
{
    if (className == nullptr) {
        throw std::invalid_argument("dxo: a native object is bound under a class name");
    }
    mNatives[className] = native;
}

COSClass::COSClass(std::string fullName, factory::DxoFactoryClassInfo& description)
    : mName(std::move(fullName)), mDescription(&description)
{
}

COSClass::~COSClass() = default;

COSClass* COSClass::getClass(const COSNameID& name)
{
    Registry& r = registry();
    const auto it = r.classes.find(name.name);
    return it == r.classes.end() ? nullptr : it->second.get();
}

COSInterfacePtr COSClass::createInstance() const
{
    return std::make_shared<COSInterface>(*this);
}

void COSClass::initializeInstance(COSInterface& /*instance*/) const {}

COSPackageInfo::~COSPackageInfo() = default;

COSPackageInfo* COSPackageInfo::attemptToLoadSubPackage(const char* /*name*/)
{
    return nullptr;
}

factory::DxoFactoryClassInfo* COSPackageInfo::attemptToLoadClass(const char* /*name*/)
{
    return nullptr;
}

factory::DxoMethod* COSPackageInfo::attemptToLoadFunction(const char* /*name*/)
{
    return nullptr;
}

void* COSPackageInfo::attemptToLoadType(const char* /*name*/)
{
    return nullptr;
}

COSPackage::COSPackage(std::string name) : mName(std::move(name)) {}

COSPackage::~COSPackage() = default;

COSPackage* COSPackage::addPackage(const std::string& name)
{
    auto& slot = registry().packages[name];
    if (slot == nullptr) {
        slot = std::make_unique<COSPackage>(name);
    }
    return slot.get();
}

COSPackage* COSPackage::registerPackage(const std::string& fullName, COSPackageInfo* info)
{
    std::unique_ptr<COSPackageInfo> owned(info);
    Registry& r = registry();
    for (const auto& [name, package] : r.packages) {
        if (package->mInfo.get() == info) {
            (void)owned.release();
            return package.get();
        }
    }
    auto& slot = r.packages[fullName];
    if (slot == nullptr) {
        slot = std::make_unique<COSPackage>(fullName);
    } else if (slot->mInfo != nullptr) {
        throw std::invalid_argument("dxo: the package " + fullName + " is registered already");
    }
    slot->mInfo = std::move(owned);
    COSPackage* package = slot.get();
    package->mInfo->fillPackage(*package);
    return package;
}

COSPackage* COSPackage::addPackage(COSPackageInfo* info)
{
    if (info == nullptr) {
        throw std::invalid_argument("dxo: no package information");
    }
    return registerPackage(info->getName(), info);
}

COSPackage* COSPackage::addSubPackage(COSPackageInfo* info)
{
    if (info == nullptr) {
        throw std::invalid_argument("dxo: no package information");
    }
    COSPackage* package = registerPackage(mName + "." + info->getName(), info);
    if (std::find(mSubPackages.begin(), mSubPackages.end(), package) == mSubPackages.end()) {
        mSubPackages.push_back(package);
    }
    return package;
}

COSClass* COSPackage::addClass(std::unique_ptr<factory::DxoFactoryClassInfo> description)
{
    COSClass* cls = addClass(description.get());
    mOwnedDescriptions.push_back(std::move(description));
    return cls;
}

void COSPackage::addFunction(std::unique_ptr<factory::DxoMethod> function)
{
    if (function == nullptr) {
        throw std::invalid_argument("dxo: no function record");
    }
    if (findFunction(function->getName()) != nullptr) {
        throw std::invalid_argument("dxo: the package " + mName + " has a function " + function->getName());
    }
    mFunctions.push_back(std::move(function));
}

const factory::DxoMethod* COSPackage::findFunction(const std::string& name) const
{
    for (const auto& function : mFunctions) {
        if (function->getName() == name) {
            return function.get();
        }
    }
    return nullptr;
}

COSPackage* COSPackage::getPackage(const std::string& name)
{
    Registry& r = registry();
    const auto it = r.packages.find(name);
    return it == r.packages.end() ? nullptr : it->second.get();
}

COSClass* COSPackage::addClass(factory::DxoFactoryClassInfo* description)
{
    if (description == nullptr) {
        throw std::invalid_argument("dxo: no class description");
    }
    const std::string fullName = mName + "." + description->getClassName();
    Registry& r = registry();
    if (const auto it = r.classes.find(fullName); it != r.classes.end()) {
        if (&it->second->getDescription() != description) {
            throw std::invalid_argument("dxo: the class " + fullName + " is registered already");
        }
        return it->second.get();
    }
    auto cls = std::make_unique<COSClass>(fullName, *description);
    cls->mDefinition = std::make_unique<factory::ClassDefinitionBuilder>(fullName, description->getClassName());
    description->defineMembers(*cls->mDefinition);
    COSClass* added = r.classes.emplace(fullName, std::move(cls)).first->second.get();
    mClasses.push_back(added);
    return added;
}

} // namespace dxo
