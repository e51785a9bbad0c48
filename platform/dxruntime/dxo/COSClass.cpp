#include "platform/dxruntime/dxo/COSClass.hpp"

#include "platform/dxruntime/dxo/DxoFactory.hpp"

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

COSPackage* COSPackage::addPackage(const std::string& name)
{
    auto& slot = registry().packages[name];
    if (slot == nullptr) {
        slot = std::make_unique<COSPackage>(name);
    }
    return slot.get();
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
    return r.classes.emplace(fullName, std::move(cls)).first->second.get();
}

} // namespace dxo
