#pragma once
// The engine's compile statistics: a named statistic of a category is started and stopped for a
// root diagram. Each call is recorded, in order, so that what was measured can be read back.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VNRootBD;

// Starts (start non-zero) or stops (0) the statistic; the last argument is the engine's.
VN_EXPORT void CollectCompileStats(const char* category, const VNRootBD* root, const char* statistic, int start,
                                   const void* extra);

struct VN_EXPORT CompileStatRecord {
    std::string category;
    const VNRootBD* root = nullptr;
    std::string statistic;
    int start = 0;
};
// The calls made so far, and forgetting them.
VN_EXPORT const std::vector<CompileStatRecord>& getCollectedCompileStats() noexcept;
VN_EXPORT void clearCollectedCompileStats() noexcept;
