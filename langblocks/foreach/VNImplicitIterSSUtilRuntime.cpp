// The For Each subsystem's run-time bookkeeping as the engine and the decorator reach it through the
// subsystem: tuning records, the per-iteration evaluation loop and its detached workspace, the
// caches and block lists, loop-bound reuse and parallel execution. Every operation forwards to the
// subsystem's For Each block.

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"

#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include <cassert>
#include <utility>

namespace {

// The subsystem's For Each block; the callers guarantee there is one.
VNImplicitIteratorBlock& forEachOf(const VNBlock* subsystem)
{
    // A null subsystem, a subsystem without a graph and an empty iterator slot all come out as a
    // null block here, so the single check below covers the three cases.
    const vnGraph* graph = subsystem == nullptr ? nullptr : get_subsystem_graph_graphical_time(subsystem);
    VNBlock* block = graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    // dynamic_cast also gives null when the slot holds a block of another class, such as a
    // different kind of iterator. The check exists in debug builds only; the static_cast after it
    // verifies nothing, so the precondition has to hold before any operation here is called.
    assert(dynamic_cast<VNImplicitIteratorBlock*>(block) != nullptr);
    return *static_cast<VNImplicitIteratorBlock*>(block);
}

// VNImplicitIteratorUtil takes the block as a plain VNBlock, so the operations that go through
// that class use this form. Both helpers accept a const subsystem yet hand out a modifiable block:
// constness of the subsystem does not extend to the iteration state kept in its For Each block.
VNBlock* forEachBlockOf(const VNBlock* subsystem)
{
    return &forEachOf(subsystem);
}

// The engine data of the subsystem's root diagram while the workspace may be detached: the
// subsystem has a mask and mask-parameter partitioning is on (null otherwise, or without data).
VNRootBD::EngineData* detachableWorkspaceOwner(const VNBlock* subsystem)
{
    // Detaching and putting back both ask this question, so the answer has to be the same at both
    // moments.
    if (VNImplicitIterSSUtil::GetGrInnerMostMask(subsystem) == nullptr || !VNImplicitIterSSUtil::IdxPrmFeatureOn()) {
        return nullptr;
    }
    // A subsystem that is in no root diagram, or whose diagram has no engine data, has no
    // workspace slot to work on and is treated like one that may not be detached.
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(subsystem);
    return diagram == nullptr ? nullptr : diagram->getEngineData();
}

} // namespace

// ---- run-time tuning records ------------------------------------------------------------------------------

void VNImplicitIterSSUtil::CacheBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block, int index)
{
    // Uses the same setter as SetBlockEDPFlagsForRuntimeTuning, with the value fixed to false:
    // caching enters a parameter as not tuned, and a later Set call with true marks it.
    forEachOf(subsystem).setBlockEDPFlagForRuntimeTuning(block, index, false);
}

bool VNImplicitIterSSUtil::CheckBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block, int index)
{
    return forEachOf(subsystem).checkBlockEDPFlagsForRuntimeTuning(block, index);
}

void VNImplicitIterSSUtil::SetBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block, int index,
                                                            bool value)
{
    forEachOf(subsystem).setBlockEDPFlagForRuntimeTuning(block, index, value);
}

int VNImplicitIterSSUtil::CheckAllBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block)
{
    return forEachOf(subsystem).checkAllBlockEDPFlagsForRuntimeTuning(block);
}

void VNImplicitIterSSUtil::ClearAllBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block)
{
    forEachOf(subsystem).clearAllBlockEDPFlagsForRuntimeTuning(block);
}

// The error record is a block with a parameter index. Its getter returns the pair by value, so a
// caller that changes the result leaves the record in the For Each block as it is.
void VNImplicitIterSSUtil::SetBlockEDPFlagsForRuntimeTuningError(const VNBlock* subsystem, VNBlock* block, int index)
{
    forEachOf(subsystem).setBlockEDPFlagsForRuntimeTuningError(block, index);
}

std::pair<VNBlock*, int> VNImplicitIterSSUtil::GetBlockEDPFlagsForRuntimeTuningError(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getBlockEDPFlagsForRuntimeTuningError();
}

// The mask-parameter records follow the same scheme as the block-parameter ones above, but are
// keyed by parameter name where those use an index. The two sets have separate setters, checks and
// error records, so clearing one does not go through the other.
void VNImplicitIterSSUtil::CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block,
                                                                          const std::string& name)
{
    forEachOf(subsystem).setMaskSSBlkPrmPartitionFlagForRuntimeTuning(block, name, false);
}

