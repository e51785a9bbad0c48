#pragma once
// The engine's registry of default blocks: one block per type code, made by the engine at start-up,
// whose type record a block takes when it turns into a block of that type.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

class VNBlock;

class VN_EXPORT vnBlockRegistry {
public:
    // The default block of the type (null when none is registered).
    static VNBlock* getDefaultBlock(InternalBlockTypeEnum type) noexcept;
    // Registers the default block of its type (not owned; null clears the type's entry).
    static void setDefaultBlock(InternalBlockTypeEnum type, VNBlock* block) noexcept;
};
