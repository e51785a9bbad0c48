#pragma once
// Compiled-side facts about a block that the engine works out from its surroundings.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VneCompilerData;

class VN_EXPORT VNCompBlockPlatformInfo {
public:
    // True when the subsystem that holds the block is simulated through generated code (its
    // getRequireSimThruCG answers true); false at the root.
    static bool isGrParentSubsystemSimCG(const VNBlock* block);
    // The compiler data an input-shadow block's connections are read from (its own).
    static VneCompilerData* getCompCompilerDataForInputShadow(const VNBlock* block) noexcept;
    // The compiler data to read a block's connections from: the one above for an input-shadow block
    // (type 67), else the block's own.
    static VneCompilerData* getCompCompilerData(const VNBlock* block) noexcept;
};
