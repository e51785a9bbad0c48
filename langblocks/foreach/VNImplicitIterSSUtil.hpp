#pragma once
// Queries of For Each (implicit-iterator) subsystems that the engine and the other block kinds ask:
// what kind a subsystem is, where the nearest For Each subsystem above a block is, how its ports
// and mask parameters are partitioned, and how compiled dimensions spread over its ports and the
// hidden blocks. The operations that take a subsystem (ss) read its iterator block, which the
// caller guarantees to be a For Each block; the kind queries accept any block and null.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

class MaskPrmPartitionSettings;
class VNBlock;
class VNRootBD;
class VNMaskInterface;
class VnDims;
class VnWorkspace;
class vnsvDiagnosticImpl;
struct dxArray_tag;
struct vnExprTree;
struct vnParam_tag;
struct vnSimBlock_tag;

// Profiling of For Each subsystems: on above 0.
VN_DECLARE_TESTING_HOOK(ProfileForEachSS);

class VN_EXPORT VNImplicitIterSSUtil {
public:
    // ---- switches ---------------------------------------------------------------------------------
    // Always true: For Each subsystems are supported.
    static bool FeatureOn() noexcept { return true; }
    // Mask-parameter partitioning ("ForEachSubsystemParameterization" above 0).
    static bool IdxPrmFeatureOn();
    // Bit 4 (variable-size partitioned inputs) / bit 3 (signal logging) of the testing hook
    // "ImplicitIteratorSubsystem", each only when its bit 0 is set.
    static bool AllowVarDimsIterInput();
    static bool AllowSignalLogging();
    // The testing hook "ProfileForEachSS" above 0.
    static bool ForEachSSProfilingFeatureOn();
    // Parallel execution in rapid-accelerator mode: the testing hook "ParallelForEachSubsystem" above
    // 0. The subsystem asks for it unless the hook is 0, when its For Each block's
    // "RequestParallelExec" is on.
    static bool ParallelRapidAccelFeatureOn();
    static bool RequestParallelInRapidAccel(const VNBlock* subsystem);

    // ---- kinds and hierarchy ------------------------------------------------------------------------
    // A subsystem block (type 131) whose iterator block is an implicit iterator (type 62).
    static bool IsImplicitIterSS(const VNBlock* block) noexcept;
    // A subsystem block whose iterator block is a For Each block in the narrow sense (separate
    // states for each iteration).
    static bool IsForEachSS(const VNBlock* block) noexcept;
    // The nearest For Each subsystem strictly above the block, or null. Each subsystem on the way up
    // keeps the nearest iterating subsystem above it (the block itself is not cached); whether that
    // one keeps separate states is read as it stands, so the answer agrees with IsForEachSS at every
    // moment.
    static VNBlock* GetClosestForEachSS(const VNBlock* block) noexcept;
    static bool IsInsideForEachSS(const VNBlock* block) noexcept;
    // For a subsystem the block itself, else its compiled parent (false without one): whether that
    // lies inside a For Each subsystem.
    static bool IsInsideHiddenCoreSS(const VNBlock* block) noexcept;
    // Whether the block is the hidden core subsystem its compiled parent's For Each block records.
    static bool IsHiddenCoreSS(const VNBlock* block) noexcept;
    // Forgets what the subsystem and every subsystem inside it found as closest For Each subsystem
    // (a subsystem that moves in the hierarchy finds it again).
    static void ClearClosestForEachSSCache(VNBlock* subsystem) noexcept;
    static VNBlock* GetHiddenCoreSS(const VNBlock* subsystem);
    static void SetHiddenCoreSS(VNBlock* core, const VNBlock* subsystem);
    // Makes the core atomic and sets its code packaging: a reusable function per iteration when the
    // For Each block asks for one, else inlined. Answers the first failure as a diagnostic (the
    // caller's), else null.
    static vnsvDiagnosticImpl* ConfigHiddenCoreSS(VNBlock* core, const VNBlock* subsystem);
    // Whether an active destination of the block's output port 0 is a hidden assignment or an
    // Outport block.
    static bool IsCanOutForImplicitIterSS(const VNBlock* block);
    // For Iterator blocks (49) and type 73 cannot use partitioned mask variables; other blocks as the
    // engine says.
    static bool BlocksIsNotSupportedUsingParatitionedMaskVar(const VNBlock* block);

