#pragma once
// Queries of the For Each block (the implicit iterator) that other block kinds use.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace CG {
class Var;
}
class VNBlock;
class vnsvDiagnosticImpl;
struct dxArray_tag;
struct vnExprTree;
struct vnParam_tag;
struct vnSimBlock_tag;

class VN_EXPORT VNImplicitIteratorUtil {
public:
    // Parameter indices of the For Each block read here.
    enum Index : int {
        STATE_HANDLING = 12,               // 0 one state for all iterations, 1 separate states
        NEED_ACTIVE_ITERATION_SIGNAL = 15, // on/off
    };

    // True when the block is an implicit-iterator block (type 62); null gives false.
    static bool IsImplicitIterator(const VNBlock* block) noexcept;
    // A For Each block in the narrow sense: type 62 keeping separate states for each iteration
    // ("StateHandling", read through its descriptor, is 1). Null gives false.
    static bool IsForEachBlock(const VNBlock* block) noexcept;
    // Whether the For Each block needs the active-iteration signal: with separate states per
    // iteration, its "NeedActiveIterationSignal" setting; otherwise false.
    static bool NeedActiveSignal(const VNBlock* block) noexcept;
    // Whether the iterator block's index-mode parameter (the given index) is zero-based (value 0).
    static bool IdxIsBlockIndexZeroBased(const VNBlock* block, int index) noexcept;

    // The operations below take the For Each block (a VNImplicitIteratorBlock) and do not check its
    // type; port and mask-parameter indices must lie within the tables the block sized (one that
    // does not is refused by throwing the Vantric:General:InternalError diagnostic).
    using SimBlockList = std::vector<vnSimBlock_tag*>;
    using BlockList = std::vector<VNBlock*>;

    // ---- kind and setting queries -----------------------------------------------------------------
    // "StateHandling" read through its descriptor equals 1 (separate states for each iteration).
    static bool PrmDescMaintainStatePerIter(VNBlock* block);
    static int GetDefaultImplicitSelectorType(const VNBlock* block);
    static int GetDefaultImplicitAssignmentType(const VNBlock* block);
    // "SeparateOutputUpdateFcns" read through its descriptor (with the caller's flag).
    static bool GetSeparateOutputUpdateVal(VNBlock* block);
    static bool SeparateOutputUpdate(VNBlock* block, bool flag);
    static bool GetMaintainStatePerIterVal(VNBlock* block);
    static bool NeedResetSignal(const VNBlock* block);
    // The states-when-enabling value the For Each decorator hands on: with separate states per
    // iteration 0 when reset by an external signal, else 2; otherwise 1 when states reset at each
    // start, else 0.
    static int GetEnableStatesVal(const VNBlock* block);
    static bool GenReuseFcnForEachIter(VNBlock* block);

    // ---- partition indices ----------------------------------------------------------------------
    static int GetFirstIterInpIdx(const VNBlock* block);
    static int GetFirstIterMaskPrmIdx(const VNBlock* block);
    static bool GetHasIterMaskPrm(const VNBlock* block);

    // ---- partition queries: the subsystem that owns the block's graph, its port blocks ---------------
    // Whether Inport block i partitions (false without one), its partition dimension and width (-1
    // without one).
    static bool GetInpIterVal(const VNBlock* block, int i);
    static int GetInpIterDimensionVal(const VNBlock* block, int i);
    static int GetInpIterStepSizeVal(const VNBlock* block, int i);
    // Whether Outport block i concatenates (false without one), its concatenation dimension (-1).
    static bool GetOutConcat(const VNBlock* block, int i);
    static int GetOutConcatDimensionVal(const VNBlock* block, int i);
    // How mask parameter i is partitioned: whether, the 0-based dimension and the width.
    static bool GetMaskPrmIterVal(const VNBlock* block, int i);
    static int GetMaskPrmIterDimensionVal(const VNBlock* block, int i);
    static int GetMaskPrmIterStepSizeVal(const VNBlock* block, int i);
    // The dimensions mode of the subsystem's inputs, kept by the block.
    static DimensionsMode_T GetImpIterSSInpDimsMode(const VNBlock* block);
    static void SetImpIterSSInpDimsMode(VNBlock* block, DimensionsMode_T mode);

