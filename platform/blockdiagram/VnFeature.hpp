#pragma once
// Feature switches and testing hooks of the engine's feature framework.
//
// A switch is a named 32-bit setting that a library registers when it is loaded. Code reads it
// through the exported handle VNFEAT_<Name> (a pointer to the object); every read counts one use.
// Tests and the host change values through the registry by name; a change runs the switch's change
// callback with the new value.

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

class __attribute__((visibility("default"))) VnFeatureBase {
public:
    using ChangeCallback = int (*)(int);

    VnFeatureBase(const VnFeatureBase&) = delete;
    VnFeatureBase& operator=(const VnFeatureBase&) = delete;
    virtual ~VnFeatureBase();

    // A read: counts one use.
    int value() const
    {
        uses_.fetch_add(1, std::memory_order_relaxed);
        return value_.load(std::memory_order_relaxed);
    }
    operator int() const { return value(); }

    // Looks without counting (for tools and tests).
    int peek() const { return value_.load(std::memory_order_relaxed); }
    long uses() const { return uses_.load(std::memory_order_relaxed); }
    void resetUses() { uses_.store(0, std::memory_order_relaxed); }

    // Sets the value and, when it changed, runs the change callback with the new value.
    void set(int v);

    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }
    const std::string& component() const { return component_; }
    int defaultValue() const { return default_; }
    ChangeCallback callback() const { return callback_; }
    virtual bool isTestingHook() const = 0;

protected:
    VnFeatureBase(std::string name, std::string description, std::string source, std::string component,
                  int initial, ChangeCallback callback);

private:
    std::string name_;
    std::string description_;
    std::string source_;
    std::string component_;
    int default_;
    ChangeCallback callback_;
    std::atomic<int> value_;
    mutable std::atomic<long> uses_{0};
};

class __attribute__((visibility("default"))) VnFeature final : public VnFeatureBase {
public:
    VnFeature(std::string name, std::string description, std::string source, std::string component,
              int reference, int initial, ChangeCallback callback);
    int reference() const { return reference_; }
    bool isTestingHook() const override { return false; }

private:
    int reference_;
};

class __attribute__((visibility("default"))) VnTestingHook final : public VnFeatureBase {
public:
    VnTestingHook(std::string name, std::string description, std::string source, std::string component,
                  int initial, ChangeCallback callback);
    bool isTestingHook() const override { return true; }
};

namespace vnfeature {

// The switch or hook registered under a name, or null.
VnFeatureBase* find(std::string_view name);
// Sets a registered switch; false when no switch has that name.
bool set(std::string_view name, int value);
// Every registered switch, in registration order.
std::vector<VnFeatureBase*> all();

// Restores a switch's value (and, optionally, its use count) when a test scope ends.
class ScopedValue {
public:
    ScopedValue(VnFeatureBase& feature, int value);
    ~ScopedValue();
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    VnFeatureBase& feature_;
    int saved_;
};

} // namespace vnfeature

// Declares the exported handle of a switch or hook defined in another file or library.
#define VN_DECLARE_FEATURE(Name) extern __attribute__((visibility("default"))) VnFeature* VNFEAT_##Name
#define VN_DECLARE_TESTING_HOOK(Name) extern __attribute__((visibility("default"))) VnTestingHook* VNFEAT_##Name

// Defines a switch (or hook) and its exported handle. The object lives in the defining file from
// library load to unload; the handle is constant-initialised, so it is never null.
#define VN_DEFINE_FEATURE(Name, description, source, component, reference, initial, callback)          \
    namespace {                                                                                          \
    VnFeature vnfeat_object_##Name{#Name, description, source, component, reference, initial, callback}; \
    }                                                                                                    \
    __attribute__((visibility("default"))) VnFeature* VNFEAT_##Name = &vnfeat_object_##Name

#define VN_DEFINE_TESTING_HOOK(Name, description, source, component, initial, callback)             \
    namespace {                                                                                     \
    VnTestingHook vnfeat_object_##Name{#Name, description, source, component, initial, callback}; \
    }                                                                                               \
    __attribute__((visibility("default"))) VnTestingHook* VNFEAT_##Name = &vnfeat_object_##Name
