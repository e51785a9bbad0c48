#include "langblocks/common/MemoryLayoutBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

#include <set>

MemoryLayoutBlock::MemoryLayoutBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context)
{
    // The type records are the process's, shared by every block of the type and never const
    // objects: the marker is a fact of the type.
    if (const VNBlockTypeRecord* record = getTypeRecord()) {
        const_cast<VNBlockTypeRecord*>(record)->flagWord |= MEMORY_LAYOUT_MARKER;
    }
}

MemoryLayoutBlock::MemoryLayoutBlock(const MemoryLayoutBlock& other) : VNBlock(other), mFlag(other.mFlag) {}

MemoryLayoutBlock::~MemoryLayoutBlock() = default;

void MemoryLayoutBlock::DoPostPropagationTasks()
{
    VNBlock::DoPostPropagationTasks();
    mWord = 0;
}

bool MemoryLayoutBlock::isMemoryLayoutBlock(const VNBlock* block) noexcept
{
    const VNBlockTypeRecord* record = block == nullptr ? nullptr : block->getTypeRecord();
    return record != nullptr && (record->flagWord & MEMORY_LAYOUT_MARKER) != 0;
}

namespace {

void collectLeafSources(const MemoryLayoutBlock* block, std::vector<std::pair<const VNBlock*, int>>& out,
                        std::set<const VNBlock*>& entered)
{
    entered.insert(block);
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        const VneActSrcs* sources = vneGetActSrcs(block, i);
        if (sources == nullptr) {
            continue;
        }
        for (const VneActSrc& src : *sources) {
            const VNBlock* s = src.getBlock();
            const auto* layout = MemoryLayoutBlock::isMemoryLayoutBlock(s) ? dynamic_cast<const MemoryLayoutBlock*>(s)
                                                                           : nullptr;
            if (layout != nullptr && layout->descendIntoForLeafSources()) {
                if (entered.count(layout) == 0) {
                    collectLeafSources(layout, out, entered);
                }
                continue;
            }
            out.emplace_back(s, src.getPort());
        }
    }
    // Only the blocks on the way down count as met: a block reached again along another branch is
    // searched again, as a source listed twice is.
    entered.erase(block);
}

} // namespace

void MemoryLayoutBlock::getLeafInputSrcPorts(std::vector<std::pair<const VNBlock*, int>>& out) const
{
    std::set<const VNBlock*> entered;
    collectLeafSources(this, out, entered);
}

VN_FILE_STATICS();
