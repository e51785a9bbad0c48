#pragma once
// The per-attribute run state of a propagation run and the run's static operations.
//
// A run (Execute) propagates one attribute at a time, a mode: 0 unit, 1 data type, 2 complexity,
// 3 symbolic dimensions, in that order. Everything that depends on the attribute goes through the
// mode's attribute handler, which setMode creates. The run state owns the record pool of the lists
// (chunks of 100 records, a free list), the head-record array (one record per port of every block of
// the run), the spec-source manager of the unit mode and the Selector input buffer. Execute takes the
// run state, the queue and the run object's arrays over from the run before it on the same thread
// (RunMemory), so that a run allocates little beyond what the first run on a diagram allocated.
//
// Blocks take part through PropMgr::EngInterface and the block-facing operations below; the engine
// calls Execute.

#include "buildinfo/vn_export.hpp"
#include "propagation/PropMgr.hpp"

#include <map>
#include <memory>
#include <string>

class VNBlock;
class VNRootBD;
class vnTypeInfo;
class vnsvDiagnosticImpl;
namespace VNTypeSys {
class DataTypeTable;
}

namespace vn_propagation {

class DstToSrcPortMap;
class RunMemory;
class SpecSrcMgr;

class VN_EXPORT PropMgr::TypesProp {
public:
    enum vnPropSignal : int { UNIT = 0, DATA_TYPE = 1, COMPLEXITY = 2, SYMBOLIC_DIMS = 3 };
    enum StatType : int { STAT_START = 0, STAT_END = 1 };
    enum ConstrainedBlockSelectionRules : int {
        RULES_GENERAL = 0,
        RULES_CONVERSION_BLOCKS = 1,
        RULES_SUBSYSTEMS_FIRST = 2,
        RULES_FIRST_BLOCK = 3,
    };
    // Records per pool chunk; the first of each chunk links the chunks and is never handed out.
    static constexpr int POOL_CHUNK_SIZE = 100;

    class AttributeHandler;
    class SelectorMgr;
    struct StatData;

    TypesProp();
    ~TypesProp();
    TypesProp(const TypesProp&) = delete;
    TypesProp& operator=(const TypesProp&) = delete;

    // ---- the record pool -------------------------------------------------------------------------
    // A reset record from the free list (a new chunk when it is empty; the out-of-memory diagnostic is
    // thrown when none can be had).
    vnTypeInfo* Loan();
    // The whole list, from the record to its last, goes back to the free list (null: nothing).
    void Recover(vnTypeInfo* list) noexcept;
    void FreeAvailableTypeInfo() noexcept;
    void AllocateVectorOfTypeInfos(int count);
    void FreeVectorOfTypeInfos() noexcept;
    vnTypeInfo* getHeadRecords() const noexcept { return mHeads; }
    int getNumHeadRecords() const noexcept { return mNumHeads; }
    // Pool statistics, for tests and benchmarks.
    int getNumPoolChunks() const noexcept;
    int getNumFreeRecords() const noexcept;

    // ---- state -----------------------------------------------------------------------------------
    vnPropSignal getMode() const noexcept { return mMode; }
    // Stores the mode; for 0 .. 3 creates that mode's handler and deletes the previous one.
    void setMode(vnPropSignal mode);
    AttributeHandler* getHandler() const noexcept { return mHandler.get(); }
    SpecSrcMgr* getSpecSrcMgr() const noexcept { return mSpecSrcMgr.get(); }
    SelectorMgr* getSelectorMgr() const noexcept { return mSelectorMgr.get(); }

