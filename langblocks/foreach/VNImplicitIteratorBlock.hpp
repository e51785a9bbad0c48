#pragma once
// The For Each block (type 62): the iterator block of a For Each subsystem. It holds what the
// iteration needs between compilation and simulation: the first partitioned input and mask
// parameter, its work-vector indices, the hidden selector and assignment blocks the engine builds
// around the subsystem's contents, the number of iterations, the block lists and the per-iteration
// caches, and the per-input run selections. The For Each utilities read and write this state; the
// members are the block's whole iteration state.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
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

class VN_EXPORT VNImplicitIteratorBlock : public VNBlock {
public:
    // The operations whose time the block can profile, in the order of its totals.
    enum ProfileOpType : int {
        DWORK_COPY = 0,
        GLOBAL_IO_COPY = 1,
        CONT_STATE_RELINK = 2,
        ZC_RELINK = 3,
        SFCN_USER_DATA_RELINK = 4,
        NUM_PROFILE_OPS = 5,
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
    struct IterCache {
        std::vector<void*> slots;
        std::size_t unitSize = 0;
    };

    using SimBlockList = std::vector<vnSimBlock_tag*>;
    using BlockList = std::vector<VNBlock*>;
    using IndexedBlkPrm = std::pair<VNBlock*, int>;

    // A block with no iteration state yet: every index and count unset, every table empty.
    explicit VNImplicitIteratorBlock(VnBlockContext* context);
    ~VNImplicitIteratorBlock() override;

    VNBlock* Clone() const override;
    // The iteration part of the parameter evaluation: the iteration state reset, then the first
    // partitioned input (the first Inport of the subsystem that partitions its input, else -1), the
    // run-selection table sized to one entry per input port with every flag false, and the
    // descendant and call-graph system-index lists emptied.
    void EvalDlgPrms(int mode) override;

    // ---- added after the block slots, in this order ---------------------------------------------
    // The block type of the hidden selector the engine builds per partitioned input (64).
    virtual int getDefImplicitSelectorType() const;
    // The block type of the hidden assignment the engine builds per concatenated output (63).
    virtual int getDefImplicitAssignmentType() const;

    // Resets the iteration state: indices, work-vector indices, the number of iterations and its
    // expression to -1; the code-generation variable tables, the expression trees (released), the
    // per-method lists and the run-selection table emptied; the acceleration flag cleared; the
    // execution-data, user-data and S-function parameter caches emptied (held arrays released) with
    // unit size 0.
    void InitImplicitIteratorData();
    // Releases every cached expression tree and empties the table.
    void ClearParedMaskPrmAST();
    // Empties the hidden selector table and sizes it to the subsystem's number of inputs, all null;
    // the same for the hidden assignment table with its outputs; clears the acceleration flag.
    void initializeHiddenBlkCache();
    // Rebuilds the nine per-method lists: each hidden selector the engine does not exclude, in input
    // order, joins the selector list of every method its input's run selection has; then each such
    // hidden assignment, in output order, the ST-output assignment list.
    void cacheImplicitSelectorAssignmentSimBlks();
    // Has the engine refresh the block's dialog.
    void RefreshUIDialog();

    // Whether the active-iteration signal is needed: separate states per iteration and
    // "NeedActiveIterationSignal" on.
    bool NeedActiveIterSig() const;
    // Separate states per iteration and states reset by an external signal.
    bool NeedResetSig() const;
    // One state for all iterations, reset at each start.
    bool ResetStateWhenStart() const;

    // Insert a (block, parameter index) pair into the indexed-block EDP or RTP set (kept once).
    void cacheIndexedBlkEDP(const IndexedBlkPrm& entry);
    void cacheIndexedBlkRTP(const IndexedBlkPrm& entry);
    // Forgets every indexed parameter: both sets, the parameter map and its slots (the captured
    // values are released: the block owns them), the run-time tuning flags with their error records
    // reset to (no block, -1) and (no block, empty text).
    void resetIndexedBlkPrmCache() noexcept;

private:
    friend class VNImplicitIteratorUtil;
    friend class VNImplicitSelectorUtil;

    VNImplicitIteratorBlock(const VNImplicitIteratorBlock& other);

    std::int32_t mFirstIterInpIdx = -1;
    std::int32_t mFirstIterMaskPrmIdx = -1;
    std::int32_t mIterCountDWorkIdx = -1;
    std::int32_t mActiveIterCountDWorkIdx = -1;
    std::int32_t mNumItersDWorkIdx = -1;

    // Indexed by mask-parameter index.
    std::vector<CG::Var*> mCGVarsForMaskPrm;
    std::vector<CG::Var*> mCGVarsForPartitionedMaskPrm;
    std::vector<vnExprTree*> mParedMaskPrmASTs; // owned

    BlockList mHiddenSelectorBlks;   // one per input port of the subsystem
    BlockList mHiddenAssignmentBlks; // one per output port
    VNBlock* mHiddenCoreSS = nullptr;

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

    // The subsystem that holds the block runs in the engine for acceleration.
    bool mSSContainingBlkRunInVantricForAccel = false;

    // The per-method selector lists (in run-selection order) and the ST-output assignment list.
    std::array<SimBlockList, NUM_RUN_SELECTIONS> mSelectorSimBlks;
    SimBlockList mAssignmentSimBlksForSTOutput;
    // Per input port of the subsystem, the methods its hidden selector runs in.
    std::vector<std::bitset<NUM_RUN_SELECTIONS>> mRunSelection;

    // Block tunability flags for run-time tuning, and the first offending (block, parameter).
    std::map<IndexedBlkPrm, bool> mBlkEDPFlagsForRTT;
    IndexedBlkPrm mBlkEDPFlagsError{nullptr, -1};
    // Partition flags of the mask subsystems' block parameters, and the first offending (block, text).
    std::map<std::pair<VNBlock*, std::u16string>, bool> mMaskSSBlkPrmPartitionFlags;
    std::pair<VNBlock*, std::u16string> mMaskSSBlkPrmPartitionError{nullptr, u""};

    // The dimensions mode of the subsystem's inputs.
    DimensionsMode_T mInpDimsMode;

    // Per profiled operation: the start of the running measurement and the total, in seconds.
    std::array<double, NUM_PROFILE_OPS> mProfileStart{};
    std::array<double, NUM_PROFILE_OPS> mProfileTotal{};
};
