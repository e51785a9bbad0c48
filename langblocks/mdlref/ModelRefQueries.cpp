#include "langblocks/mdlref/ModelRefQueries.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"

#include <cstring>
#include <map>

namespace {

bool isModelBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

bool modeIs(const VNBlock* block, const char* mode)
{
    if (!isModelBlock(block)) {
        return false;
    }
    const char* text = block->getGrParamStoredText(mdlref::PRM_SIMULATION_MODE);
    // A model block runs in normal mode unless its mode says otherwise.
    return std::strcmp(text == nullptr ? "Normal" : text, mode) == 0;
}

std::map<const VNBlock*, double>& maxFreqs()
{
    static std::map<const VNBlock*, double> table;
    return table;
}

} // namespace

namespace mdlref {

VNRootBD* GetModelRefBlockDiagram(const VNBlock* modelBlock)
{
    if (!isModelBlock(modelBlock)) {
        return nullptr;
    }
    const std::u16string name = modelBlock->getGrParamUValue(PRM_MODEL_NAME, false);
    return name.empty() ? nullptr : vnBlockDiagramSet::nameToBlockDiagram(name);
}

double GetModelRefMaxFreqHz(const VNBlock* modelBlock)
{
    auto it = maxFreqs().find(modelBlock);
    return it == maxFreqs().end() ? 0.0 : it->second;
}

void setModelRefMaxFreqHz(const VNBlock* modelBlock, double hz)
{
    maxFreqs()[modelBlock] = hz;
}

bool isNormalModeModelRef(const VNBlock* block)
{
    return modeIs(block, "Normal");
}

bool isAccelModeModelRef(const VNBlock* block)
{
    return modeIs(block, "Accelerator");
}

} // namespace mdlref

VN_FILE_STATICS();
