#include "langblocks/interface/CopyHandler.hpp"

#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include <memory>

namespace PortInterface {

namespace {

std::vector<CopyHandler::Entry>& stack()
{
    static std::vector<CopyHandler::Entry> entries;
    return entries;
}

} // namespace

bool CopyHandler::willUseCopyInfoForAdd(const vnGraph* graph, const VNBlock* block)
{
    if (!vn::sysarch::compositePortsFeatIsOn() || graph == nullptr || block == nullptr) {
        return false;
    }
    const VNRootBD* diagram = graph->getBlockDiagram();
    return diagram != nullptr && diagram->getRootGraph() != nullptr && block->getCopyInfo() != nullptr;
}

void CopyHandler::addBlockToGraphUsingCopyInfo(vnGraph* graph, VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    const std::shared_ptr<BlockCopyInfo> info = block->getCopyInfo();
    block->setCopyInfo(nullptr);
    if (const auto* portInfo = dynamic_cast<const vn::interfaceModel::PortBlockCopyInfo*>(info.get())) {
        portInfo->addToGraph(graph, block);
    }
}

void CopyHandler::pushEntry(const Entry& entry)
{
    stack().push_back(entry);
}

void CopyHandler::popEntry() noexcept
{
    if (!stack().empty()) {
        stack().pop_back();
    }
}

const CopyHandler::Entry* CopyHandler::currentEntry() noexcept
{
    return stack().empty() ? nullptr : &stack().back();
}

const std::vector<CopyHandler::Entry>& CopyHandler::entries() noexcept
{
    return stack();
}

} // namespace PortInterface

VN_FILE_STATICS();
