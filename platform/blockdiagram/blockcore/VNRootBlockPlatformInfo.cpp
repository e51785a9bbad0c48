/*
 * Answers questions about a block from three sources: the graph that holds it, its link record and
 * its platform flag word. Tag, requirement text and link data have no room in the block, so they
 * sit in process-wide tables keyed by the block's address, and a block without an entry reads as
 * empty. The keys are only compared, never dereferenced. A block that goes away has to pass
 * through forgetBlock, or its entries outlive it.
 */
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"

#include <unordered_map>

VNRootBD* VNRootBlockPlatformInfo::getGrBlockDiagram(const VNBlock* block) noexcept
{
    const vnGraph* g = block == nullptr ? nullptr : block->getGraph();
    return g == nullptr ? nullptr : g->getBlockDiagram();
}

VNBlock* VNRootBlockPlatformInfo::getParentOfOwnerGraph(const VNBlock* block) noexcept
{
    const vnGraph* g = block == nullptr ? nullptr : block->getGraph();
    return g == nullptr ? nullptr : g->GraphGetOwner();
}

int VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(const VNBlock* block, int port) noexcept
{
    // The original port counts from zero, so both returns add one: a synthesized block with
    // original port 2 answers 3, whatever port was passed. Without an original block, or with a
    // negative original port, the block's own port is used, so port 0 answers 1.
    if (block != nullptr && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) && block->getGrOriginalBlock() != nullptr &&
        block->getGrOriginalPort() >= 0) {
        return block->getGrOriginalPort() + 1;
    }
    return port + 1;
}

VNBlock* VNRootBlockPlatformInfo::getGrTrueOrigBlockFromSynthBlockInfo(const VNBlock* block) noexcept
{
    return block == nullptr || !block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) ? nullptr : block->getGrOriginalBlock();
}

bool VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(const VNBlock* block) noexcept
{
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && info->maskOnLink;
}

void VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(VNBlock* block, VNBlock* subsystem)
{
    LinkInfo* info = getBlockLinkInfo(block, true);
    if (info == nullptr) {
        return;
    }
    // A null subsystem still marks the block as an implicit link, but with an empty path and a
    // null owner. The path is a copy taken now and does not follow a later rename, whereas the
    // owner is kept as a plain pointer.
    info->linkData.first = subsystem == nullptr ? std::u16string() : subsystem->getFullPath(false);
    info->implicitLink = true;
    info->implicitLinkOwner = subsystem;
}

// The tags the blocks carry (the engine keeps "Tag" with the block's graphical data).
namespace {
std::unordered_map<const VNBlock*, std::u16string>& tags()
{
    static std::unordered_map<const VNBlock*, std::u16string> table;
    return table;
}
// The requirement information the blocks carry (kept with the block's graphical data as well).
std::unordered_map<const VNBlock*, std::u16string>& requirementInfos()
{
    static std::unordered_map<const VNBlock*, std::u16string> table;
    return table;
}
} // namespace

std::u16string VNRootBlockPlatformInfo::getTag(const VNBlock* block)
{
    auto it = tags().find(block);
    return it == tags().end() ? std::u16string() : it->second;
}

void VNRootBlockPlatformInfo::setTag(const VNBlock* block, const std::u16string& tag)
{
    // Storing an empty text removes the entry, which getTag cannot tell from a block that never
    // had one, so the table holds only blocks with a tag.
    if (tag.empty()) {
        tags().erase(block);
    } else {
        tags()[block] = tag;
    }
}

namespace {
// The link data the blocks carry (the engine keeps it with the block's graphical data).
std::unordered_map<const VNBlock*, std::vector<VNRootBlockPlatformInfo::LinkData>>& linkDataTable()
{
    static std::unordered_map<const VNBlock*, std::vector<VNRootBlockPlatformInfo::LinkData>> table;
    return table;
}
} // namespace

const VNRootBlockPlatformInfo::LinkData* VNRootBlockPlatformInfo::getGrLinkData(const VNBlock* block) noexcept
{
    auto it = linkDataTable().find(block);
    // The pointer leads into the stored vector, so it holds only until setGrLinkData or
    // forgetBlock is called for this block; changes to other blocks' entries do not move it.
    return it == linkDataTable().end() || it->second.empty() ? nullptr : it->second.data();
}

int VNRootBlockPlatformInfo::getGrNumLinkData(const VNBlock* block) noexcept
{
    auto it = linkDataTable().find(block);
    return it == linkDataTable().end() ? 0 : static_cast<int>(it->second.size());
}

void VNRootBlockPlatformInfo::setGrLinkData(const VNBlock* block, std::vector<LinkData> entries)
{
    if (entries.empty()) {
        linkDataTable().erase(block);
    } else {
        linkDataTable()[block] = std::move(entries);
    }
}

void VNRootBlockPlatformInfo::forgetBlock(const VNBlock* block) noexcept
{
    // Each table keyed by block address needs its line here; otherwise a new block allocated at
    // the same address would take over the old one's data.
    tags().erase(block);
    linkDataTable().erase(block);
    requirementInfos().erase(block);
}
void VNRootBlockPlatformInfo::setGrHiliteAncestors(VNBlock* block, int value, bool) noexcept
{
    // The walk starts at the parent, so the block itself keeps its highlight value.
    for (VNBlock* b = getParentOfOwnerGraph(block); b != nullptr; b = getParentOfOwnerGraph(b)) {
        b->setGrHilite(value);
    }
}

bool VNRootBlockPlatformInfo::IsBlockDisplayingSampleTimeColors(const VNBlock* block) noexcept
{
    const VNRootBD* diagram = getGrBlockDiagram(block);
    return diagram != nullptr && diagram->getShowSampleTimeColors();
}

// --- push to library

std::u16string VNRootBlockPlatformInfo::getRequirementInfo(const VNBlock* block)
{
    auto it = requirementInfos().find(block);
    return it == requirementInfos().end() ? std::u16string() : it->second;
}

void VNRootBlockPlatformInfo::setRequirementInfo(const VNBlock* block, const std::u16string& info)
{
    if (info.empty()) {
        requirementInfos().erase(block);
    } else {
        requirementInfos()[block] = info;
    }
}

bool VNRootBlockPlatformInfo::getGrDisplayName(const VNBlock* block) noexcept
{
    return block != nullptr && (block->getPlatformFlagWord() & NAME_DISPLAY_BIT) != 0;
}

void VNRootBlockPlatformInfo::setGrDisplayName(VNBlock* block, bool show) noexcept
{
    if (block != nullptr) {
        const std::uint32_t word = block->getPlatformFlagWord();
        // Only the name bit changes: 0x5 becomes 0x7 when shown, and 0x7 becomes 0x5 when hidden.
        block->setPlatformFlagWord(show ? (word | NAME_DISPLAY_BIT) : (word & ~NAME_DISPLAY_BIT));
    }
}
