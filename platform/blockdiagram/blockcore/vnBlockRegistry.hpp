#pragma once
// The engine's registry of default blocks: one block per block type that stands for a new block of
// that type (its dialog is what a fresh block of the type offers).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

class VNBlock;

class VN_EXPORT vnBlockRegistry {
public:
    // The default block of the type, or null when the engine registered none.
    static VNBlock* getDefaultBlock(InternalBlockTypeEnum type) noexcept;
    // Registers (null: removes) the default block of the type; not owned.
    static void setDefaultBlock(InternalBlockTypeEnum type, VNBlock* block);
};