    // ---- hidden blocks ----------------------------------------------------------------------------
    static void InitializeHiddenBlkCache(VNBlock* block);
    static void CacheHiddenSelectorBlk(VNBlock* hidden, VNBlock* block, int i);
    static void CacheHiddenAssignmentBlk(VNBlock* hidden, VNBlock* block, int i);
    static void CacheHiddenCoreSS(VNBlock* core, VNBlock* block);
    // Null while the table is empty (before InitializeHiddenBlkCache), else slot i.
    static VNBlock* GetHiddenSelectorBlk(const VNBlock* block, int i);
    static VNBlock* GetHiddenAssignmentBlk(const VNBlock* block, int i);
    static VNBlock* GetHiddenCoreSS(const VNBlock* block);
    // Rebuilds the per-method selector lists and the ST-output assignment list from the hidden
    // tables and the run selections.
    static void CacheImplicitSelectorAssignmentSimBlks(VNBlock* block);

    // ---- iteration counts -------------------------------------------------------------------------
    static void SetNumIters(VNBlock* block, int n);
    static int GetNumIters(const VNBlock* block);
    static void SetSymbolicExprForNumIters(VNBlock* block, int id);
    static int GetSymbolicExprForNumIters(const VNBlock* block);
    static int GetIterCountDWorkIdx(const VNBlock* block);
    static int GetActiveIterCountDWorkIdx(const VNBlock* block);
    static int GetNumItersDWorkIdx(const VNBlock* block);
    // The int32 held in the iteration-count (active-iteration-count) work vector of the block's
    // simulation record; 0 while that work vector is not registered or the block has no record.
    static int GetCurrentIterCnt(const VNBlock* block);
    static int GetCurrentActIterCnt(const VNBlock* block);

