#pragma once
// The transform that caches references to global variables.

#include <cstdint>

namespace CG::transform {

class CacheGlobalRefs {
public:
    // 0 caches in statements, 1 in expressions.
    enum CachingMod : std::int32_t { Normal = 0, Expr = 1 };
};

} // namespace CG::transform