bool VNImplicitIterSSUtil::CheckMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block,
                                                                          const std::string& name)
{
    return forEachOf(subsystem).checkMaskSSBlkPrmPartitionFlagsForRuntimeTuning(block, name);
}

void VNImplicitIterSSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block,
                                                                        const std::string& name, bool value)
{
    forEachOf(subsystem).setMaskSSBlkPrmPartitionFlagForRuntimeTuning(block, name, value);
}

std::string VNImplicitIterSSUtil::CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem,
                                                                                    VNBlock* block)
{
    return forEachOf(subsystem).checkAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(block);
}

void VNImplicitIterSSUtil::ClearAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block)
{
    forEachOf(subsystem).clearAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(block);
}

// The list comes back by value, unlike the block lists further down. It is a snapshot: the caller
// may change the tuning records while walking it without disturbing the walk.
std::vector<VNBlock*> VNImplicitIterSSUtil::GetMaskSSBlkPrmPartitionBlockList(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getMaskSSBlkPrmPartitionBlockList();
}

void VNImplicitIterSSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(const VNBlock* subsystem,
                                                                             VNBlock* block, std::string name)
{
    // The name arrives by value and is moved on, which saves a second copy of the string. It must
    // not be read after this call.
    forEachOf(subsystem).setMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(block, std::move(name));
}

std::pair<VNBlock*, std::string>
VNImplicitIterSSUtil::GetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getMaskSSBlkPrmPartitionFlagsForRuntimeTuningError();
}

// ---- per-iteration evaluation loop and workspace -------------------------------------------------------------

bool VNImplicitIterSSUtil::GetIsInEvalParamsLoop(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getIsInEvalParamsLoop();
}

// The flag and the target list belong to one compilation: InitImplicitIteratorData switches the
// flag off and empties the list, so a loop has to set both again after such a reset.
void VNImplicitIterSSUtil::SetIsInEvalParamsLoop(const VNBlock* subsystem, bool on)
{
    forEachOf(subsystem).setIsInEvalParamsLoop(on);
}

// Returns the block's own list and not a copy. Changes made through the reference are seen by the
// next reader, and the pointers in it are gone once InitImplicitIteratorData has cleared the list.
std::vector<VNBlock*>& VNImplicitIterSSUtil::GetEvalParamsLoopTarget(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getEvalParamsLoopTargets();
}

void VNImplicitIterSSUtil::SetEvalParamsLoopTarget(const VNBlock* subsystem, const std::vector<VNBlock*>& targets)
{
    std::vector<VNBlock*>& own = forEachOf(subsystem).getEvalParamsLoopTargets();
    // A caller may pass back the very reference that GetEvalParamsLoopTarget returned; there is
    // nothing to copy then.
    if (&own != &targets) {
        own = targets;
    }
}

// Detaches the workspace in spite of the name: the current one is taken out of the engine data and
// returned, for the caller to hand to RestoreSubsysWorkspace. Null means either that detaching
// does not apply or that no workspace was current. A second call before the restore returns null
// as well, so the first result is the one to keep.
VnWorkspace* VNImplicitIterSSUtil::SetSubsysWorkspace(const VNBlock* subsystem)
{
    VNRootBD::EngineData* data = detachableWorkspaceOwner(subsystem);
    if (data == nullptr) {
        return nullptr;
    }
    // The slot is emptied in the same step that reads it, so the workspace is never both returned
    // and still current.
    return std::exchange(data->currentSubsysWorkspace, nullptr);
}

void VNImplicitIterSSUtil::RestoreSubsysWorkspace(const VNBlock* subsystem, VnWorkspace* workspace)
{
    // The conditions are evaluated again instead of being remembered from the detaching call. If
    // the mask or the partitioning setting changed in between, the workspace is not put back. A
    // null workspace is written like any other value and leaves the slot empty.
    if (VNRootBD::EngineData* data = detachableWorkspaceOwner(subsystem); data != nullptr) {
        data->currentSubsysWorkspace = workspace;
    }
}

// ---- per-iteration caches and block lists ------------------------------------------------------------------

std::size_t VNImplicitIterSSUtil::getEDPDataAttribsCloneCacheSize(const VNBlock* subsystem)
{
    // With mask-parameter partitioning off the size is 0 and the For Each block is not looked up
    // at all, so in that case the call is valid even for a subsystem that has none.
    return IdxPrmFeatureOn() ? VNImplicitIteratorUtil::GetEDPDataAttribsCloneCacheSize(forEachBlockOf(subsystem)) : 0;
}

