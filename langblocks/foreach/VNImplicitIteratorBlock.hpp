#pragma once
// The For Each block (type 62): the iterator block of a For Each subsystem. It holds what the
// iteration needs between compilation and simulation: the first partitioned input and mask
// parameter, its work-vector indices, the hidden selector and assignment blocks the engine builds
// around the subsystem's contents, the number of iterations, the block lists and the per-iteration
// caches, and the per-input run selections. The For Each utilities read and write this state; the
// members are the block's whole iteration state.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace CG {
class Var;
}
struct dxArray_tag;
struct vnExprTree;
struct vnParam_tag;
struct vnSimBlock_tag;
struct WinRec_tag;
struct krrect;
struct krpoint;
class VNExecBlock;
class vnGraph;

class VN_EXPORT VNImplicitIteratorBlock : public VNBlock {
public:
    // The profiling timers, by what they time; the first five are reported.
    enum ProfileOpType : int {
        DWORK_COPY = 0,
        GLOBAL_IO_COPY = 1,
        CONT_STATE_RELINK = 2,
        ZC_RELINK = 3,
        SFCN_USER_DATA_RELINK = 4,
        UNREPORTED_OP = 5,
        NUM_PROFILE_OPS = 6,
    };

    // The solver methods of a run-selection entry, one flag each, in bit order.
    enum RunSelection : int {
        RUN_OUTPUT = 0,
        RUN_UPDATE = 1,
        RUN_DERIVATIVES = 2,
        RUN_COMPUTE_CONT_ZC = 3,
        RUN_CONSTRAINTS = 4,
        RUN_FORCING_FUNCTION = 5,
        RUN_MASS_MATRIX = 6,
        RUN_PROJECTION = 7,
        NUM_RUN_SELECTIONS = 8,
    };

    // One per-iteration cache: pointer-sized slots and the number of slots one iteration uses.
    // Iteration k owns slots k * unitSize to (k + 1) * unitSize - 1.
    struct IterCache {
        std::vector<void*> slots;
        std::size_t unitSize = 0;
    };

    using SimBlockList = std::vector<vnSimBlock_tag*>;
    using BlockList = std::vector<VNBlock*>;
    using IndexedBlkPrm = std::pair<VNBlock*, int>;

    // A new default For Each block: named "For Each", no ports, the parameter list's dialog and
    // defaults. The engine binds it by name; the caller owns the block.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // A block with no iteration state yet: every index and count unset, every table empty.
    VNImplicitIteratorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    explicit VNImplicitIteratorBlock(VnBlockContext* context);
    ~VNImplicitIteratorBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    // A copy with the source's parameters and an empty iteration state.
    VNBlock* Clone() const override;
    // The icon: "For Each", and the labels of the active-iteration, reset and index ports.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DialogCallback(int paramIndex) override;
    // Work vectors of the loop and the widths of the active-iteration and reset signals.
    void DoPostPropagationTasks() override;
    // Parameter evaluation, the first partitioned input and mask parameter, and the number of
    // iterations the partitioned mask parameters imply (throws the diagnostics of bad settings).
    void EvalDlgPrms(int mode) override;
    // Port layout: the optional ports its parameters switch on, numbered in a fixed order.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // Redraws the owning subsystem.
    void UpdateStoredPrmValues(const VNExecBlock* execBlock) override;
    // Compile-time attributes of the ports.
    void InitOrCheckPreCompileData() override;
    // Where an iterator block may not be placed; throws the first reason.
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

    // ---- added after the block slots, in this order ---------------------------------------------
    // The block type of the hidden selector the engine builds per partitioned input (64).
    virtual int getDefImplicitSelectorType() const;
    // The block type of the hidden assignment the engine builds per concatenated output (63).
    virtual int getDefImplicitAssignmentType() const;

