// The For Each block's per-iteration caches as the engine reaches them, the one cache the library
// fills itself (the S-function user data), and where the hidden core's memory lies.

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

#include <algorithm>
#include <cassert>
#include <string>

namespace {

VNImplicitIteratorBlock& iter(VNBlock* block)
{
    assert(dynamic_cast<VNImplicitIteratorBlock*>(block) != nullptr);
    return *static_cast<VNImplicitIteratorBlock*>(block);
}

[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

// The subsystem whose graph holds the block (null outside one).
const SubsystemBlock* graphOwner(const VNBlock* block)
{
    const vnGraph* graph = block->getGraph();
    return graph == nullptr ? nullptr : dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
}

const bdCompInfo* ownerRecord(const VNBlock* block)
{
    const SubsystemBlock* owner = graphOwner(block);
    return owner == nullptr ? nullptr : owner->GetSubsystemCompInfo();
}

// The compiled model of the diagram that holds the block (null before compilation).
const VNCompBD* compiledModelOf(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

// base + offset, with no arithmetic on a missing base.
char* offsetFrom(char* base, long offset)
{
    return base == nullptr ? nullptr : base + offset;
}

} // namespace

// ---- cache access -----------------------------------------------------------------------------------------

#define VN_FOREACH_CACHE_ACCESS(Name, member, setter)                                                              \
    std::size_t VNImplicitIteratorUtil::Get##Name##Size(VNBlock* block)                                            \
    {                                                                                                              \
        return iter(block).member.slots.size();                                                                    \
    }                                                                                                              \
    std::size_t VNImplicitIteratorUtil::Get##Name##UnitSize(VNBlock* block)                                        \
    {                                                                                                              \
        return iter(block).member.unitSize;                                                                        \
    }                                                                                                              \
    VNImplicitIteratorUtil::CacheSlots& VNImplicitIteratorUtil::Get##Name(VNBlock* block)                          \
    {                                                                                                              \
        return iter(block).member.slots;                                                                           \
    }

VN_FOREACH_CACHE_ACCESS(ExecDataCache, mExecDataCache, setExecDataCacheUnitSize)
VN_FOREACH_CACHE_ACCESS(SFcnParamsCache, mSFcnParamsCache, setSFcnParamsCacheUnitSize)
VN_FOREACH_CACHE_ACCESS(UserDataCache, mUserDataCache, setUserDataCacheUnitSize)
VN_FOREACH_CACHE_ACCESS(EDPDataAttribsCloneCache, mEDPDataAttribsCloneCache, setEDPDataAttribsCloneCacheUnitSize)
VN_FOREACH_CACHE_ACCESS(RTPDataAttribsCloneCache, mRTPDataAttribsCloneCache, setRTPDataAttribsCloneCacheUnitSize)

#undef VN_FOREACH_CACHE_ACCESS

void VNImplicitIteratorUtil::SetExecDataCacheUnitSize(VNBlock* block, std::size_t unit)
{
    iter(block).setExecDataCacheUnitSize(unit);
}

void VNImplicitIteratorUtil::SetSFcnParamsCacheUnitSize(VNBlock* block, std::size_t unit)
{
    iter(block).setSFcnParamsCacheUnitSize(unit);
}

void VNImplicitIteratorUtil::SetEDPDataAttribsCloneCacheUnitSize(VNBlock* block, std::size_t unit)
{
    iter(block).setEDPDataAttribsCloneCacheUnitSize(unit);
}

void VNImplicitIteratorUtil::SetRTPDataAttribsCloneCacheUnitSize(VNBlock* block, std::size_t unit)
{
    iter(block).setRTPDataAttribsCloneCacheUnitSize(unit);
}

void VNImplicitIteratorUtil::SetUserDataCacheUnitSize(VNBlock* block, std::size_t unit)
{
    VNImplicitIteratorBlock& it = iter(block);
    // StateHandling is read once, through the block's descriptor list: the one value decides both
    // the cache's size and whether every iteration's run is filled (the engine sizes the caches
    // every time it compiles, and a read costs more than the fill of a small cache).
    const bool separateStates = GetMaintainStatePerIterVal(block);
    it.startUserDataCache(unit, separateStates);
    const bool perIteration =
        VNImplicitIterSSUtil::FeatureOn() && block->getBlockType() == FOREACH_BLOCK && separateStates;
    if (perIteration && it.mNumIters <= 0) {
        return;
    }
    backupSFcnUserData(block, 0);
    // The user data is the same for every iteration at this moment: the other iterations' runs are
    // copies of the first, made in doubling blocks.
    CacheSlots& slots = it.mUserDataCache.slots;
    const std::size_t total = perIteration ? unit * static_cast<std::size_t>(it.mNumIters) : 0;
    for (std::size_t filled = unit; filled > 0 && filled < total;) {
        const std::size_t n = std::min(filled, total - filled);
        std::copy_n(slots.begin(), n, slots.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += n;
    }
}

// ---- user data ----------------------------------------------------------------------------------------------

namespace {

// Stops timer 4 however the copy ends.
class RelinkTimer {
public:
    explicit RelinkTimer(const VNImplicitIteratorBlock& block)
        : mBlock(VNImplicitIterSSUtil::ForEachSSProfilingFeatureOn() ? &block : nullptr)
    {
        if (mBlock != nullptr) {
            mBlock->startProfileTimer(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK);
        }
    }
    RelinkTimer(const RelinkTimer&) = delete;
    RelinkTimer& operator=(const RelinkTimer&) = delete;
    ~RelinkTimer()
    {
        if (mBlock != nullptr) {
            mBlock->stopProfileTimer(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK);
        }
    }

private:
    const VNImplicitIteratorBlock* mBlock;
};

} // namespace

void backupSFcnUserData(VNBlock* block, int k)
{
    VNImplicitIteratorBlock& it = iter(block);
    const RelinkTimer timer(it);
    auto& sfcnBlocks = VNImplicitIteratorUtil::GetSFcnBlks(block);
    auto& modelBlocks = VNImplicitIteratorUtil::GetAccelModelRefBlks(block);
    auto& nested = VNImplicitIteratorUtil::GetImplicitIterSSBlks(block);
    VNImplicitIteratorUtil::CacheSlots& slots = VNImplicitIteratorUtil::GetUserDataCache(block);

    // The run of iteration k: slots k * unit up to the next iteration's or the cache's end. A value
    // that would go beyond it stops the copy (the engine's unit size does not match the lists).
    const std::size_t unit = VNImplicitIteratorUtil::GetUserDataCacheUnitSize(block);
    const std::size_t size = slots.size();
    const bool inside = k >= 0 && (unit == 0 || static_cast<std::size_t>(k) <= size / unit);
    std::size_t position = inside ? static_cast<std::size_t>(k) * unit : 0;
    const std::size_t end = inside ? std::min(position + unit, size) : 0;
    const auto overflow = [&](std::size_t more) {
        internalError("backupSFcnUserData: the user data of iteration " + std::to_string(k) + " needs slot " +
                      std::to_string(position + more) + " beyond its unit of " + std::to_string(unit) +
                      " slots in a cache of " + std::to_string(size));
    };

    // A block without S-function data takes no slot, so a list that fits the room fits whatever
    // the blocks hold: only a longer one is checked slot by slot.
    if (sfcnBlocks.size() <= end - position) {
        void** slot = slots.data() + position;
        for (const VNBlock* sfcn : sfcnBlocks) {
            if (const SimStruct_tag* simStruct = GetSFcnSimStruct(sfcn); simStruct != nullptr) {
                *slot++ = simStruct->userData;
            }
        }
        position = static_cast<std::size_t>(slot - slots.data());
    } else {
        for (const VNBlock* sfcn : sfcnBlocks) {
            if (const SimStruct_tag* simStruct = GetSFcnSimStruct(sfcn); simStruct != nullptr) {
                if (position >= end) {
                    overflow(0);
                }
                slots[position++] = simStruct->userData;
            }
        }
    }
    for (const VNBlock* modelBlock : modelBlocks) {
        if (position >= end) {
            overflow(0);
        }
        slots[position++] = mdlref::GetModelRefHiddenSFcnUserData(modelBlock);
    }
    for (const VNBlock* subsystem : nested) {
        const VNImplicitIteratorUtil::CacheSlots& inner = VNImplicitIterSSUtil::getUserDataCache(subsystem);
        if (inner.size() > end - position) {
            overflow(inner.size() - 1);
        }
        std::copy(inner.begin(), inner.end(), slots.begin() + static_cast<std::ptrdiff_t>(position));
        position += inner.size();
    }
}

void VNImplicitIteratorUtil::StartSFcnUserDataRelinkTimer(VNBlock* block)
{
    iter(block).startProfileTimer(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK);
}

void VNImplicitIteratorUtil::StopSFcnUserDataRelinkTimer(VNBlock* block)
{
    iter(block).stopProfileTimer(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK);
}

void VNImplicitIteratorUtil::PrintProfilingResult(VNBlock* block)
{
    iter(block).printProfileResult();
}

// ---- hidden-core memory -----------------------------------------------------------------------------------

long VNImplicitIteratorUtil::GetCStateSizeForHiddenCoreSS(VNBlock* block)
{
    const bdCompInfo* record = ownerRecord(block);
    return record == nullptr ? 0 : record->getCStateSize();
}

char* VNImplicitIteratorUtil::GetDWorkPtrForHiddenCoreSS(VNBlock* block)
{
    const bdCompInfo* record = ownerRecord(block);
    char* base = VnGrClasses::GetVNContext().getDWorkBaseAddress(compiledModelOf(block));
    return offsetFrom(base, record == nullptr ? 0 : record->getDWorkOffset());
}

char* VNImplicitIteratorUtil::GetDWorkCacheForHiddenCoreSS(VNBlock* block)
{
    return offsetFrom(GetDWorkPtrForHiddenCoreSS(block), GetDWorkSizeForHiddenCoreSS(block));
}

char* VNImplicitIteratorUtil::GetIOPtrForHiddenCoreSS(VNBlock* block)
{
    const bdCompInfo* record = ownerRecord(block);
    char* base = VnGrClasses::GetVNContext().getBlockIOBaseAddress(compiledModelOf(block));
    return offsetFrom(base, record == nullptr ? 0 : record->getBlockIOOffset());
}

char* VNImplicitIteratorUtil::GetIOCacheForHiddenCoreSS(VNBlock* block)
{
    return offsetFrom(GetIOPtrForHiddenCoreSS(block), GetIOSizeForHiddenCoreSS(block));
}

VN_FILE_STATICS();