    // ---- run selection: whether the hidden selector of input i runs in a solver method ----------
    static bool GetRunSelectionInOutput(const VNBlock* block, int i);
    static bool GetRunSelectionInUpdate(const VNBlock* block, int i);
    static bool GetRunSelectionInDerivatives(const VNBlock* block, int i);
    static bool GetRunSelectionInComputeContZC(const VNBlock* block, int i);
    static bool GetRunSelectionInConstraints(const VNBlock* block, int i);
    static bool GetRunSelectionInForcingFunction(const VNBlock* block, int i);
    static bool GetRunSelectionInMassMatrix(const VNBlock* block, int i);
    static bool GetRunSelectionInProjection(const VNBlock* block, int i);
    // Each sets or clears its one flag; the other seven stay.
    static void SetRunSelectionInOutput(VNBlock* block, int i, bool on);
    static void SetRunSelectionInUpdate(VNBlock* block, int i, bool on);
    static void SetRunSelectionInDerivatives(VNBlock* block, int i, bool on);
    static void SetRunSelectionInComputeContZC(VNBlock* block, int i, bool on);
    static void SetRunSelectionInConstraints(VNBlock* block, int i, bool on);
    static void SetRunSelectionInForcingFunction(VNBlock* block, int i, bool on);
    static void SetRunSelectionInMassMatrix(VNBlock* block, int i, bool on);
    static void SetRunSelectionInProjection(VNBlock* block, int i, bool on);
    // The per-method selector lists and the ST-output assignment list.
    static SimBlockList& GetImplicitSelectorListForSTOutput(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForSTUpdate(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForDerivatives(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForComputeContZC(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForConstraints(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForForcingFunction(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForMassMatrix(VNBlock* block);
    static SimBlockList& GetImplicitSelectorListForProjection(VNBlock* block);
    static SimBlockList& GetImplicitAssignmentListForSTOutput(VNBlock* block);

    // ---- block lists of the iteration -------------------------------------------------------------
    static SimBlockList& GetZCSimBlks(VNBlock* block);
    static SimBlockList& GetDerivativeSimBlks(VNBlock* block);
    static SimBlockList& GetConstraintsSimBlks(VNBlock* block);
    static SimBlockList& GetMassMatrixSimBlks(VNBlock* block);
    static SimBlockList& GetContSFcnSimBlks(VNBlock* block);
    static SimBlockList& GetSimBlksWithExecData(VNBlock* block);
    static BlockList& GetSFcnBlks(VNBlock* block);
    static BlockList& GetAccelModelRefBlks(VNBlock* block);
    static BlockList& GetSFcnBlksWithParams(VNBlock* block);
    static BlockList& GetAccelModelRefBlksWithParams(VNBlock* block);
    static BlockList& GetImplicitIterSSBlks(VNBlock* block);

    // ---- code-generation records ------------------------------------------------------------------
    static void CacheCGVarForMaskPrm(VNBlock* block, int i, CG::Var* var);
    static CG::Var* GetCGVarForMaskPrm(const VNBlock* block, int i);
    static void CacheCGVarForPartitionedMaskPrm(VNBlock* block, int i, CG::Var* var);
    static CG::Var* GetCGVarForPartitionedMaskPrm(const VNBlock* block, int i);
    static void CacheDescSysIdx(VNBlock* block, int idx);
    static std::vector<std::int32_t>& GetDescSysIdx(VNBlock* block);
    static void CacheCallGraphSysIdx(VNBlock* block, int idx);
    static std::vector<std::int32_t>& GetCallGraphSysIdx(VNBlock* block);

    // ---- other --------------------------------------------------------------------------------------
    static void SetSSContainingBlkRunInVantricForAccel(VNBlock* block, bool on);
    static bool GetSSContainingBlkRunInVantricForAccel(const VNBlock* block);
    // Has the engine refresh the block's dialog (it lists the subsystem's port block names).
    static void UpdateInpOutBlkNamesInDialog(VNBlock* block);

    // ---- mask-parameter partitioning ----------------------------------------------------------
    using IndexedBlkPrm = std::pair<VNBlock*, int>;
    using IndexedBlkPrmSet = std::set<IndexedBlkPrm>;
    // Aligns the subsystem's partition settings with its innermost mask (nothing while the feature
    // ForEachSubsystemParameterization is off): settings follow their parameter by name, a
    // parameter new to the settings gets off, "1" and "1", settings of parameters gone are dropped.
    // Lists that already name the mask's parameters in order are left exactly as they are.
    static void UpdateMaskPrmList(VNBlock* block);
    // The expression tree of the per-iteration slice of mask parameter i (owned by the block), built
    // on first request: the slice text parsed, its parameter term marked real or complex and bound to
    // the variable of the mask's workspace. Throws the parser's and the look-up's diagnostics;
    // nothing is cached then, so the next request tries again.
    static vnExprTree* GetASTForPartitionedMaskPrm(VNBlock* block, int i);
    // Appends the parameter's current value (fetched from its value object while the diagram's
    // capture flag is raised) to the parameter's slot, made on its first capture. The block owns
    // the values until ResetIndexedBlkPrmCache. An exception of the fetch passes after the flag is
    // restored; the slot stays.
    static void CacheIndexedBlkParamData(VNBlock* block, vnParam_tag* param);
    // The values captured for the parameter, in capture order; null for a parameter never captured.
    static const std::vector<dxArray_tag*>* GetIndexedBlkParamData(const VNBlock* block, const vnParam_tag* param);
    static void CacheIndexedBlkEDP(VNBlock* block, const IndexedBlkPrm& entry);
    static void CacheIndexedBlkRTP(VNBlock* block, const IndexedBlkPrm& entry);
    static const IndexedBlkPrmSet& GetIndexedBlkEDPCache(const VNBlock* block);
    static const IndexedBlkPrmSet& GetIndexedBlkRTPCache(const VNBlock* block);
    static void ResetIndexedBlkPrmCache(VNBlock* block);

    // ---- every iterator block (For, While, For Each) ------------------------------------------------
    // Whether a subsystem strictly above the block's own subsystem holds an iterator block.
    static bool IterBlkHasParentIteratorBlock(const VNBlock* block);
    // Hands the block one more element of its "IterationMarker" work vector (its first; made with
    // width 1 when the block has none): *elementIndex := the new element's index. Null on success,
    // else a new diagnostic of the engine's failure (the out-parameter then stays).
    static vnsvDiagnosticImpl* vnAddDWorkToIteratorBlock(VNBlock* block, int* elementIndex);

    // ---- profiling of the For Each block -----------------------------------------------------------
    // Bytes of one iteration of the hidden core's work vectors and of its global inputs and outputs,
    // from the compiled record of the block's compiled parent subsystem (0 without one).
    static long GetDWorkSizeForHiddenCoreSS(VNBlock* block);
    static long GetIOSizeForHiddenCoreSS(VNBlock* block);

    // ---- per-iteration caches ---------------------------------------------------------------------
    // Five caches of pointer-sized slots. With separate states per iteration a cache holds unit size
    // times the number of iterations slots (iteration k at k * unit to (k + 1) * unit - 1), else one
    // unit. Setting a unit size resizes: the execution-data and user-data caches start afresh with
    // null slots, the S-function parameter cache first releases every array it holds, the two
    // clone caches keep their leading slots. The list is handed out for the engine to fill in place.
    using CacheSlots = std::vector<void*>;
    static std::size_t GetExecDataCacheSize(VNBlock* block);
    static std::size_t GetExecDataCacheUnitSize(VNBlock* block);
    static void SetExecDataCacheUnitSize(VNBlock* block, std::size_t unit);
    static CacheSlots& GetExecDataCache(VNBlock* block);
    static std::size_t GetSFcnParamsCacheSize(VNBlock* block);
    static std::size_t GetSFcnParamsCacheUnitSize(VNBlock* block);
    static void SetSFcnParamsCacheUnitSize(VNBlock* block, std::size_t unit);
    static CacheSlots& GetSFcnParamsCache(VNBlock* block);
    static std::size_t GetUserDataCacheSize(VNBlock* block);
    static std::size_t GetUserDataCacheUnitSize(VNBlock* block);
    // Sizes the cache, then copies the current user data into the slots of every iteration (with
    // separate states per iteration; else into the one set of slots): the first run is filled, the
    // others are copies of it.
    static void SetUserDataCacheUnitSize(VNBlock* block, std::size_t unit);
    static CacheSlots& GetUserDataCache(VNBlock* block);
    static std::size_t GetEDPDataAttribsCloneCacheSize(VNBlock* block);
    static std::size_t GetEDPDataAttribsCloneCacheUnitSize(VNBlock* block);
    static void SetEDPDataAttribsCloneCacheUnitSize(VNBlock* block, std::size_t unit);
    static CacheSlots& GetEDPDataAttribsCloneCache(VNBlock* block);
    static std::size_t GetRTPDataAttribsCloneCacheSize(VNBlock* block);
    static std::size_t GetRTPDataAttribsCloneCacheUnitSize(VNBlock* block);
    static void SetRTPDataAttribsCloneCacheUnitSize(VNBlock* block, std::size_t unit);
    static CacheSlots& GetRTPDataAttribsCloneCache(VNBlock* block);
    // Timer 4 of the block (S-function user data relink), and the printed totals.
    static void StartSFcnUserDataRelinkTimer(VNBlock* block);
    static void StopSFcnUserDataRelinkTimer(VNBlock* block);
    static void PrintProfilingResult(VNBlock* block);

    // ---- hidden-core memory ------------------------------------------------------------------------
    // The hidden core's continuous-state size, and where its work vectors and block I/O lie: the
    // engine's base address of the compiled model holding the block plus the core's offset (the
    // per-iteration copy area starts right behind, at plus the size). Null while the engine gives
    // no base address.
    static long GetCStateSizeForHiddenCoreSS(VNBlock* block);
    static char* GetDWorkPtrForHiddenCoreSS(VNBlock* block);
    static char* GetDWorkCacheForHiddenCoreSS(VNBlock* block);
    static char* GetIOPtrForHiddenCoreSS(VNBlock* block);
    static char* GetIOCacheForHiddenCoreSS(VNBlock* block);
};

// Copies the current user data into the slots of iteration k of the For Each block's user-data
// cache, from slot k * unit on: the user data of each S-function block with S-function data, then
// of each accelerated model block, then every slot of each nested For Each subsystem's user-data
// cache, in list order. A value that would go beyond the iteration's unit of slots, or beyond the
// cache, stops the copy with an internal error (what was copied before it stays).
VN_EXPORT void backupSFcnUserData(VNBlock* block, int k);

// Whether a destination of the block's output port 0 is a subsystem that generates a non-reusable
// function (packaging code 1), looking through subsystems of code 0 into their Inport block (and
// that Inport's shadow inports). Any block; false without destinations.
VN_EXPORT bool getDstSSGenNonReusableFcn(const VNBlock* block);

// Queries on a hidden selector block (type 64).
class VN_EXPORT VNImplicitSelectorUtil {
public:
    static bool IsImplicitSelector(const VNBlock* block) noexcept;
    // Whether the selector runs in the method: the run selection of the input it serves (the
    // engine maps it to its Inport; the For Each block is that Inport's subsystem's iterator block,
    // the input the Inport's port number - 1).
    static bool RunInOutput(const VNBlock* selector);
    static bool RunInUpdate(const VNBlock* selector);
    static bool RunInDerivatives(const VNBlock* selector);
    static bool RunInComputeContZC(const VNBlock* selector);
    static bool RunInConstraints(const VNBlock* selector);
    static bool RunInForcingFunction(const VNBlock* selector);
    static bool RunInMassMatrix(const VNBlock* selector);
    static bool RunInProjection(const VNBlock* selector);
};

// Queries on a hidden assignment block (type 63).
class VN_EXPORT VNImplicitAssignmentUtil {
public:
    static bool IsImplicitAssignment(const VNBlock* block) noexcept;
    // When input 0 has a compiled dimensions mode and output 0 none yet, hands the input's mode to
    // the block's own handling (which sets the output's). Answers no diagnostic.
    static vnsvDiagnosticImpl* UpdateCompOutDimsMode(VNBlock* assignment);
};