    // Resets the iteration state (see the .cpp for exactly what is and is not cleared).
    void InitImplicitIteratorData();
    void ClearImplicitIteratorData() { InitImplicitIteratorData(); }
    // Registers the "ivar" work vector (width 1, int32, real) and records its index; with setUsage
    // its usage type becomes 2.
    void registerActiveIterDWork(bool setUsage);
    // With a partitioned mask parameter, registers "numIters" as "ivar" is registered; else nothing.
    void registerDWorkForPartitionedPrm(bool setUsage);
    // Releases every cached expression tree and empties the table.
    void ClearParedMaskPrmAST();
    // Frees every non-null C string (free), then empties the vector.
    static void ClearStrArray(std::vector<char*>& strings);
    // Empties the hidden selector table and sizes it to the subsystem's number of inputs, all null;
    // the same for the hidden assignment table with its outputs; clears the acceleration flag; the
    // input dimensions mode becomes 0 with a partitioned mask parameter, else -1.
    void initializeHiddenBlkCache();
    // Rebuilds the nine per-method lists: each hidden selector the engine does not exclude, in input
    // order, joins the selector list of every method its input's run selection has; then each such
    // hidden assignment, in output order, the ST-output assignment list.
    void cacheImplicitSelectorAssignmentSimBlks();
    // Has the engine refresh the block's dialog.
    void RefreshUIDialog();
    // One port label at the port's position, placed and aligned by the orientation (0 to 3).
    void DrawIOPortLabel(WinRec_tag* window, int orientation, const krpoint& position, int offset,
                         const char* text) const;

    // Whether the active-iteration signal is needed: separate states per iteration and
    // "NeedActiveIterationSignal" on.
    bool NeedActiveIterSig() const;
    // Separate states per iteration and states reset by an external signal.
    bool NeedResetSig() const;
    // One state for all iterations, reset at each start.
    bool ResetStateWhenStart() const;

    // ---- run-time caches --------------------------------------------------------------------------
    void CacheDescSysIdx(int index) { mDescSysIdx.push_back(index); }
    void CacheCallGraphSysIdx(int index) { mCallGraphSysIdx.push_back(index); }
    // Record the unit and size the cache: unit x iterations with separate states per iteration,
    // else one unit. The execution-data, S-function parameter and user-data caches start afresh
    // (held parameter values released); the two clone caches keep what still fits.
    void setExecDataCacheUnitSize(std::size_t unit);
    void setSFcnParamsCacheUnitSize(std::size_t unit);
    void setUserDataCacheUnitSize(std::size_t unit);
    void setEDPDataAttribsCloneCacheUnitSize(std::size_t unit);
    void setRTPDataAttribsCloneCacheUnitSize(std::size_t unit);
    // The caches as the engine reads and fills them.
    IterCache& getExecDataCache() noexcept { return mExecDataCache; }
    IterCache& getSFcnParamsCache() noexcept { return mSFcnParamsCache; }
    IterCache& getUserDataCache() noexcept { return mUserDataCache; }
    IterCache& getEDPDataAttribsCloneCache() noexcept { return mEDPDataAttribsCloneCache; }
    IterCache& getRTPDataAttribsCloneCache() noexcept { return mRTPDataAttribsCloneCache; }
    // Insert a (block, parameter index) pair into the indexed-block EDP or RTP set (kept once).
    void cacheIndexedBlkEDP(const IndexedBlkPrm& entry);
    void cacheIndexedBlkRTP(const IndexedBlkPrm& entry);
    // Forgets every indexed parameter: both sets, the parameter map and its slots (the captured
    // values are released: the block owns them), the run-time tuning flags with their error records
    // reset to (no block, -1) and (no block, empty text).
    void resetIndexedBlkPrmCache() noexcept;
    bool IsCandidateForLoopBoundReuse() const noexcept { return mCandidateForLoopBoundReuse; }
    void SetCandidateForLoopBoundReuse(bool on) noexcept { mCandidateForLoopBoundReuse = on; }
    bool GetCanReuseForLoopBound() const noexcept { return mCanReuseForLoopBound; }
    void SetCanReuseForLoopBound(bool on) noexcept { mCanReuseForLoopBound = on; }
    // Profiling: start and stop a timer (process CPU time), and print the five reported totals.
    void startProfileTimer(ProfileOpType op) const;
    void stopProfileTimer(ProfileOpType op) const;
    void printProfileResult() const;
    double getProfileElapsed(ProfileOpType op) const;

