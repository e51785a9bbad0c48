/*
 * Keeps a process-wide registry of named stylers and tracks which classes each object handle
 * carries. Registry access and changes to a styler first check the graphics-layer flag and throw
 * while it is off, whereas plain queries on a styler work regardless. The registry's mutex covers
 * lookup and creation only, not the stylers' own contents.
 */
#include "platform/blockdiagram/graphics/DiagramStyle.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"

#include <atomic>
#include <mutex>

namespace diagram::style {

namespace {

std::atomic<bool> graphicsLayer{false};

void requireGraphicsLayer()
{
    if (!graphicsLayer.load()) {
        throw fl::except::Exception<Vantric::General::GraphicsNotInitialized>();
    }
}

struct Registry {
    std::mutex lock;
    // Held by pointer, so a Styler* given out stays valid when further stylers are added.
    std::map<std::u16string, std::unique_ptr<Styler>> stylers;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void Style::set(const std::string& key, GFXU::any value)
{
    mEntries[key] = std::move(value);
}

// The pointer refers into the map, so a later set on the same key changes what it shows.
const GFXU::any* Style::get(const std::string& key) const
{
    const auto it = mEntries.find(key);
    return it == mEntries.end() ? nullptr : &it->second;
}

ClassSelector::ClassSelector(std::u16string className, std::u16string state)
    : mClassName(std::move(className)), mState(std::move(state))
{
}

Styler::Styler(std::u16string name, std::u16string parent, double priority)
    : mName(std::move(name)), mParent(std::move(parent)), mPriority(priority)
{
}

void Styler::addRule(std::shared_ptr<const ClassSelector> selector, const Style& style)
{
    requireGraphicsLayer();
    mRules.emplace_back(std::move(selector), style);
}

std::size_t Styler::getNumRules() const
{
    return mRules.size();
}

void Styler::applyClass(double handle, const std::u16string& className)
{
    requireGraphicsLayer();
    // A multiset counts repeated applications: a class applied twice must be removed twice before
    // it is gone.
    mClasses[handle].insert(className);
    mCalls.push_back({handle, className, true});
    ++mApplyCount;
}

void Styler::removeClass(double handle, const std::u16string& className)
{
    requireGraphicsLayer();
    if (const auto it = mClasses.find(handle); it != mClasses.end()) {
        if (const auto one = it->second.find(className); one != it->second.end()) {
            // Erasing by iterator drops one application; erasing by value would drop them all.
            it->second.erase(one);
        }
        if (it->second.empty()) {
            mClasses.erase(it);
        }
    }
    // Logged and counted even if the object did not carry the class.
    mCalls.push_back({handle, className, false});
    ++mRemoveCount;
}

std::set<std::u16string> Styler::getClasses(double handle) const
{
    const auto it = mClasses.find(handle);
    // Repeated applications collapse into one entry here.
    return it == mClasses.end() ? std::set<std::u16string>() : std::set<std::u16string>(it->second.begin(), it->second.end());
}

Styler* getStyler(const std::u16string& name)
{
    requireGraphicsLayer();
    Registry& r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    const auto it = r.stylers.find(name);
    return it == r.stylers.end() ? nullptr : it->second.get();
}

Styler* createStyler(const std::u16string& name, const std::u16string& parent, double priority)
{
    requireGraphicsLayer();
    Registry& r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    // Indexing adds an empty slot for a new name. An existing styler keeps its first parent and
    // priority.
    std::unique_ptr<Styler>& slot = r.stylers[name];
    if (slot == nullptr) {
        slot = std::make_unique<Styler>(name, parent, priority);
    }
    return slot.get();
}

bool isGraphicsLayerInitialized() noexcept
{
    return graphicsLayer.load();
}

void setGraphicsLayerInitialized(bool on) noexcept
{
    graphicsLayer.store(on);
}

// The exchange sets the new state and saves the old in one atomic step, so nested scopes unwind
// correctly.
ScopedGraphicsLayer::ScopedGraphicsLayer(bool on) noexcept : mSaved(graphicsLayer.exchange(on)) {}

ScopedGraphicsLayer::~ScopedGraphicsLayer()
{
    graphicsLayer.store(mSaved);
}

} // namespace diagram::style
