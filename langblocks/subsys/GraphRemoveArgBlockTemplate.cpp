/*
 * Sends the graphical classes the same notice on removal as the add template sends on entry, and
 * like it stays silent for a scratch graph.
 */
#include "langblocks/subsys/GraphRemoveArgBlockTemplate.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphRemoveArgBlockTemplate::~GraphRemoveArgBlockTemplate() = default;

void GraphRemoveArgBlockTemplate::doCleanupAccessToBlock()
{
    if (!getGraph()->isScratch()) {
        VNGraphicalClasses::getGraphicalClassesContext().notifyArgumentBlock(getBlock(), getGraph());
    }
}

VN_FILE_STATICS();
