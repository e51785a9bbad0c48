#include "platform/dxruntime/dxo/BindingRegistry.hpp"

#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <stdexcept>

namespace dxo::factory::basic {

namespace {

// A class for native objects of another library's object model, known only by name.
class ReleasedClassInfo final : public DxoFactoryClassInfo {
public:
    ReleasedClassInfo(std::string shortName, BindingRegistry::Release release)
        : DxoFactoryClassInfo(std::move(shortName), ""), mRelease(release)
    {
    }
    void defineMembers(ClassDefinitionBuilder& /*builder*/) override {}
    void* createDefaultNative() const override { return nullptr; }
    void destroyNative(void* native) const override { mRelease(native); }

private:
    BindingRegistry::Release mRelease;
};

const COSClass& classNamed(const std::string& className, BindingRegistry::Release release)
{
    if (const COSClass* cls = COSClass::getClass(COSNameID(className))) {
        return *cls;
    }
    const std::size_t dot = className.rfind('.');
    if (release == nullptr || dot == std::string::npos || dot == 0 || dot + 1 == className.size()) {
        throw std::invalid_argument("dxo: no class " + className);
    }
    COSPackage* package = COSPackage::addPackage(className.substr(0, dot));
    return *package->addClass(std::make_unique<ReleasedClassInfo>(className.substr(dot + 1), release));
}

} // namespace

BindingRegistry& BindingRegistry::instance()
{
    static BindingRegistry* registry = new BindingRegistry; // bindings outlive every library's statics
    return *registry;
}

COSInterfacePtr BindingRegistry::announce(void* native, const std::string& className, bool& created, Release release)
{
    created = false;
    if (native == nullptr) {
        return nullptr;
    }
    if (COSInterfacePtr bound = find(native)) {
        return bound;
    }
    const COSClass& cls = classNamed(className, release);
    COSInterfacePtr made = cls.createInstance();
    cls.initializeInstance(*made);
    made->setNativeObject(cls.getName().c_str(), native);
    mBindings[native] = made;
    created = true;
    return made;
}

void BindingRegistry::bindConstructed(const COSInterfacePtr& instance, void* native)
{
    if (instance == nullptr || native == nullptr) {
        throw std::invalid_argument("dxo: a binding needs an instance and a native object");
    }
    instance->setNativeObject(instance->getClassName(), native);
    mBindings[native] = instance;
}

COSInterfacePtr BindingRegistry::find(const void* native) const
{
    const auto it = mBindings.find(native);
    return it == mBindings.end() ? nullptr : it->second;
}

bool BindingRegistry::free(const COSInterfacePtr& instance)
{
    if (instance == nullptr) {
        return false;
    }
    void* native = instance->getNativeObject(instance->getClassName());
    const auto it = mBindings.find(native);
    if (native == nullptr || it == mBindings.end() || it->second != instance) {
        return false;
    }
    mBindings.erase(it);
    instance->setNativeObject(instance->getClassName(), nullptr);
    instance->getClass().getDescription().destroyNative(native);
    return true;
}

bool BindingRegistry::withdraw(const void* native) noexcept
{
    const auto it = mBindings.find(native);
    if (it == mBindings.end()) {
        return false;
    }
    const COSInterfacePtr instance = it->second;
    mBindings.erase(it);
    if (instance != nullptr) {
        try {
            instance->setNativeObject(instance->getClassName(), nullptr);
        } catch (...) {
            // The binding is gone already; an instance that cannot be told keeps a stale pointer
            // that nothing reaches through the registry any more.
        }
    }
    return true;
}

} // namespace dxo::factory::basic
