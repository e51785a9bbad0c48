/*
 * Maps each block type to a default block in one table shared by the whole process.
 */
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"

#include <map>

namespace {
std::map<InternalBlockTypeEnum, VNBlock*>& defaults()
{
    static std::map<InternalBlockTypeEnum, VNBlock*> table;
    return table;
}
} // namespace

VNBlock* vnBlockRegistry::getDefaultBlock(InternalBlockTypeEnum type) noexcept
{
    // Uses find because operator[] would insert a null entry for an unregistered type.
    auto it = defaults().find(type);
    return it == defaults().end() ? nullptr : it->second;
}

void vnBlockRegistry::setDefaultBlock(InternalBlockTypeEnum type, VNBlock* block)
{
    if (block == nullptr) {
        defaults().erase(type);
    } else {
        defaults()[type] = block;
    }
}
