#pragma once
// The code generator's string pool: texts that code generation hands around by pointer are interned
// once and owned by the pool, so every holder may keep the pointer for as long as the pool lives.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

class VNRootBD;

namespace CG {

class VN_EXPORT StringContext {
public:
    // The pool's copy of the text: equal texts give the same pointer.
    const char* intern(std::string_view text);
    std::size_t size() const noexcept { return mStrings.size(); }

private:
    // Node-based: an element never moves, so the pointers stay valid as the pool grows.
    std::unordered_set<std::string> mStrings;
};

// The string context of code generation for a root diagram. The stand-in keeps one pool for the
// process, which every root shares; interned texts live until the process ends.
VN_EXPORT StringContext& getStringContext(const VNRootBD* root);

} // namespace CG
