// The For Each block's run-time state: cache sizing, the hidden-block tables, the per-phase lists
// of the hidden selectors' run-time blocks, and the profiling timers.

#include "langblocks/common/ExecDiagramOf.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/baseutil/utTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <string>

namespace {

// Yields null for a block that has no execution diagram, so callers must test the result before
// storing it.
vnSimBlock_tag* simBlockOf(const VNBlock* block)
{
    const VNExecBD* exec = vnlangblocks::execDiagramOf(*block);
    return exec == nullptr ? nullptr : exec->getSimBlockForBlock(block);
}

// Empties the cache, records the unit and fills it with `size` null slots.
void startAfresh(VNImplicitIteratorBlock::IterCache& cache, std::size_t unit, std::size_t size)
{
    // The clear has to come before the resize, because resize alone would keep old pointers: going
    // from 6 slots to 4 would leave the first four in place. The pointers are only dropped here,
    // not freed, so a cache that owns its entries must release them first.
    cache.slots.clear();
    cache.unitSize = unit;
    cache.slots.resize(size, nullptr);
}

} // namespace

// Asks the utility whether each iteration keeps its own state; the const_cast is there only
// because that function takes a non-const block.
std::size_t VNImplicitIteratorBlock::cacheSizeFor(std::size_t unit) const
{
    return cacheSizeFor(unit,
                        VNImplicitIteratorUtil::GetMaintainStatePerIterVal(const_cast<VNImplicitIteratorBlock*>(this)));
}

// With a unit of 3 and mNumIters at 4, separate states need 3 * 4 = 12 slots, while shared state
// needs 3 whatever the iteration count. With mNumIters at -1, separate states give 0 slots, and
// the test before the cast keeps -1 from turning into a huge unsigned count.
std::size_t VNImplicitIteratorBlock::cacheSizeFor(std::size_t unit, bool separateStates) const
{
    if (!separateStates) {
        return unit;
    }
    // Before the number of iterations is known (-1) there is nothing to keep per iteration.
    const std::size_t iterations = mNumIters < 0 ? 0 : static_cast<std::size_t>(mNumIters);
    return unit * iterations;
}

// The size is worked out once, from mNumIters as it stands at this call. A later change of the
// iteration count does not resize the cache, so the unit has to be set again after it.
void VNImplicitIteratorBlock::setExecDataCacheUnitSize(std::size_t unit)
{
    startAfresh(mExecDataCache, unit, cacheSizeFor(unit));
}

void VNImplicitIteratorBlock::setUserDataCacheUnitSize(std::size_t unit)
{
    startAfresh(mUserDataCache, unit, cacheSizeFor(unit));
}

// Fills the same cache as setUserDataCacheUnitSize, but the caller decides whether states are
// separate instead of the utility being asked. Either call discards what the other stored.
void VNImplicitIteratorBlock::startUserDataCache(std::size_t unit, bool separateStates)
{
    startAfresh(mUserDataCache, unit, cacheSizeFor(unit, separateStates));
}

void VNImplicitIteratorBlock::setSFcnParamsCacheUnitSize(std::size_t unit)
{
    // This cache owns its arrays. They must be destroyed before startAfresh, which forgets the
    // pointers without freeing them.
    for (void* held : mSFcnParamsCache.slots) {
        dxDestroyArray(static_cast<dxArray_tag*>(held));
    }
    startAfresh(mSFcnParamsCache, unit, cacheSizeFor(unit));
}

void VNImplicitIteratorBlock::setEDPDataAttribsCloneCacheUnitSize(std::size_t unit)
{
    mEDPDataAttribsCloneCache.unitSize = unit;
    // Unlike startAfresh, this keeps the entries already present: growing from 2 slots to 5 leaves
    // the first two as they are and adds three null ones.
    mEDPDataAttribsCloneCache.slots.resize(cacheSizeFor(unit), nullptr);
}

void VNImplicitIteratorBlock::setRTPDataAttribsCloneCacheUnitSize(std::size_t unit)
{
    mRTPDataAttribsCloneCache.unitSize = unit;
    mRTPDataAttribsCloneCache.slots.resize(cacheSizeFor(unit), nullptr);
}

// Sizes both tables from the port counts of the subsystem that owns the graph, one null entry per
// port, so the index into a table is the port's index. Without a graph or an owner both tables end
// up empty, and the loops over them do nothing.
void VNImplicitIteratorBlock::initializeHiddenBlkCache()
{
    const vnGraph* graph = getGraph();
    const VNBlock* subsystem = graph == nullptr ? nullptr : graph->GraphGetOwner();
    mHiddenSelectorBlks.assign(subsystem == nullptr ? 0 : static_cast<std::size_t>(subsystem->getGrNumInputPorts()),
                               nullptr);
    mHiddenAssignmentBlks.assign(
        subsystem == nullptr ? 0 : static_cast<std::size_t>(subsystem->getGrNumOutputPorts()), nullptr);
    mSSContainingBlkRunInVantricForAccel = false;
    mInpDimsMode = DimensionsMode_T{mFirstIterMaskPrmIdx >= 0 ? 0 : -1};
}