    // ---- iteration settings ---------------------------------------------------------------------------
    static int GetNumIters(const VNBlock* subsystem);
    static void SetNumIters(const VNBlock* subsystem, int n);
    static int GetSymbolicExprForNumIters(const VNBlock* subsystem);
    static void SetSymbolicExprForNumIters(const VNBlock* subsystem, int id);
    // Whether input i is iterated: its Inport block partitions and does not also drive an input of
    // the For Each block directly.
    static bool IterateInput(const VNBlock* subsystem, int i);
    // The partition dimension and width of input i (-1 without an Inport block i).
    static int GetInputIterDim(const VNBlock* subsystem, int i);
    static int GetInputIterStepSize(const VNBlock* subsystem, int i);
    // Whether output i is concatenated (false without an Outport block i) and along which dimension
    // (-1 without one).
    static bool ConcatenateOutput(const VNBlock* subsystem, int i);
    static int GetOutputConcatDim(const VNBlock* subsystem, int i);
    // The For Each block's "SeparateOutputUpdateFcns" setting.
    static bool SeparateOutputAndUpdate(const VNBlock* subsystem);
    // Whether the code-generation target of the diagram needs compliance checks: one of the two
    // indications the root keeps, else the desktop-product S-function setting. False without one.
    static bool targetRequiresComplianceFlag(const VNRootBD* root);
    // The hidden selector of input i and the hidden assignment of output i (null while the tables
    // are empty).
    static VNBlock* GetImplicitSelectorBlk(const VNBlock* subsystem, int i);
    static VNBlock* GetImplicitAssignmentBlk(const VNBlock* subsystem, int i);

    // ---- mask-parameter partitioning (all false / -1 while the feature is off) ------------------------
    static bool HasIterMaskPrm(const VNBlock* subsystem);
    static int GetFirstIterMaskPrmIdx(const VNBlock* subsystem);
    // The For Each block partitions parameter i and the engine reports it partitionable.
    static bool IterateMaskPrm(const VNBlock* subsystem, int i);
    static int GetMaskPrmIterDim(const VNBlock* subsystem, int i);
    static int GetMaskPrmIterStepSize(const VNBlock* subsystem, int i);
    // The subsystem's partition settings, made empty on first request and kept by the subsystem
    // (null for a block that is no subsystem).
    static MaskPrmPartitionSettings* GetMaskPrmPartitionSettings(const VNBlock* subsystem);
    // The block's mask followed through the masks it lies on to the innermost; null without a mask.
    static const VNMaskInterface* GetGrInnerMostMask(const VNBlock* block);
    // Writes into `out` the per-iteration slice of mask parameter i as text, the iteration variable
    // `var` counting from 0: name(:,...,(var*w+1):((var+1)*w),:,...) for a width w of 2 or more
    // along dimension d, else name(...,(var+1),...); wrapped in complex(...) with the flag. A
    // failing dimension query of the parameter's value throws its diagnostic; `out` stays then.
    static void GetMaskPrmPartitionIndexingExpr(const VNBlock* subsystem, int i, const char* var, bool complex,
                                                std::string& out);
    // The mask-parameter partitioning operations of VNImplicitIteratorUtil on the subsystem's
    // iterator block.
    static void UpdateMaskPrmList(const VNBlock* subsystem);
    static vnExprTree* GetASTForPartitionedMaskPrm(const VNBlock* subsystem, int i);
    static void CacheIndexedBlkParamData(const VNBlock* subsystem, vnParam_tag* param);
    static const std::vector<dxArray_tag*>* GetIndexedBlkParamData(const VNBlock* subsystem, const vnParam_tag* param);
    static void CacheIndexedBlkEDP(const VNBlock* subsystem, const std::pair<VNBlock*, int>& entry);
    static void CacheIndexedBlkRTP(const VNBlock* subsystem, const std::pair<VNBlock*, int>& entry);
    static const std::set<std::pair<VNBlock*, int>>& GetIndexedBlkEDPCache(const VNBlock* subsystem);
    static const std::set<std::pair<VNBlock*, int>>& GetIndexedBlkRTPCache(const VNBlock* subsystem);
    static void ResetIndexedBlkPrmCache(const VNBlock* subsystem);

