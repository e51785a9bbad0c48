/*
 * Looks up a subsystem's call-graph node through the root diagram's compiled information, checking
 * the record's block before handing out the node kept there.
 */
#include "langblocks/fcncall/gcg_SubsystemNode.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

gcg_Node* gcg_SubsystemNode(const VNRootBD* root, const VNBlock* subsystem)
{
    if (root == nullptr || subsystem == nullptr || root->getCompBD() == nullptr) {
        return nullptr;
    }
    const bdCompInfo* info = root->getCompBD()->getCompInfoOfGraph(subsystem->getOwnedGraph());
    // The record found for the graph may name another block, whose node would be the wrong answer
    // here.
    if (info == nullptr || info->getBlock() != subsystem) {
        return nullptr;
    }
    return static_cast<gcg_Node*>(info->getCallGraphNode());
}

VN_FILE_STATICS();
