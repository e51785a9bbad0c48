#pragma once
// The system-architecture object factory: it makes objects of classes that components outside the
// caller's library provide, by class and component name, so that the caller needs no link to them.
// What a class name stands for is agreed between the caller and the component; the caller casts the
// object to the type it expects.
//
// The components are reached through one provider that the host installs; without a provider, or
// for a class the provider does not know, the answer is null.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>

namespace vn::sysarch {

class VN_EXPORT ObjectProvider {
public:
    virtual ~ObjectProvider() = default;
    // A new object of the class from the component, or null. The context is the caller's.
    virtual std::shared_ptr<void> createObject(const std::string& className, const std::string& component,
                                               void* context) = 0;
};

class VN_EXPORT Factory {
public:
    static std::shared_ptr<void> createObject(const std::string& className, const std::string& component,
                                              void* context);
    // Installs the provider (null uninstalls); answers the one installed before. Not owned.
    static ObjectProvider* setProvider(ObjectProvider* provider) noexcept;
};

} // namespace vn::sysarch