    // ---- the run (engine entry point and modes) --------------------------------------------------
    // One complete run over the blocks; scratch must hold at least n entries.
    static void Execute(VNBlock** blocks, int n, VNBlock** scratch, VNRootBD& root);
    static void Propagate(VNBlock** blocks, int n, VNBlock** scratch, StatData* stats, BlocksQ& queue, PropMgr& run);
    static void AllocReqdMemory(VNBlock** blocks, int n, PropMgr& run);
    static void ResetTypePropInfosOfAllBlocks(VNBlock** blocks, int n, PropMgr& run) noexcept;
    static void UpdatePortTypeInfoUsingPortTypeValue(VNBlock* block, vnPropSignal mode, PropMgr& run);
    static void ResetFwdPropState(VNBlock* block, BlocksQ* queue, PropMgr& run, int port);
    static void ResetBwdPropState(VNBlock* block, BlocksQ* queue, PropMgr& run, int port);
    static std::u16string GetTypeValueAsString(const vnTypeInfo* list, vnPropSignal mode, const PropMgr& run);
    static void SetCompHiddenBlockInputPortTypeValue(VNBlock* block, int port, int value, vnPropSignal mode,
                                                     const VNRootBD* root, const VNTypeSys::DataTypeTable* table);
    static void SetCompHiddenBlockOutputPortTypeValue(VNBlock* block, int port, int value, vnPropSignal mode,
                                                      const VNRootBD* root, const VNTypeSys::DataTypeTable* table);
    static void RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock* block, PropMgr& run);
    static void CheckConsistencyOfPortTypeInfos(VNBlock** blocks, int n, PropMgr& run) noexcept;
    // Defines the alias types of the data types (the root diagram's alias-types setting).
    static void DefineAliasTypes(VNRootBD& root);

    // ---- mode initialisation ---------------------------------------------------------------------
    static void InitCompTypesAndTypeInfos(VNBlock** blocks, int n, vnPropSignal mode, PropMgr& run);
    static void InitCompTypeValuesAndResetPropStatesOfGrSrcsAndDsts(VNBlock** blocks, int n, vnPropSignal mode,
                                                                    PropMgr& run);
    static void InitCompTypeInfos(VNBlock** blocks, int n, PropMgr& run, const DstToSrcPortMap& map);
    static void InitCompTypeValuesToDefaultValues(VNBlock** blocks, int n, vnPropSignal mode, PropMgr& run);

    // ---- the queue walk --------------------------------------------------------------------------
    static int PropKnownTypes(VNBlock** blocks, int& n, BlocksQ& queue, vnPropSignal mode, PropMgr& run,
                              StatData* stats);
    static void FwdPropTypeInfo(VNBlock* block, bool& changed, bool& complete, BlocksQ& queue, vnPropSignal mode,
                                PropMgr& run);
    static void BwdPropTypeInfo(VNBlock* block, bool& changed, bool& complete, BlocksQ& queue, vnPropSignal mode,
                                PropMgr& run);
    static void FwdPropTypeInfoHelper(VNBlock* src, int srcPort, const vnTypeInfo* srcList, VNBlock* dst, int dstPort,
                                      vnTypeInfo*& dstList, vnPropSignal mode, bool& changed, BlocksQ& queue,
                                      PropMgr& run);
    static void BwdPropTypeInfoHelper(VNBlock* src, int srcPort, vnTypeInfo*& srcList, VNBlock* dst, int dstPort,
                                      const vnTypeInfo* dstList, vnPropSignal mode, bool& changed, BlocksQ& queue,
                                      PropMgr& run);

    // ---- default propagation of constrained blocks -----------------------------------------------
    static void GetConstrainedBlockAndInitTypesWithDefaults(VNBlock** blocks, int& n, vnPropSignal mode,
                                                            StatData* stats, BlocksQ& queue, PropMgr& run);
    static void GetConstraintRuleAndPartitionOffsets(VNBlock** blocks, int n, ConstrainedBlockSelectionRules& rules,
                                                     std::map<int, int>& partitions);
    static void GetConstrainedBlockFromPartition(VNBlock** blocks, int n, VNBlock*& chosen, PropMgr& run, int level,
                                                 ConstrainedBlockSelectionRules rules);
    static VNBlock* GetConstrainedNonVirtualOrDTypeConvBlockFromPartition(VNBlock** blocks, int n, PropMgr& run,
                                                                          int level, bool skipConversionBlocks);
    static void SetCompDefaultPortTypeValue(VNBlock* block, PropMgr& run, BlocksQ* queue);
    static void DataStoreSetCompDefaultPortTypePropInfo(VNBlock* block, vnPropSignal mode, BlocksQ* queue,
                                                        PropMgr& run);
    static void SetCompDefaultVirtualOrSSBlockPortTypePropInfo(VNBlock* block, vnPropSignal mode, BlocksQ* queue,
                                                               PropMgr& run);
    static void InitConstrainedBlockPortTypeValuesAndTypeInfos(VNBlock* block, vnPropSignal mode, BlocksQ* queue,
                                                               PropMgr& run);
    static bool CheckIfConstrainedBlockPortTypeValuesAreUnset(VNBlock* block, PropMgr& run);

