#pragma once
// Tells the user which libraries hold blocks with an old-style mask placed directly on a built-in
// block: once per library and open diagram, and at most nine libraries per diagram (the tenth gets
// a closing warning, later ones nothing).

#include "buildinfo/vn_export.hpp"

#include <map>
#include <set>
#include <string>

class VNBlock;

// What one diagram was already told.
class VN_EXPORT AffectedLibsHandler {
public:
    AffectedLibsHandler() = default;
    AffectedLibsHandler(const AffectedLibsHandler& other) = default;
    AffectedLibsHandler& operator=(const AffectedLibsHandler& other) = default;
    ~AffectedLibsHandler() = default;

    // Warns about the library of the block's link source path, unless it was named already or the
    // cap was reached.
    void warn(const VNBlock* block);

    bool limitReached() const noexcept { return mLimitReached; }
    const std::set<std::u16string>& libraries() const noexcept { return mLibraries; }

private:
    bool mLimitReached = false;
    std::set<std::u16string> mLibraries;
};

class VN_EXPORT OldMaskBuiltInBlockWarningHandler {
public:
    static OldMaskBuiltInBlockWarningHandler& Instance();

    // Drops the entries of diagrams that are no longer open.
    void cleanup();
    // Passes a block that counts (an old-style mask on a built-in block, not a subsystem or model
    // block, not exempt, with a link source path) to its diagram's handler.
    void warn(const VNBlock* block);

    // The handlers by diagram handle.
    const std::map<double, AffectedLibsHandler>& entries() const noexcept { return mHandlers; }

private:
    std::map<double, AffectedLibsHandler> mHandlers;
};
