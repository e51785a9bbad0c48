#pragma once
// The class system's record of which instance stands for which native object. A native library
// announces the objects it hands to the language: an object already bound answers its instance,
// any other gets a new instance of the class it is announced under. Freeing an instance removes the
// binding and destroys the native objects its class owns.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

#include <cstddef>
#include <map>
#include <string>

namespace dxo::factory::basic {

class VN_EXPORT BindingRegistry {
public:
    // How the instance of a class that no package describes lets go of its native object.
    using Release = void (*)(void* native);

    static BindingRegistry& instance();

    // The instance bound to the native object, or a new instance of the class of that full name
    // bound to it (`created` tells which). A class that no package registered is registered as a
    // plain class of its package when `release` is given (the instance then lets go through it);
    // otherwise an unknown class throws std::invalid_argument. A null object has no instance.
    COSInterfacePtr announce(void* native, const std::string& className, bool& created, Release release = nullptr);
    // Binds a newly constructed instance to its native object, under the instance's class name.
    void bindConstructed(const COSInterfacePtr& instance, void* native);
    // The instance bound to the native object, or null.
    COSInterfacePtr find(const void* native) const;
    // Frees the instance: its binding goes, and its native objects are let go through its class
    // (destroyed when the class owns them). False when the registry did not hold it.
    bool free(const COSInterfacePtr& instance);
    // The native object goes away on its own: its binding goes and its instance lets go of it (the
    // object is not destroyed here). False when the object had no binding.
    bool withdraw(const void* native) noexcept;
    std::size_t size() const noexcept { return mBindings.size(); }

private:
    std::map<const void*, COSInterfacePtr> mBindings;
};

} // namespace dxo::factory::basic
