/*
 * Counts the open scopes of each block address in one process-wide table, which has no lock; a
 * block is marked while it has an entry.
 */
#include "platform/blockdiagram/diagramgraph/BlockBeingUpdated.hpp"

#include <unordered_map>

namespace {

std::unordered_map<const VNBlock*, int>& marks()
{
    static std::unordered_map<const VNBlock*, int> table;
    return table;
}

} // namespace

BlockBeingUpdated::BlockBeingUpdated(const VNBlock* block) : mBlock(block)
{
    if (mBlock != nullptr) {
        ++marks()[mBlock];
    }
}

BlockBeingUpdated::~BlockBeingUpdated()
{
    if (mBlock == nullptr) {
        return;
    }
    const auto it = marks().find(mBlock);
    // Two nested scopes count 2, then 1, then the entry is erased; isBeingUpdated tests presence
    // only, so a zero must not stay behind.
    if (it != marks().end() && --it->second <= 0) {
        marks().erase(it);
    }
}

bool BlockBeingUpdated::isBeingUpdated(const VNBlock* block) noexcept
{
    return block != nullptr && marks().count(block) != 0;
}
