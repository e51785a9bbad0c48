#pragma once
// The diagram styling library: named stylers, each a list of (selector, style) rules, that style the
// objects of the editor by class. Applying a class to an object (a block, by handle) makes the
// editor restyle and redraw it; removing the class again undoes the style.
//
// Stylers are registered process-wide by name and live as long as the process. Every operation
// needs the graphics layer: while it is not initialised (a process without a display, the default
// here) each one throws fl::except::Exception<Vantric::General::GraphicsNotInitialized>.
//
// What a test reads: per styler, the number of applyClass and removeClass calls, the classes each
// object carries now, and the calls in order (handle, applied or removed), which clearCallLog drops.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/gfxu/GfxuAny.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace diagram::style {

// Named style entries.
class VN_EXPORT Style {
public:
    void set(const std::string& key, GFXU::any value);
    // The entry, or null.
    const GFXU::any* get(const std::string& key) const;

private:
    std::map<std::string, GFXU::any> mEntries;
};

// Selects the objects that carry a class (the second argument, a state qualifier, may be empty).
class VN_EXPORT ClassSelector {
public:
    ClassSelector(std::u16string className, std::u16string state);
    const std::u16string& getClassName() const noexcept { return mClassName; }
    const std::u16string& getState() const noexcept { return mState; }

private:
    std::u16string mClassName;
    std::u16string mState;
};

class VN_EXPORT Styler {
public:
    struct Call {
        double handle;
        std::u16string className;
        bool applied; // false: removed
        bool operator==(const Call&) const = default;
    };

    Styler(std::u16string name, std::u16string parent, double priority);

    const std::u16string& getName() const noexcept { return mName; }
    double getPriority() const noexcept { return mPriority; }

    // Adds the style for the selector (a rule).
    void addRule(std::shared_ptr<const ClassSelector> selector, const Style& style);
    std::size_t getNumRules() const;
    // Gives the object the class (restyling and redrawing it), or takes it away again.
    void applyClass(double handle, const std::u16string& className);
    void removeClass(double handle, const std::u16string& className);

    int getApplyCount() const noexcept { return mApplyCount; }
    int getRemoveCount() const noexcept { return mRemoveCount; }
    // The classes the object carries now.
    std::set<std::u16string> getClasses(double handle) const;
    const std::vector<Call>& getCallLog() const noexcept { return mCalls; }
    void clearCallLog() noexcept { mCalls.clear(); }

private:
    std::u16string mName;
    std::u16string mParent;
    double mPriority;
    std::vector<std::pair<std::shared_ptr<const ClassSelector>, Style>> mRules;
    std::map<double, std::multiset<std::u16string>> mClasses;
    std::vector<Call> mCalls;
    int mApplyCount = 0;
    int mRemoveCount = 0;
};

// The styler registered under the name, or null.
VN_EXPORT Styler* getStyler(const std::u16string& name);
// Registers a new styler (parent styler name, priority) and answers it; a name already registered
// answers the styler it has.
VN_EXPORT Styler* createStyler(const std::u16string& name, const std::u16string& parent, double priority);

// Whether the graphics layer is set up (the host sets it once it has a display).
VN_EXPORT bool isGraphicsLayerInitialized() noexcept;
VN_EXPORT void setGraphicsLayerInitialized(bool on) noexcept;

// Sets the graphics layer's state for a scope and restores the previous one.
class VN_EXPORT ScopedGraphicsLayer {
public:
    explicit ScopedGraphicsLayer(bool on = true) noexcept;
    ~ScopedGraphicsLayer();
    ScopedGraphicsLayer(const ScopedGraphicsLayer&) = delete;
    ScopedGraphicsLayer& operator=(const ScopedGraphicsLayer&) = delete;

private:
    bool mSaved;
};

} // namespace diagram::style