    // ---- run-time tuning records ------------------------------------------------------------------
    // Flags per (block, evaluated dialog parameter index) and per (masked block, parameter name)
    // that the engine's run-time tuning checks keep; a new entry starts false. The lookups never
    // add an entry; nothing here removes one (only resetIndexedBlkPrmCache empties the maps).
    void setBlockEDPFlagForRuntimeTuning(VNBlock* block, int index, bool value);
    // Whether (block, index) has an entry, whatever its flag.
    bool checkBlockEDPFlagsForRuntimeTuning(VNBlock* block, int index) const;
    // The smallest index of the block whose flag is false; -1 when all are true or it has none.
    int checkAllBlockEDPFlagsForRuntimeTuning(VNBlock* block) const;
    void clearAllBlockEDPFlagsForRuntimeTuning(VNBlock* block);
    void setMaskSSBlkPrmPartitionFlagForRuntimeTuning(VNBlock* block, const std::string& name, bool value);
    bool checkMaskSSBlkPrmPartitionFlagsForRuntimeTuning(VNBlock* block, const std::string& name) const;
    // The first name of the block in byte order whose flag is false; empty when all are true or it
    // has none.
    std::string checkAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(VNBlock* block) const;
    void clearAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(VNBlock* block);
    // The blocks with at least one partition entry, in block-pointer order.
    BlockList getMaskSSBlkPrmPartitionBlockList() const;
    void setBlockEDPFlagsForRuntimeTuningError(VNBlock* block, int index) noexcept { mBlkEDPFlagsError = {block, index}; }
    std::pair<VNBlock*, int> getBlockEDPFlagsForRuntimeTuningError() const noexcept { return mBlkEDPFlagsError; }
    void setMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(VNBlock* block, std::string name) noexcept
    {
        mMaskSSBlkPrmPartitionError = {block, std::move(name)};
    }
    std::pair<VNBlock*, std::string> getMaskSSBlkPrmPartitionFlagsForRuntimeTuningError() const
    {
        return mMaskSSBlkPrmPartitionError;
    }

    // ---- per-iteration evaluation and parallel execution -----------------------------------------------
    bool getIsInEvalParamsLoop() const noexcept { return mIsInEvalParamsLoop; }
    void setIsInEvalParamsLoop(bool on) noexcept { mIsInEvalParamsLoop = on; }
    BlockList& getEvalParamsLoopTargets() noexcept { return mEvalParamsLoopTargets; }
    bool getCompiledParallelInRapidAccel() const noexcept { return mCompiledParallelInRapidAccel; }
    void setCompiledParallelInRapidAccel(bool on) noexcept { mCompiledParallelInRapidAccel = on; }
    int getParallelForEachSubsystemIndex() const noexcept { return mParallelForEachSSIdx; }
    void setParallelForEachSubsystemIndex(int index) noexcept { mParallelForEachSSIdx = index; }

private:
    friend class VNImplicitIteratorUtil;
    friend class VNImplicitSelectorUtil;

    VNImplicitIteratorBlock(const VNImplicitIteratorBlock& other);

    // The number of cache entries a unit gives: a negative number of iterations counts as none.
    std::size_t cacheSizeFor(std::size_t unit) const;
    // The same for a StateHandling read already (separate states per iteration or not).
    std::size_t cacheSizeFor(std::size_t unit, bool separateStates) const;
    // setUserDataCacheUnitSize for a StateHandling read already.
    void startUserDataCache(std::size_t unit, bool separateStates);
    // Appends a work vector named so (width 1, int32, real) and answers its index.
    int registerIntDWork(const char* name, bool setUsage);

    // Port indices of the optional ports.
    std::int32_t mActiveIterInpIdx = -1;
    std::int32_t mResetInpIdx = -1;
    std::int32_t mIterIdxOutIdx = -1;
    std::int32_t mActiveIterCountOutIdx = -1;
    std::int32_t mActiveIterFlagOutIdx = -1;
    std::int32_t mResetFlagOutIdx = -1;
    std::int32_t mFirstIterInpIdx = -1;
    std::int32_t mFirstIterMaskPrmIdx = -1;
    std::int32_t mIterationMarkerElement = -1;
    std::int32_t mIterCountDWorkIdx = -1;
    std::int32_t mActiveIterCountDWorkIdx = -1;
    std::int32_t mNumItersDWorkIdx = -1;
    // Whether the last parameter check found the block keeping separate states per iteration (-1:
    // never checked): a change makes the subsystems below look for their closest For Each
    // subsystem again.
    std::int8_t mCheckedAsForEach = -1;

    // Indexed by mask-parameter index.
    std::vector<CG::Var*> mCGVarsForMaskPrm;
    std::vector<CG::Var*> mCGVarsForPartitionedMaskPrm;
    std::vector<vnExprTree*> mParedMaskPrmASTs; // owned