    // ---- engine-side dispatch to the blocks ------------------------------------------------------
    static void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, vnPropSignal mode,
                                             BlocksQ* queue, PropMgr& run);
    static void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, vnPropSignal mode,
                                              BlocksQ* queue, PropMgr& run);
    static void SetCompDefaultInputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, vnTypeInfo* list,
                                                             vnPropSignal mode, BlocksQ* queue, PropMgr& run);
    static void SetCompDefaultOutputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, vnTypeInfo* list,
                                                              vnPropSignal mode, BlocksQ* queue, PropMgr& run);

    // ---- block-facing operations -----------------------------------------------------------------
    static void SetCompInputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, void* list, BlocksQ* queue);
    static void SetCompOutputPortTypeInfoAndEnqueBlock(VNBlock* block, int port, void* list, BlocksQ* queue);
    static void SetCompInputPortTypeValue(VNBlock* block, int port, int value, BlocksQ* queue, PropMgr& run,
                                          bool direct);
    static void SetCompOutputPortTypeValue(VNBlock* block, int port, int value, BlocksQ* queue, PropMgr& run,
                                           bool direct);
    static void SetUnknownPortTypeValues(VNBlock* block, vnTypeInfo* list, int value, PropMgr& run);
    static void UpdateInputPortTypeInfoUsingPortTypeValue(VNBlock* block, int port, PropMgr& run);
    static void UpdateOutputPortTypeInfoUsingPortTypeValue(VNBlock* block, int port, PropMgr& run);
    static bool OkToSetInputPortDataType(VNBlock* block, int port);
    static bool OkToSetOutputPortDataType(VNBlock* block, int port);
    static void CheckInputForInvalidAttributes(VNBlock* block, int port, int value, PropMgr& run);
    static void CheckOutputForInvalidAttributes(VNBlock* block, int port, int value, PropMgr& run);

    // ---- forwarders to the active handler --------------------------------------------------------
    static void UpdateTypePropRelatedBusFlags(VNBlock** blocks, int n, PropMgr& run);
    static void InitFcnCallPortCompTypeValues(VNBlock** blocks, int n, PropMgr& run);
    static void SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock** blocks, int n, PropMgr& run);
    static void InitCompTypeValuesForBlocksWithPrmPorts(VNBlock* block, PropMgr& run);
    static int GetCompInputPortTypeValue(const VNBlock* block, int port, PropMgr& run);
    static int GetCompOutputPortTypeValue(const VNBlock* block, int port, PropMgr& run);
    static int GetPreCompInputPortTypeValue(const VNBlock* block, int port, PropMgr& run);
    static int GetPreCompOutputPortTypeValue(const VNBlock* block, int port, PropMgr& run);
    static int GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run);
    static int GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run);

private:
    friend class RunMemory;
    // Back to the state of a new run state, keeping the pool's chunks (every record free again) and
    // the head-record array's room (RunMemory).
    void prepareForNextRun();

    vnTypeInfo* mChunks = nullptr;
    vnTypeInfo* mFree = nullptr;
    long mNumLoaned = 0; // pool records handed out and not recovered
    vnTypeInfo* mHeads = nullptr;
    int mNumHeads = 0;
    int mHeadCapacity = 0;
    std::unique_ptr<SpecSrcMgr> mSpecSrcMgr;
    vnPropSignal mMode = DATA_TYPE;
    std::unique_ptr<SelectorMgr> mSelectorMgr;
    std::unique_ptr<AttributeHandler> mHandler;
};

// Throws the internal error of a run asked for its handler before any mode started.
[[noreturn]] VN_EXPORT void throwNoActiveHandler();

// The run's handler (the run always has one once a mode started).
inline PropMgr::TypesProp::AttributeHandler& activeHandler(const PropMgr& run)
{
    PropMgr::TypesProp* state = run.getTypesProp();
    PropMgr::TypesProp::AttributeHandler* handler = state != nullptr ? state->getHandler() : nullptr;
    if (handler == nullptr) {
        throwNoActiveHandler();
    }
    return *handler;
}

} // namespace vn_propagation
