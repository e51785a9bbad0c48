/*
 * Answers questions about a block's compiled state from two sources: the block itself and a
 * process-wide side table keyed by block address. The first few functions read the block, its
 * parent or its compiler data. The rest go through the table, where setters create a block's entry
 * on first use and getters only look it up, falling back to a default. An entry stays until
 * forgetBlock erases it, so that call has to come before the address can be reused by another
 * block, which would otherwise inherit the old values.
 */
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

#include <map>
#include <unordered_map>

bool VNCompBlockPlatformInfo::isGrParentSubsystemSimCG(const VNBlock* block)
{
    const VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
    return parent != nullptr && parent->getRequireSimThruCG();
}

VneCompilerData* VNCompBlockPlatformInfo::getCompCompilerDataForInputShadow(const VNBlock* block) noexcept
{
    return block == nullptr ? nullptr : block->getCompilerData();
}

VneCompilerData* VNCompBlockPlatformInfo::getCompCompilerData(const VNBlock* block) noexcept
{
    if (block == nullptr) {
        return nullptr;
    }
    return block->getBlockType() == INPORTSHADOW_BLOCK ? getCompCompilerDataForInputShadow(block) : block->getCompilerData();
}

IvSrcMgr** VNCompBlockPlatformInfo::getCompIvSrcMgrSlot(const VNBlock* block) noexcept
{
    VneCompilerData* data = getCompCompilerData(block);
    // Hands out the address of the slot inside the compiler data, so a caller can replace the
    // manager as well as read it; the address is good only while that data lives.
    return data == nullptr ? nullptr : &data->ivSrcMgrSlot();
}

// ---- coverage, compiled rate kind, initial outputs ------------------------------------------------
// The engine keeps these beside a compiled block; here they are tables keyed by block, emptied for a
// block when it goes.

namespace {

// The scalar defaults match what the getters return for a block with no entry, so an entry created
// by one setter doesn't change the other answers: after only setCompRateKind(b, 4), the coverage
// id still reads 0.
struct CompExtras {
    int coverageId = 0;
    bool covReady = false;
    VnCovMethod covMethod = nullptr;
    int rateKind = 0;
    std::map<int, const void*> initialOutputs;
    std::map<int, int> dworkGlobalIndices;
    std::vector<VNBlock*> walkThroughDsts;
};

std::unordered_map<const VNBlock*, CompExtras>& extras()
{
    // Built on the first call, so it is usable even from another unit's static initialisation. No
    // lock guards it.
    static std::unordered_map<const VNBlock*, CompExtras> table;
    return table;
}

const CompExtras* findExtras(const VNBlock* block) noexcept
{
    auto& table = extras();
    auto it = table.find(block);
    // The pointer survives later insertions, since unordered_map doesn't move its elements on
    // rehash; erasing the entry ends it.
    return it == table.end() ? nullptr : &it->second;
}

} // namespace

int VNCompBlockPlatformInfo::getCompCoverageId(const VNBlock* block) noexcept
{
    const CompExtras* e = findExtras(block);
    return e == nullptr ? 0 : e->coverageId;
}

void VNCompBlockPlatformInfo::setCompCoverageId(const VNBlock* block, int id)
{
    extras()[block].coverageId = id;
}

bool VNCompBlockPlatformInfo::getCompIsModelCovReady(const VNBlock* block) noexcept
{
    const CompExtras* e = findExtras(block);
    return e != nullptr && e->covReady;
}

void VNCompBlockPlatformInfo::setCompIsModelCovReady(const VNBlock* block, bool ready)
{
    extras()[block].covReady = ready;
}

VnCovMethod VNCompBlockPlatformInfo::getCompCovMethod(const VNBlock* block) noexcept
{
    const CompExtras* e = findExtras(block);
    return e == nullptr ? nullptr : e->covMethod;
}

void VNCompBlockPlatformInfo::setCompCovMethod(const VNBlock* block, VnCovMethod method)
{
    extras()[block].covMethod = method;
}

int VNCompBlockPlatformInfo::getCompRateKind(const VNBlock* block) noexcept
{
    const CompExtras* e = findExtras(block);
    return e == nullptr ? 0 : e->rateKind;
}

void VNCompBlockPlatformInfo::setCompRateKind(const VNBlock* block, int kind)
{
    extras()[block].rateKind = kind;
}

const void* VNCompBlockPlatformInfo::getCompOutputPortInitialOutputParam(const VNBlock* block, int port) noexcept
{
    const CompExtras* e = findExtras(block);
    if (e == nullptr) {
        return nullptr;
    }
    auto it = e->initialOutputs.find(port);
    // A port stored with a null parameter and a port never stored give the same answer.
    return it == e->initialOutputs.end() ? nullptr : it->second;
}

void VNCompBlockPlatformInfo::setCompOutputPortInitialOutputParam(const VNBlock* block, int port, const void* param)
{
    extras()[block].initialOutputs[port] = param;
}

int VNCompBlockPlatformInfo::getCompDWorkGlobalIndex(const VNBlock* block, int i) noexcept
{
    const CompExtras* e = findExtras(block);
    if (e == nullptr) {
        return -1;
    }
    auto it = e->dworkGlobalIndices.find(i);
    // The map is sparse: after setting i = 2 to 7, asking for 2 gives 7 and asking for 0 gives -1.
    return it == e->dworkGlobalIndices.end() ? -1 : it->second;
}

void VNCompBlockPlatformInfo::setCompDWorkGlobalIndex(const VNBlock* block, int i, int globalIndex)
{
    extras()[block].dworkGlobalIndices[i] = globalIndex;
}

const std::vector<VNBlock*>& VNCompBlockPlatformInfo::getCompWalkThroughDstList(const VNBlock* block) noexcept
{
    // Shared empty list that gives the returned reference something lasting to refer to when the
    // block has no entry.
    static const std::vector<VNBlock*> none;
    const CompExtras* found = findExtras(block);
    return found == nullptr ? none : found->walkThroughDsts;
}

void VNCompBlockPlatformInfo::addCompWalkThroughDst(const VNBlock* block, VNBlock* destination)
{
    // Appends without checking for duplicates, so adding a destination twice lists it twice.
    extras()[block].walkThroughDsts.push_back(destination);
}

void VNCompBlockPlatformInfo::clearCompWalkThroughDstList(const VNBlock* block) noexcept
{
    auto& table = extras();
    // Looked up with find because operator[] would insert an entry, and could throw out of a
    // noexcept function. The block's other values are kept.
    if (const auto it = table.find(block); it != table.end()) {
        it->second.walkThroughDsts.clear();
    }
}

void VNCompBlockPlatformInfo::forgetBlock(const VNBlock* block) noexcept
{
    // Does nothing for a block without an entry. Other blocks' destination lists that name this
    // block are not touched.
    extras().erase(block);
}
