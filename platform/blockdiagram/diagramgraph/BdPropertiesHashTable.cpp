/*
 * Relates a subsystem block to its graph through their handles, and turns the stored handle back
 * into a graph at each lookup instead of keeping a pointer.
 */
#include "platform/blockdiagram/diagramgraph/BdPropertiesHashTable.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

BdPropertiesHashTable* BdPropertiesHashTable::get(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? nullptr : &diagram->getPropertiesTable();
}

vnGraph* BdPropertiesHashTable::getSSGraphical(const VNBlock* block) const noexcept
{
    if (block == nullptr) {
        return nullptr;
    }
    const auto it = mSSGraphical.find(block->getHandle());
    return it == mSSGraphical.end() ? nullptr : vnGraph::getGraphFromHandle(it->second);
}

void BdPropertiesHashTable::setSSGraphical(const VNBlock* block, const vnGraph* graph)
{
    if (block == nullptr) {
        return;
    }
    // Storing null is the same as removing, so a found entry always came from a real graph.
    if (graph == nullptr) {
        removeSSGraphical(block);
    } else {
        // A second call for the same block replaces the earlier graph's handle.
        mSSGraphical[block->getHandle()] = graph->getHandle();
    }
}

void BdPropertiesHashTable::removeSSGraphical(const VNBlock* block) noexcept
{
    if (block != nullptr) {
        mSSGraphical.erase(block->getHandle());
    }
}
