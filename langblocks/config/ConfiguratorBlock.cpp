/*
 * Gives the configurator blocks their shared behavior: they are virtual for every query, set the
 * same pre-compile properties, and are checked for duplicates before a real graph takes them.
 */
#include "langblocks/config/ConfiguratorBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

ConfiguratorBlock::ConfiguratorBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

// Copies just the VNBlock part, so the manager pointer starts out null; other must not be null.
ConfiguratorBlock::ConfiguratorBlock(const ConfiguratorBlock* other) : VNBlock(*other) {}

ConfiguratorBlock::~ConfiguratorBlock() = default;

bool ConfiguratorBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void ConfiguratorBlock::InitOrCheckPreCompileData()
{
    setPreCompPreserveConstantSampleTime(true);
    setPreCompFixedInMinorStep(true);
    setPreCompNDSignalCompliant(true);
}

void ConfiguratorBlock::checkCanAddToGraph(bool, const vnGraph* graph)
{
    if (graph != nullptr && !graph->isScratch()) {
        ConfiguratorBlockMgr::GrCheckDuplicateConfiguratorBlocks(graph, this);
    }
}

bool ConfiguratorBlock::getIsInConfiguratorEnvironment() const
{
    return true;
}

VN_FILE_STATICS();
