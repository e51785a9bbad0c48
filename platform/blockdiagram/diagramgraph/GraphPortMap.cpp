/*
 * Edits the port lists, in which the position is the port index and null marks a hole.
 */
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"

#include <algorithm>
#include <stdexcept>

void GraphPortMap::put(std::vector<VNBlock*>& v, int i, VNBlock* block)
{
    if (i < 0) {
        throw std::out_of_range("negative port index in a graph's port map");
    }
    // Index 3 put into an empty list gives size 4, with positions 0 to 2 null.
    if (static_cast<std::size_t>(i) >= v.size()) {
        v.resize(static_cast<std::size_t>(i) + 1, nullptr);
    }
    v[static_cast<std::size_t>(i)] = block;
}

void GraphPortMap::removeBlock(const VNBlock* block) noexcept
{
    // Entries are nulled, not erased, because erasing would shift the index of each later port.
    for (auto* list : {&mInports, &mOutports, &mArgIns, &mArgOuts}) {
        std::replace(list->begin(), list->end(), const_cast<VNBlock*>(block), static_cast<VNBlock*>(nullptr));
    }
}

void GraphPortMap::clear() noexcept
{
    mInports.clear();
    mOutports.clear();
    mArgIns.clear();
    mArgOuts.clear();
    mHasTrigger = false;
}
