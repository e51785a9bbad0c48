/*
 * Keeps the default blocks in one process-wide map of plain pointers, keyed by the type code as an
 * int.
 */
#include "platform/blockdiagram/diagramgraph/vnBlockRegistry.hpp"

#include <map>

namespace {
std::map<int, VNBlock*>& defaults()
{
    // Made on the first call, so blocks can be registered while other statics are still being
    // initialised.
    static std::map<int, VNBlock*> blocks;
    return blocks;
}
} // namespace

VNBlock* vnBlockRegistry::getDefaultBlock(InternalBlockTypeEnum type) noexcept
{
    const auto found = defaults().find(static_cast<int>(type));
    return found == defaults().end() ? nullptr : found->second;
}

void vnBlockRegistry::setDefaultBlock(InternalBlockTypeEnum type, VNBlock* block) noexcept
{
    if (block == nullptr) {
        defaults().erase(static_cast<int>(type));
    } else {
        defaults()[static_cast<int>(type)] = block;
    }
}
