/*
 * Keeps one process-wide list of feature switches and finds or changes them by name. The base
 * constructor adds each object and the destructor takes it out, so the list holds pointers it does
 * not own. The mutex guards the list alone; values are separate atomics.
 */
#include "platform/blockdiagram/VnFeature.hpp"

#include <algorithm>
#include <mutex>

namespace {

// Registration happens at library load and unload; lookups come from tests and the host.
struct Registry {
    std::mutex mutex;
    std::vector<VnFeatureBase*> features;
};

Registry& registry()
{
    static Registry* r = new Registry; // outlives every library's static objects
    return *r;
}

} // namespace

VnFeatureBase::VnFeatureBase(std::string name, std::string description, std::string source,
                             std::string component, int initial, ChangeCallback callback)
    : name_(std::move(name)), description_(std::move(description)), source_(std::move(source)),
      component_(std::move(component)), default_(initial), callback_(callback), value_(initial)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.features.push_back(this);
}

VnFeatureBase::~VnFeatureBase()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // remove keeps the others in registration order, which the backwards search in find relies on.
    r.features.erase(std::remove(r.features.begin(), r.features.end(), this), r.features.end());
}

void VnFeatureBase::set(int v)
{
    // exchange stores and fetches the old value in one step, so concurrent setters each compare
    // with the value they replaced. From 0, set(1) calls back with 1 and a second set(1) does not.
    const int old = value_.exchange(v, std::memory_order_relaxed);
    if (old != v && callback_ != nullptr) {
        callback_(v);
    }
}

VnFeature::VnFeature(std::string name, std::string description, std::string source, std::string component,
                     int reference, int initial, ChangeCallback callback)
    : VnFeatureBase(std::move(name), std::move(description), std::move(source), std::move(component), initial,
                    callback),
      reference_(reference)
{
}

VnTestingHook::VnTestingHook(std::string name, std::string description, std::string source,
                             std::string component, int initial, ChangeCallback callback)
    : VnFeatureBase(std::move(name), std::move(description), std::move(source), std::move(component), initial,
                    callback)
{
}

namespace vnfeature {

VnFeatureBase* find(std::string_view name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The newest registration wins, so a library that replaces a stand-in's switch is the one found.
    for (auto it = r.features.rbegin(); it != r.features.rend(); ++it) {
        if ((*it)->name() == name) {
            return *it;
        }
    }
    return nullptr;
}

bool set(std::string_view name, int value)
{
    VnFeatureBase* f = find(name);
    if (f == nullptr) {
        return false;
    }
    // find has released the registry mutex by now, so a change callback can itself look up
    // switches without deadlocking.
    f->set(value);
    return true;
}

std::vector<VnFeatureBase*> all()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.features;
}

// Saves through peek, so the use count stays as it was.
ScopedValue::ScopedValue(VnFeatureBase& feature, int value) : feature_(feature), saved_(feature.peek())
{
    feature_.set(value);
}

ScopedValue::~ScopedValue()
{
    // Restoring may run the callback again. Nested scopes must end in reverse order: 0, 1, 2
    // unwinds to 1, then 0.
    feature_.set(saved_);
}

} // namespace vnfeature
