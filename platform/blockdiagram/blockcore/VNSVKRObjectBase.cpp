/*
 * Gives each object a numeric handle on construction and keeps a process-wide map from handle to
 * live object, which the destructor clears again. The map does not own the objects.
 */
#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"

#include <unordered_map>
#include <utility>

namespace {

struct Registry {
    std::unordered_map<double, VNSVKRObjectBase*> live;
    double next = 1.0;
};

Registry& registry()
{
    // Never destroyed: objects owned by other statics may unregister during exit.
    static Registry* r = new Registry;
    return *r;
}

double enter(VNSVKRObjectBase* object)
{
    Registry& r = registry();
    // Counting starts at 1, so 0 never names an object.
    const double handle = r.next;
    r.next += 1.0;
    r.live.emplace(handle, object);
    return handle;
}

} // namespace

VNSVKRObjectBase::VNSVKRObjectBase() : mHandle(enter(this)) {}

// The source is ignored, so a copy never shares its handle.
VNSVKRObjectBase::VNSVKRObjectBase(const VNSVKRObjectBase&) : mHandle(enter(this)) {}

VNSVKRObjectBase::~VNSVKRObjectBase()
{
    registry().live.erase(mHandle);
}

std::u16string VNSVKRObjectBase::getVantricObjectName() const
{
    return {};
}

std::u16string VNSVKRObjectBase::getObjectPath() const
{
    return getVantricObjectName();
}

VNSVKRObjectBase* VNSVKRObjectBase::Handle2Object(double handle) noexcept
{
    const Registry& r = registry();
    const auto it = r.live.find(handle);
    return it == r.live.end() ? nullptr : it->second;
}

std::size_t VNSVKRObjectBase::numLiveObjects() noexcept
{
    return registry().live.size();
}

void VNSVKRObjectBase::exchangeHandles(VNSVKRObjectBase& a, VNSVKRObjectBase& b) noexcept
{
    if (&a == &b) {
        return;
    }
    Registry& r = registry();
    std::swap(a.mHandle, b.mHandle);
    // Both keys are already in the map, so these lines only redirect them: with a at 3 and b at 5,
    // handle 5 now finds a and 3 finds b.
    r.live[a.mHandle] = &a;
    r.live[b.mHandle] = &b;
}
