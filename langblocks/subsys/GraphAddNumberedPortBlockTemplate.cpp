/*
 * Brings a numbered port block into its graph's port interface by one of two routes, its copy
 * information or a plain addPart. The loading test has to come first, because it returns before
 * either route can add the block.
 */
#include "langblocks/subsys/GraphAddNumberedPortBlockTemplate.hpp"

#include "langblocks/interface/CopyHandler.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddNumberedPortBlockTemplate::~GraphAddNumberedPortBlockTemplate() = default;

void GraphAddNumberedPortBlockTemplate::doSetupAccessToBlock()
{
    vnGraph* graph = getGraph();
    // With the switch off the load state is not consulted, and a block added during a load takes
    // the routes below.
    if (vn::sysarch::dataModelFeatIsOn()) {
        const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(graph->getBlockDiagram());
        if (loadSave != nullptr && loadSave->isLoading()) {
            return;
        }
    }
    if (PortInterface::CopyHandler::willUseCopyInfoForAdd(graph, getBlock())) {
        PortInterface::CopyHandler::addBlockToGraphUsingCopyInfo(graph, getBlock());
    } else {
        vn::interfaceModel::PortInterfaceModifier::addPart(graph, getBlock(), getFlagOne());
    }
}

NumberedPortBlock* GraphAddNumberedPortBlockTemplate::getNumberedPortBlock() const
{
    // Null when the block is absent or of another class.
    return dynamic_cast<NumberedPortBlock*>(getBlock());
}

VN_FILE_STATICS();
