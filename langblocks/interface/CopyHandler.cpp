/*
 * Answers questions about the running copy from the top entry of one process-wide stack, and lets
 * a pasted block enter a graph through the copy information it carries. The queries only read the
 * stack, so nothing here starts or ends a copy.
 */
#include "langblocks/interface/CopyHandler.hpp"

#include "langblocks/interface/CopyHandlerImpl.hpp"
#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include <memory>

namespace PortInterface {

CopyHandler::CopyHandler() : mImpl(new Impl) {}

CopyHandler::~CopyHandler()
{
    delete mImpl;
}

CopyHandler& CopyHandler::getInstance()
{
    static CopyHandler handler;
    return handler;
}

bool CopyHandler::isCopyActiveForGraph(double handle)
{
    const std::vector<Impl::CopyInfo>& stack = getInstance().impl().stack;
    // Only the top entry is compared: a graph whose copy lies beneath a nested one gets false.
    return !stack.empty() && stack.back().graphHandle == handle;
}

UniquificationOption CopyHandler::getUniquificationOption()
{
    const std::vector<Impl::CopyInfo>& stack = getInstance().impl().stack;
    return stack.empty() ? UniquificationOption::KeepNames : stack.back().option;
}

bool CopyHandler::isCopyActiveForAnyGraph()
{
    return !getInstance().impl().stack.empty();
}

bool CopyHandler::willUseCopyInfoForAdd(vnGraph* graph, VNBlock* block)
{
    return vn::sysarch::compositePortsFeatIsOn() && graph != nullptr && graph->getRootGraph() != nullptr &&
           block != nullptr && block->getCopyInfo() != nullptr;
}

void CopyHandler::addBlockToGraphUsingCopyInfo(vnGraph* graph, VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    const std::shared_ptr<BlockCopyInfo> info = block->getCopyInfo();
    // The local shared pointer keeps the information alive for the add below, now that the block
    // has let go of it.
    block->setCopyInfo(nullptr);
    // With no copy information, or one of another type, the cast gives null and the block is not
    // added.
    if (const auto* portInfo = dynamic_cast<const vn::interfaceModel::PortBlockCopyInfo*>(info.get())) {
        portInfo->addBlockToGraph(graph, block);
    }
}

} // namespace PortInterface

VN_FILE_STATICS();
