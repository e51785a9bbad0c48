/*
 * Resolves a model block's output index to a bus object name by scanning the root graph of the
 * referenced model for the Outport with the matching port number. The first match decides, and
 * nothing is cached between calls.
 */
#include "langblocks/mdlref/ModelRefBusObjects.hpp"

#include "langblocks/mdlref/ModelRefQueries.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

namespace mdlref {

vnsvString ModelRefGetOutportBusObjectName(const VNBlock* modelBlock, int outputPortIndex)
{
    if (modelBlock == nullptr || modelBlock->getBlockType() != MODELREFERENCE_BLOCK || outputPortIndex < 0) {
        return {};
    }
    const VNRootBD* model = GetModelRefBlockDiagram(modelBlock);
    if (model == nullptr) {
        return {};
    }
    for (const VNBlock* block : vngg::graphicalBlocksOf(model->getRootGraph(), 1)) {
        const auto* outport = dynamic_cast<const NumberedPortBlock*>(block);
        // Port numbers start at 1 and the index at 0, so index 0 looks for port 1. The cast gives
        // null for blocks of other classes, hence the null test before the port number is read.
        if (outport != nullptr && block->getBlockType() == OUTPORT_BLOCK &&
            outport->getPortNumber() == outputPortIndex + 1) {
            return vnsvString(ConvertStdStringToUString(OutportGetBusObjectName(block), false));
        }
    }
    return {};
}

} // namespace mdlref

VN_FILE_STATICS();