void VNImplicitIterSSUtil::setEDPDataAttribsCloneCacheUnitSize(const VNBlock* subsystem, std::size_t unit)
{
    // With partitioning off the unit size is dropped silently, in step with the size query above,
    // which then answers 0.
    if (IdxPrmFeatureOn()) {
        VNImplicitIteratorUtil::SetEDPDataAttribsCloneCacheUnitSize(forEachBlockOf(subsystem), unit);
    }
}

std::size_t VNImplicitIterSSUtil::getRTPDataAttribsCloneCacheSize(const VNBlock* subsystem)
{
    return IdxPrmFeatureOn() ? VNImplicitIteratorUtil::GetRTPDataAttribsCloneCacheSize(forEachBlockOf(subsystem)) : 0;
}

void VNImplicitIterSSUtil::setRTPDataAttribsCloneCacheUnitSize(const VNBlock* subsystem, std::size_t unit)
{
    if (IdxPrmFeatureOn()) {
        VNImplicitIteratorUtil::SetRTPDataAttribsCloneCacheUnitSize(forEachBlockOf(subsystem), unit);
    }
}

// The clone caches themselves are reached without the partitioning check that guards their sizes.
// This call therefore needs a For Each block in every case, and a caller that loops over the cache
// should take its bound from the size query.
std::vector<void*>& VNImplicitIterSSUtil::getEDPDataAttribsCloneCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetEDPDataAttribsCloneCache(forEachBlockOf(subsystem));
}

std::vector<void*>& VNImplicitIterSSUtil::getRTPDataAttribsCloneCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetRTPDataAttribsCloneCache(forEachBlockOf(subsystem));
}

// The execution-data, S-function parameter and user-data caches do not depend on mask-parameter
// partitioning, so their sizes and units are passed through unconditionally.
std::size_t VNImplicitIterSSUtil::getExecDataCacheSize(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetExecDataCacheSize(forEachBlockOf(subsystem));
}

void VNImplicitIterSSUtil::setExecDataCacheUnitSize(const VNBlock* subsystem, std::size_t unit)
{
    VNImplicitIteratorUtil::SetExecDataCacheUnitSize(forEachBlockOf(subsystem), unit);
}

std::vector<void*>& VNImplicitIterSSUtil::getExecDataCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetExecDataCache(forEachBlockOf(subsystem));
}

std::size_t VNImplicitIterSSUtil::getSFcnParamsCacheSize(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetSFcnParamsCacheSize(forEachBlockOf(subsystem));
}

void VNImplicitIterSSUtil::setSFcnParamsCacheUnitSize(const VNBlock* subsystem, std::size_t unit)
{
    VNImplicitIteratorUtil::SetSFcnParamsCacheUnitSize(forEachBlockOf(subsystem), unit);
}

std::vector<void*>& VNImplicitIterSSUtil::getSFcnParamsCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetSFcnParamsCache(forEachBlockOf(subsystem));
}

std::size_t VNImplicitIterSSUtil::getUserDataCacheSize(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetUserDataCacheSize(forEachBlockOf(subsystem));
}

void VNImplicitIterSSUtil::setUserDataCacheUnitSize(const VNBlock* subsystem, std::size_t unit)
{
    VNImplicitIteratorUtil::SetUserDataCacheUnitSize(forEachBlockOf(subsystem), unit);
}

std::vector<void*>& VNImplicitIterSSUtil::getUserDataCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetUserDataCache(forEachBlockOf(subsystem));
}

// InitImplicitIteratorData makes no call to InitializeHiddenBlkCache, so resetting the block's
// iteration state does not bring this cleanup along; it has to be requested here.
void VNImplicitIterSSUtil::CleanupIteratorCache(const VNBlock* subsystem)
{
    VNImplicitIteratorUtil::InitializeHiddenBlkCache(forEachBlockOf(subsystem));
}

void VNImplicitIterSSUtil::CacheImplicitSelectorAssignmentSimBlks(const VNBlock* subsystem)
{
    VNImplicitIteratorUtil::CacheImplicitSelectorAssignmentSimBlks(forEachBlockOf(subsystem));
}

void VNImplicitIterSSUtil::CacheDescSysIdx(const VNBlock* subsystem, int index)
{
    VNImplicitIteratorUtil::CacheDescSysIdx(forEachBlockOf(subsystem), index);
}

void VNImplicitIterSSUtil::CacheCallGraphSysIdx(const VNBlock* subsystem, int index)
{
    VNImplicitIteratorUtil::CacheCallGraphSysIdx(forEachBlockOf(subsystem), index);
}