    BlockList mHiddenSelectorBlks;   // one per input port of the subsystem
    BlockList mHiddenAssignmentBlks; // one per output port
    VNBlock* mHiddenCoreSS = nullptr;

    // The dimensions mode of the subsystem's inputs.
    DimensionsMode_T mInpDimsMode;
    std::int32_t mNumIters = -1;
    std::int32_t mSymbolicExprForNumIters = -1;

    std::vector<std::int32_t> mDescSysIdx;
    std::vector<std::int32_t> mCallGraphSysIdx;

    // The eleven block lists of the iteration.
    SimBlockList mZCSimBlks;
    SimBlockList mDerivativeSimBlks;
    SimBlockList mConstraintsSimBlks;
    SimBlockList mMassMatrixSimBlks;
    SimBlockList mContSFcnSimBlks;
    SimBlockList mSimBlksWithExecData;
    BlockList mSFcnBlks;
    BlockList mAccelModelRefBlks;
    BlockList mSFcnBlksWithParams;
    BlockList mAccelModelRefBlksWithParams;
    BlockList mImplicitIterSSBlks;

    // The five per-iteration caches; the S-function parameter cache holds arrays it owns.
    IterCache mExecDataCache;
    IterCache mSFcnParamsCache;
    IterCache mUserDataCache;
    IterCache mEDPDataAttribsCloneCache;
    IterCache mRTPDataAttribsCloneCache;

    std::set<IndexedBlkPrm> mIndexedBlkEDP;
    std::set<IndexedBlkPrm> mIndexedBlkRTP;

    // The per-iteration values captured per parameter record: its slot, and per slot one array per
    // captured iteration.
    std::map<vnParam_tag*, std::size_t> mIndexedPrmSlots;
    std::vector<std::vector<dxArray_tag*>> mIndexedPrmValues;

    bool mCandidateForLoopBoundReuse = false;
    bool mCanReuseForLoopBound = false;
    bool mCompiledParallelInRapidAccel = false;
    std::int32_t mParallelForEachSSIdx = -1;
    // The subsystem that holds the block runs in the engine for acceleration.
    bool mSSContainingBlkRunInVantricForAccel = false;

    // The per-method selector lists (in run-selection order) and the ST-output assignment list;
    // the two element-vector lists are the engine's, the block only empties them.
    std::array<SimBlockList, NUM_RUN_SELECTIONS> mSelectorSimBlks;
    std::vector<std::vector<std::int32_t>> mSelectorElementsForOutput;
    std::vector<std::vector<std::int32_t>> mSelectorElementsForUpdate;
    SimBlockList mAssignmentSimBlksForSTOutput;
    // Per input port of the subsystem, the methods its hidden selector runs in.
    std::vector<std::bitset<NUM_RUN_SELECTIONS>> mRunSelection;

    // Per profiled operation: the start of the running measurement and the total, in CPU seconds;
    // zero until measured and again after an evaluation or a reset. A timer may run before the
    // parameters are evaluated (a copy on a block that was never evaluated), so the slots always
    // exist.
    mutable std::array<double, NUM_PROFILE_OPS> mProfileStart{};
    mutable std::array<double, NUM_PROFILE_OPS> mProfileTotal{};

    bool mIsInEvalParamsLoop = false;
    BlockList mEvalParamsLoopTargets;

    // Run-time tuning flags per block and parameter index, and the last (block, index) recorded as
    // failing.
    std::map<VNBlock*, std::map<std::int32_t, bool>> mBlkEDPFlagsForRTT;
    IndexedBlkPrm mBlkEDPFlagsError{nullptr, 0};
    // Partition flags per masked block and parameter name (byte order), and the last (block, name)
    // recorded as failing.
    std::map<VNBlock*, std::map<std::string, bool>> mMaskSSBlkPrmPartitionFlags;
    std::pair<VNBlock*, std::string> mMaskSSBlkPrmPartitionError{nullptr, std::string()};
};

// The execution block of a For Each block: the iterations are run by the engine, so every
// operation does nothing.
class VN_EXPORT VNImplicitIteratorExecBlock : public VNExecBlock {
public:
    explicit VNImplicitIteratorExecBlock(VNBlock* owner) : VNExecBlock(owner) {}
    ~VNImplicitIteratorExecBlock() override;
    void Output(int tid) override;
    void unnamed05() override;
    void Jacobian() override;
};
