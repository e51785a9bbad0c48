#pragma once
// The product's module map: factories of block interfaces that live in modules loaded on demand,
// found by key. Here a test registers the factory a key stands for; loading is only the lookup.

#include "buildinfo/vn_export.hpp"

#include <functional>
#include <string>

class VN_EXPORT CoreModuleMap {
public:
    // Makes an interface object (handed to the caller), or null.
    using Factory = std::function<void*()>;

    // Loads the module of the key and runs its factory: the factory's object, or null when no
    // factory is known under the key. Each call is counted per key.
    static void* loadAndInvokeFactory(const std::string& key);
    static void registerFactory(const std::string& key, Factory factory);
    static void unregisterFactory(const std::string& key);
    static int invocationCount(const std::string& key);
};