// Rebuilds the run-time lists from the hidden-block tables, which must be filled first. The lists
// are emptied at the start, so calling this again does not add a block twice. Null entries, blocks
// the context excludes and blocks without a run-time counterpart are left out.
void VNImplicitIteratorBlock::cacheImplicitSelectorAssignmentSimBlks()
{
    for (auto& list : mSelectorSimBlks) {
        list.clear();
    }
    mAssignmentSimBlksForSTOutput.clear();
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    for (std::size_t i = 0; i < mHiddenSelectorBlks.size(); ++i) {
        const VNBlock* selector = mHiddenSelectorBlks[i];
        // The bound check on mRunSelection protects the indexing below, since that table is
        // separate from the selector table and may be shorter.
        if (selector == nullptr || context.isHiddenBlockExcluded(selector) || i >= mRunSelection.size()) {
            continue;
        }
        vnSimBlock_tag* sim = simBlockOf(selector);
        // A selector goes into one list per bit set in its selection: with bits 0 and 2 set, its
        // run-time block lands in lists 0 and 2. Within a list the order follows the port index.
        for (std::size_t bit = 0; bit < NUM_RUN_SELECTIONS; ++bit) {
            if (sim != nullptr && mRunSelection[i].test(bit)) {
                mSelectorSimBlks[bit].push_back(sim);
            }
        }
    }
    // Assignments have no run selection, so they share a single list, again in port order.
    for (const VNBlock* assignment : mHiddenAssignmentBlks) {
        if (assignment == nullptr || context.isHiddenBlockExcluded(assignment)) {
            continue;
        }
        if (vnSimBlock_tag* sim = simBlockOf(assignment); sim != nullptr) {
            mAssignmentSimBlksForSTOutput.push_back(sim);
        }
    }
}

// Overwrites the previous start time, so timings of the same operation cannot be nested. An
// operation outside the table makes at() throw.
void VNImplicitIteratorBlock::startProfileTimer(ProfileOpType op) const
{
    mProfileStart.at(static_cast<std::size_t>(op)) = utCPUtime();
}

void VNImplicitIteratorBlock::stopProfileTimer(ProfileOpType op) const
{
    const auto i = static_cast<std::size_t>(op);
    // Adds to the total instead of replacing it: runs of 0.2 and 0.3 seconds add 0.5. Each stop
    // needs its own start, or the time since the old start is counted again.
    mProfileTotal.at(i) += utCPUtime() - mProfileStart.at(i);
}

// Out-of-range operations read as 0.0 here, whereas the start and stop calls throw for them.
double VNImplicitIteratorBlock::getProfileElapsed(ProfileOpType op) const
{
    const auto i = static_cast<std::size_t>(op);
    return i < mProfileTotal.size() ? mProfileTotal[i] : 0.0;
}

void VNImplicitIteratorBlock::printProfileResult() const
{
    auto* block = const_cast<VNImplicitIteratorBlock*>(this);
    const VNBlock* subsystem = VNImplicitIterSSUtil::GetClosestForEachSS(this);
    const std::string path =
        ConvertUStringToStdString(subsystem == nullptr ? std::u16string() : subsystem->getFullPath(false), true);
    // p points into path, so path has to stay alive and unchanged until the last print.
    const char* p = path.c_str();
    vnPrintf("DWork copy in For Each subsystem %s: %lf (sec) on %ld bytes per iteration.\n", p,
             getProfileElapsed(DWORK_COPY), VNImplicitIteratorUtil::GetDWorkSizeForHiddenCoreSS(block));
    vnPrintf("Global IO copy in For Each subsystem %s: %lf (sec) on %ld bytes per iteration.\n", p,
             getProfileElapsed(GLOBAL_IO_COPY), VNImplicitIteratorUtil::GetIOSizeForHiddenCoreSS(block));
    // The relink lines report how many blocks the lists hold now; the sizes are cast to long to
    // match %ld.
    vnPrintf("Continuous state data relink in For Each subsystem %s: %lf (sec) on %ld blocks per iteration.\n", p,
             getProfileElapsed(CONT_STATE_RELINK), static_cast<long>(mDerivativeSimBlks.size()));
    vnPrintf("Zero-crossing data relink in For Each subsystem %s: %lf (sec) on %ld blocks per iteration.\n", p,
             getProfileElapsed(ZC_RELINK), static_cast<long>(mZCSimBlks.size()));
    vnPrintf("S-function user data relink in For Each subsystem %s: %lf (sec) on %ld s-functions and %ld model "
             "blocks per iteration.\n",
             p, getProfileElapsed(SFCN_USER_DATA_RELINK), static_cast<long>(mSFcnBlks.size()),
             static_cast<long>(mAccelModelRefBlks.size()));
}

namespace {

// The cast gives null both for a missing parent and for one that is not a SubsystemBlock, so the
// size functions below need only one test.
const bdCompInfo* hiddenCoreRecord(const VNBlock* block)
{
    const auto* parent = dynamic_cast<const SubsystemBlock*>(GetBlockCompParentSS(block));
    return parent == nullptr ? nullptr : parent->GetSubsystemCompInfo();
}

} // namespace

// A result of 0 can mean that there is no compile record as well as a size of zero, which lets the
// profile print run without a record.
long VNImplicitIteratorUtil::GetDWorkSizeForHiddenCoreSS(VNBlock* block)
{
    const bdCompInfo* record = hiddenCoreRecord(block);
    return record == nullptr ? 0 : record->getDWorkSize();
}

long VNImplicitIteratorUtil::GetIOSizeForHiddenCoreSS(VNBlock* block)
{
    const bdCompInfo* record = hiddenCoreRecord(block);
    return record == nullptr ? 0 : record->getBlockIOSize();
}

VN_FILE_STATICS();