    // ---- port dimensions and dialogs ------------------------------------------------------------------
    // Spreads dims over the subsystem's port i, the port block's inner side and the outer side of
    // the hidden block (selector input, assignment output). The hidden block must exist.
    static void SetForEachSSPortDims(const VNBlock* subsystem, int i, const VnDims& dims, bool input);
    // Checks the given dims of a block port against its compiled dimensions: false at once when
    // those are fully known; else trailing sizes of 1 beyond the first two are dropped from a
    // fixed-size port's count, kind 0 answers true, a count above 2 false, the first size is the
    // port's width, and kind 1 refuses a 2-D size above 1 in either dimension.
    static bool ValidateBlkIODimsInfo(const VNBlock* block, int port, bool input, int& firstSize, int& numDims,
                                      const int* dims, int checkKind);
    static DimensionsMode_T GetInpDimsMode(const VNBlock* subsystem);
    static void SetInpDimsMode(const VNBlock* subsystem, DimensionsMode_T mode);
    // UpdateCompOutDimsMode on the hidden assignment of every concatenated output in order; the first
    // diagnostic returns at once.
    static vnsvDiagnosticImpl* UpdateImplicitAssignmentOutDimsMode(const VNBlock* subsystem);
    // The dialog dimensions mode of the subsystem's Inport block i.
    static int GetSubsysInportBlkDimsMode(const VNBlock* subsystem, int i);
    // For an Inport (type 66) of an implicit-iterator subsystem whose input is iterated, or an
    // Outport whose output is concatenated: true; false otherwise (also for shadow Inports).
    static bool ShowParentDims(const VNBlock* block);
    // Both refresh the port block names the For Each block's dialog lists.
    static void RefreshIteratorUIDialog(VNBlock* subsystem);
    static void UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(VNBlock* subsystem);

