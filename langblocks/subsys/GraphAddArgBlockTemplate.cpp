/*
 * Announces an argument block to the shared graphical-classes context on entry, with the same call
 * the remove template makes on exit.
 */
#include "langblocks/subsys/GraphAddArgBlockTemplate.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddArgBlockTemplate::~GraphAddArgBlockTemplate() = default;

void GraphAddArgBlockTemplate::doSetupAccessToBlock()
{
    if (!getGraph()->isScratch()) {
        VNGraphicalClasses::getGraphicalClassesContext().notifyArgumentBlock(getBlock(), getGraph());
    }
}

VN_FILE_STATICS();
