#include "langblocks/mdlref/ModelRefQueries.hpp"

#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/BdCompileState.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"

#include <map>

namespace {

bool isModelBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

// By handle: a handle names one block for good, so a later block at the same address starts clean.
std::map<double, double>& maxFreqs()
{
    static std::map<double, double> table;
    return table;
}

} // namespace

namespace mdlref {

VNRootBD* GetModelRefBlockDiagram(const VNBlock* modelBlock)
{
    if (!isModelBlock(modelBlock)) {
        return nullptr;
    }
    // While the block's diagram runs or compiles, a normal-mode block stands for its own copy of
    // the referenced model.
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(modelBlock);
    const bool active = diagram != nullptr && ((modelBlock->getBlockContext() != nullptr && modelBlock->getBlockContext()->isBdExecuting(modelBlock)) ||
                                               IsBdBeingCompiled(diagram));
    const std::u16string name = active && vnIsMdlRefBlkNormalModeBasedOnContext(modelBlock)
                                    ? GetModelRefNormalModeModelName(modelBlock)
                                    : modelBlock->getGrParamUValue(PRM_MODEL_NAME, false);
    return name.empty() ? nullptr : vnBlockDiagramSet::nameToBlockDiagram(name);
}

double GetModelRefMaxFreqHz(const VNBlock* modelBlock)
{
    if (modelBlock == nullptr) {
        return 0.0;
    }
    if (const vnMdlRefCompTgt* target = getCompTgtFromBlock(modelBlock)) {
        return target->getMaxFreqHz();
    }
    // Without a compile target, what the engine recorded for the block.
    auto it = maxFreqs().find(modelBlock->getHandle());
    return it == maxFreqs().end() ? 0.0 : it->second;
}

void setModelRefMaxFreqHz(const VNBlock* modelBlock, double hz)
{
    if (modelBlock != nullptr) {
        maxFreqs()[modelBlock->getHandle()] = hz;
    }
}

bool isNormalModeModelRef(const VNBlock* block)
{
    return isModelBlock(block) && vnIsMdlRefBlkNormalModeBasedOnContext(block);
}

bool isAccelModeModelRef(const VNBlock* block)
{
    return isModelBlock(block) && vnIsMdlRefBlkAcceleratedModeBasedOnContext(block);
}

} // namespace mdlref

VN_FILE_STATICS();
