#include "langblocks/virtual_blks/ReferenceBlock.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"

namespace {

// A linked block whose recorded library time no longer matches its library block's.
bool linkIsStale(const VNBlock* block)
{
    const VNBlock* library = getGrLibraryBlock(block);
    return getGrIsBlockLinked(block) && library != nullptr &&
           getGrLinkedBlockMTime(block) != getGrLibraryBlockMTime(library);
}

} // namespace

bool ReferenceBlock::UpdateReference(VNBlock*&, bool, bool)
{
    return false;
}

bool ReferenceBlock::IsStaleLink(const VNBlock* block)
{
    if (block == nullptr || block->getBlockType() == REFERENCE_BLOCK) {
        return false;
    }
    if (linkIsStale(block)) {
        return true;
    }
    if (!SubsystemBlock::IsConfigurableSubsystemInstance(block)) {
        return false;
    }
    // The instance's choice: the block of its graph that its block choice names.
    const vnGraph* graph = block->getOwnedGraph();
    const VNBlock* choice =
        graph == nullptr ? nullptr : graph->findBlock(block->getGrParamUValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, false));
    return choice != nullptr && linkIsStale(choice);
}

VN_FILE_STATICS();
