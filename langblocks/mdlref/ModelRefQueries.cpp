/*
 * Looks up a model block's referenced diagram and simulation mode from the block's own parameters,
 * and keeps a process-wide table of maximum source frequencies beside them.
 */
#include "langblocks/mdlref/ModelRefQueries.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"

#include <map>

namespace {

bool isModelBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

bool modeIs(const VNBlock* block, int mode)
{
    // The block type is tested first because the parameter index has this meaning only on model
    // blocks.
    return isModelBlock(block) && block->getGrEnumPrmValue(mdlref::PRM_SIMULATION_MODE) == mode;
}

// By handle: a handle names one block for good, so a later block at the same address starts clean.
std::map<double, double>& maxFreqs()
{
    // Created on first use and shared by all callers. Nothing here removes entries or locks the
    // table.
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
    const std::u16string name = modelBlock->getGrParamUValue(PRM_MODEL_NAME, false);
    return name.empty() ? nullptr : vnBlockDiagramSet::nameToBlockDiagram(name);
}

double GetModelRefMaxFreqHz(const VNBlock* modelBlock)
{
    if (modelBlock == nullptr) {
        return 0.0;
    }
    // Uses find, since operator[] would insert a 0 entry for each block merely asked about.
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
    return modeIs(block, 0);
}

bool isAccelModeModelRef(const VNBlock* block)
{
    return modeIs(block, 1);
}

} // namespace mdlref

VN_FILE_STATICS();
