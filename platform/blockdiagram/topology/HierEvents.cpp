/*
 * Records block replacements on an events object; the names are copied at once, so they stay
 * readable after the old block is gone.
 */
#include "platform/blockdiagram/topology/HierEvents.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace vntopo {

HierEvents* HierEvents::lowLevelEvents() noexcept
{
    static HierEvents events;
    return &events;
}

void HierEvents::replaceBlockConnections(HierEvents* events, VNBlock* oldBlock, VNBlock* newBlock)
{
    if (events == nullptr || oldBlock == nullptr || newBlock == nullptr) {
        return;
    }
    events->mReplacements.push_back(Replacement{oldBlock, newBlock, oldBlock->getName(), newBlock->getName()});
}

} // namespace vntopo