// Each use defines one list accessor. The name is given twice because the method here starts in
// lower case and the utility function in upper case: getZCSimBlks, for example, returns what
// GetZCSimBlks gives for the For Each block. The macro is removed again right after the list.
#define VN_FOREACH_LIST(lower, Upper, Element)                                                                     \
    std::vector<Element*>& VNImplicitIterSSUtil::lower(const VNBlock* subsystem)                                   \
    {                                                                                                              \
        return VNImplicitIteratorUtil::Upper(forEachBlockOf(subsystem));                                           \
    }

// Element has to be the element type of the utility's own list, since a reference to a vector of
// one pointer type cannot bind to a vector of another. The first five lists hold graphical blocks,
// the other six hold simulation blocks.
VN_FOREACH_LIST(getImplicitIterSSBlks, GetImplicitIterSSBlks, VNBlock)
VN_FOREACH_LIST(getSFcnBlks, GetSFcnBlks, VNBlock)
VN_FOREACH_LIST(getAccelModelRefBlks, GetAccelModelRefBlks, VNBlock)
VN_FOREACH_LIST(getSFcnBlksWithParams, GetSFcnBlksWithParams, VNBlock)
VN_FOREACH_LIST(getAccelModelRefBlksWithParams, GetAccelModelRefBlksWithParams, VNBlock)
VN_FOREACH_LIST(getSimBlksWithExecData, GetSimBlksWithExecData, vnSimBlock_tag)
VN_FOREACH_LIST(getZCSimBlks, GetZCSimBlks, vnSimBlock_tag)
VN_FOREACH_LIST(getDerivativeSimBlks, GetDerivativeSimBlks, vnSimBlock_tag)
VN_FOREACH_LIST(getConstraintsSimBlks, GetConstraintsSimBlks, vnSimBlock_tag)
VN_FOREACH_LIST(getMassMatrixSimBlks, GetMassMatrixSimBlks, vnSimBlock_tag)
VN_FOREACH_LIST(getContSFcnSimBlks, GetContSFcnSimBlks, vnSimBlock_tag)

#undef VN_FOREACH_LIST

// ---- loop-bound reuse and parallel execution --------------------------------------------------------------

bool VNImplicitIterSSUtil::IsCandidateForLoopBoundReuse(const VNBlock* subsystem)
{
    return forEachOf(subsystem).IsCandidateForLoopBoundReuse();
}

// Being a candidate and being reusable are separate flags. InitImplicitIteratorData leaves the
// candidate flag alone but sets the reuse flag back to false, so a reset withdraws the decision
// and keeps the candidacy.
void VNImplicitIterSSUtil::SetCandidateForLoopBoundReuse(const VNBlock* subsystem, bool on)
{
    forEachOf(subsystem).SetCandidateForLoopBoundReuse(on);
}

bool VNImplicitIterSSUtil::GetCanReuseForLoopBound(const VNBlock* subsystem)
{
    return forEachOf(subsystem).GetCanReuseForLoopBound();
}

void VNImplicitIterSSUtil::SetCanReuseForLoopBound(const VNBlock* subsystem, bool on)
{
    forEachOf(subsystem).SetCanReuseForLoopBound(on);
}

bool VNImplicitIterSSUtil::UseNumItersForParamSlicingInLoopBndReuse(const VNBlock* subsystem)
{
    // Reuse has to be granted first; the packaging of the subsystem's function matters only then.
    if (!forEachOf(subsystem).GetCanReuseForLoopBound()) {
        return false;
    }
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    // A subsystem that is not a SubsystemBlock, or that has no compile record yet, answers false,
    // so the question may be asked before compilation.
    const bdCompInfo* record = ss == nullptr ? nullptr : ss->GetSubsystemCompInfo();
    return record != nullptr && record->getCGFcnPackaging() == 2;
}

bool VNImplicitIterSSUtil::GetCompiledParallelInRapidAccel(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getCompiledParallelInRapidAccel();
}

// Reset to false by InitImplicitIteratorData, so it has to be set after the evaluation pass that
// starts a compilation.
void VNImplicitIterSSUtil::SetCompiledParallelInRapidAccel(const VNBlock* subsystem, bool on)
{
    forEachOf(subsystem).setCompiledParallelInRapidAccel(on);
}

int VNImplicitIterSSUtil::GetParallelForEachSubsystemIndex(const VNBlock* subsystem)
{
    return forEachOf(subsystem).getParallelForEachSubsystemIndex();
}

// InitImplicitIteratorData puts the index back to -1, the value for a subsystem that has not been
// given one.
void VNImplicitIterSSUtil::SetParallelForEachSubsystemIndex(const VNBlock* subsystem, int index)
{
    forEachOf(subsystem).setParallelForEachSubsystemIndex(index);
}

VN_FILE_STATICS();