    // ---- run-time tuning records (the For Each block's; lookups add no entry) --------------------------
    // Sets the flag of (block, index) to false, making the entry.
    static void CacheBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block, int index);
    // Whether (block, index) has an entry, whatever its flag.
    static bool CheckBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block, int index);
    static void SetBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block, int index, bool value);
    // The smallest index of the block whose flag is false; -1 when all are true or it has none.
    static int CheckAllBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block);
    static void ClearAllBlockEDPFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block);
    static void SetBlockEDPFlagsForRuntimeTuningError(const VNBlock* subsystem, VNBlock* block, int index);
    static std::pair<VNBlock*, int> GetBlockEDPFlagsForRuntimeTuningError(const VNBlock* subsystem);
    static void CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block,
                                                               const std::string& name);
    static bool CheckMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block,
                                                               const std::string& name);
    static void SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block,
                                                             const std::string& name, bool value);
    // The first name of the block in byte order whose flag is false; empty when all are true or it
    // has none.
    static std::string CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block);
    static void ClearAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(const VNBlock* subsystem, VNBlock* block);
    // The blocks with at least one partition entry, in block-pointer order.
    static std::vector<VNBlock*> GetMaskSSBlkPrmPartitionBlockList(const VNBlock* subsystem);
    static void SetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(const VNBlock* subsystem, VNBlock* block,
                                                                  std::string name);
    static std::pair<VNBlock*, std::string> GetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(const VNBlock* subsystem);

    // ---- per-iteration evaluation loop and workspace -------------------------------------------------
    static bool GetIsInEvalParamsLoop(const VNBlock* subsystem);
    static void SetIsInEvalParamsLoop(const VNBlock* subsystem, bool on);
    // The blocks evaluated per iteration (the For Each block's own list; index 0 goes last).
    static std::vector<VNBlock*>& GetEvalParamsLoopTarget(const VNBlock* subsystem);
    static void SetEvalParamsLoopTarget(const VNBlock* subsystem, const std::vector<VNBlock*>& targets);
    // With a mask on the subsystem and mask-parameter partitioning on: takes the current subsystem
    // workspace off the root diagram's engine data and answers it (the engine keeps owning it);
    // otherwise null, and nothing changes. Restore puts the given one (null too) back under the same
    // conditions.
    static VnWorkspace* SetSubsysWorkspace(const VNBlock* subsystem);
    static void RestoreSubsysWorkspace(const VNBlock* subsystem, VnWorkspace* workspace);

    // ---- per-iteration caches and block lists of the For Each block --------------------------------------
    // The two clone-cache sizes are 0, and setting their units does nothing, while mask-parameter
    // partitioning is off.
    static std::size_t getEDPDataAttribsCloneCacheSize(const VNBlock* subsystem);
    static void setEDPDataAttribsCloneCacheUnitSize(const VNBlock* subsystem, std::size_t unit);
    static std::size_t getRTPDataAttribsCloneCacheSize(const VNBlock* subsystem);
    static void setRTPDataAttribsCloneCacheUnitSize(const VNBlock* subsystem, std::size_t unit);
    static std::vector<void*>& getEDPDataAttribsCloneCache(const VNBlock* subsystem);
    static std::vector<void*>& getRTPDataAttribsCloneCache(const VNBlock* subsystem);
    static std::size_t getExecDataCacheSize(const VNBlock* subsystem);
    static void setExecDataCacheUnitSize(const VNBlock* subsystem, std::size_t unit);
    static std::vector<void*>& getExecDataCache(const VNBlock* subsystem);
    static std::size_t getSFcnParamsCacheSize(const VNBlock* subsystem);
    static void setSFcnParamsCacheUnitSize(const VNBlock* subsystem, std::size_t unit);
    static std::vector<void*>& getSFcnParamsCache(const VNBlock* subsystem);
    static std::size_t getUserDataCacheSize(const VNBlock* subsystem);
    static void setUserDataCacheUnitSize(const VNBlock* subsystem, std::size_t unit);
    static std::vector<void*>& getUserDataCache(const VNBlock* subsystem);
    static void CleanupIteratorCache(const VNBlock* subsystem);
    static void CacheImplicitSelectorAssignmentSimBlks(const VNBlock* subsystem);
    static void CacheDescSysIdx(const VNBlock* subsystem, int index);
    static void CacheCallGraphSysIdx(const VNBlock* subsystem, int index);
    static std::vector<VNBlock*>& getImplicitIterSSBlks(const VNBlock* subsystem);
    static std::vector<VNBlock*>& getSFcnBlks(const VNBlock* subsystem);
    static std::vector<VNBlock*>& getAccelModelRefBlks(const VNBlock* subsystem);
    static std::vector<VNBlock*>& getSFcnBlksWithParams(const VNBlock* subsystem);
    static std::vector<VNBlock*>& getAccelModelRefBlksWithParams(const VNBlock* subsystem);
    static std::vector<vnSimBlock_tag*>& getSimBlksWithExecData(const VNBlock* subsystem);
    static std::vector<vnSimBlock_tag*>& getZCSimBlks(const VNBlock* subsystem);
    static std::vector<vnSimBlock_tag*>& getDerivativeSimBlks(const VNBlock* subsystem);
    static std::vector<vnSimBlock_tag*>& getConstraintsSimBlks(const VNBlock* subsystem);
    static std::vector<vnSimBlock_tag*>& getMassMatrixSimBlks(const VNBlock* subsystem);
    static std::vector<vnSimBlock_tag*>& getContSFcnSimBlks(const VNBlock* subsystem);

    // ---- loop-bound reuse in generated code and parallel execution ----------------------------------
    static bool IsCandidateForLoopBoundReuse(const VNBlock* subsystem);
    static void SetCandidateForLoopBoundReuse(const VNBlock* subsystem, bool on);
    static bool GetCanReuseForLoopBound(const VNBlock* subsystem);
    static void SetCanReuseForLoopBound(const VNBlock* subsystem, bool on);
    // The reuse flag is set and the subsystem's compiled packaging code is 2.
    static bool UseNumItersForParamSlicingInLoopBndReuse(const VNBlock* subsystem);
    static bool GetCompiledParallelInRapidAccel(const VNBlock* subsystem);
    static void SetCompiledParallelInRapidAccel(const VNBlock* subsystem, bool on);
    static int GetParallelForEachSubsystemIndex(const VNBlock* subsystem);
    static void SetParallelForEachSubsystemIndex(const VNBlock* subsystem, int index);
};
