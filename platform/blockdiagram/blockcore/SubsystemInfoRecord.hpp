#pragma once
// The information record the engine attaches to every subsystem block (VNBlock::setSubsystemInfoRecord).
// From then on the subsystem block owns it: its destructor frees each entry's heap block, the
// available-signal vectors and the auxiliary object, then deletes the record. Fields in the engine's
// order; the language blocks name where each is read and written.
//
// Also here: the compiled control-port record, the engine's table of a compiled subsystem's
// control-port and iterator blocks, which subsystem blocks point at without owning it.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class ConfiguratorBlockMgr; // the language blocks' per-kind managers; the record only points at them
class VNBlock;
class VNBlockAuxObject;
class SSDataStoreInfo; // the language blocks' data-store renaming; the subsystem block deletes it

// One element of an available-signal vector: an object of the engine's, deleted through its virtual
// destructor.
class VN_EXPORT VnAvailSigInterface {
public:
    virtual ~VnAvailSigInterface();
};
using VnAvailSigsVector = std::vector<VnAvailSigInterface*>;

struct VN_EXPORT SubsystemInfoRecord {
    static constexpr int NUM_AVAIL_SIGS_VECTORS = 7;
    // Indices into workVectorIdx.
    enum WorkVector : int {
        WV_PREV_TIME = 0,
        WV_ELAPSED_TIME = 1,
        WV_RESET_ELAPSED_TIME = 2,
        WV_FURTHER_1 = 3,
        WV_FURTHER_2 = 4,
        WV_ALG_LOOP_DATA = 5,
        WV_RUN_BEFORE_TRANSITION = 6,
        NUM_WORK_VECTORS = 7,
    };
    // Bits of the 24-bit behaviour flags.
    enum BehaviourFlag : std::uint32_t {
        VISIT = 1U << 0,
        NON_CUSTOM_ASYNC = 1U << 1,
        TOP_ASYNC_SS = 1U << 3,
        CALLED_MULTIPLE_TIMES = 1U << 4,
        SYNT_FOR_MODEL_REF_ROOT_GRAPH = 1U << 5,
        SYNT_FOR_COND_EXEC_MODEL_BLOCK = 1U << 6,
        SYNT_FOR_VIRTUAL_BUS_MODEL_BLOCK = 1U << 7,
        SYNT_FOR_PARALLEL_DEPLOYMENT = 1U << 8,
        SYNT_FOR_DRAVEX_SYSTEM_BLOCK = 1U << 9,
        SYNT_FOR_DATAFLOW = 1U << 10,
        SYNT_FOR_UTILITY_FUNCTION = 1U << 11,
        CONTAIN_GLOBAL_SIGNAL = 1U << 12,
        STANDALONE_TESTING = 1U << 13,
        CONFIG_UPDATING = 1U << 14,
        ELAPSED_TIME_CLEANUP = 1U << 17,
        AUTOSAR_RUNNABLE = 1U << 19,
        CAN_BE_INVOKED_CONCURRENTLY = 1U << 20,
        CANNOT_BE_REUSED_DUE_TO_STATE_RW = 1U << 21,
    };
    // One entry of the entry array: it owns one block from utMalloc.
    struct Entry {
        void* heapBlock = nullptr;
    };

    SubsystemInfoRecord() = default;
    SubsystemInfoRecord(const SubsystemInfoRecord&) = delete;
    SubsystemInfoRecord& operator=(const SubsystemInfoRecord&) = delete;

    std::int32_t execInfoIndex = -1;
    std::int32_t xcgId = 0;
    std::uint8_t compiledAtomicUnit = 0;
    std::uint8_t computedSysRequirements = 0;
    std::uint8_t unusedByte = 0;
    std::uint8_t forceNonInline = 0;
    std::uint8_t calledByNonInlineSfcn = 0;
    std::uint8_t calledByBlock = 0;
    std::uint8_t outputCalledInUpdate = 0;
    std::int32_t xcgFcnNameOpts = 0;
    std::int32_t xcgFileNameOpts = 0;
    std::int32_t xcgSystemCode = 0;
    std::string xcgFileName;
    std::string xcgFcnName;
    std::int32_t systemType = 0;
    std::vector<Entry> entries;
    std::uint8_t dataTypeOverrideBits = 0;
    std::uint64_t fieldAfterDataTypeOverride = 0;
    std::set<VNBlock*> elapsedTimeUsers;
    std::int32_t workVectorIdx[NUM_WORK_VECTORS] = {-1, -1, -1, -1, -1, -1, -1};
    std::uint8_t maintainElapsedTime = 0;
    std::uint8_t needElapsedTime = 0;
    std::int16_t field16 = 0;
    std::int32_t field32 = 0;
    std::uint32_t behaviourFlags = 0;
    std::int32_t statesReset = 0; // 1 reset, 2 inherit, 0 not reset
    // The manager of each configurator kind last handed down to the subsystem, by configurator index;
    // an index at or past the end reads as none.
    std::vector<ConfiguratorBlockMgr*> configuratorBlockMgrCache;
    VnAvailSigsVector* availSigs[NUM_AVAIL_SIGS_VECTORS] = {};
    void* creationUndoStackTop = nullptr;
    double proxyParentHandle = -1.0;
    double proxyChildHandle = -1.0;
    VNBlockAuxObject* auxObject = nullptr;
    // The data-store renaming of the subsystem (made on demand; deleted with the record).
    SSDataStoreInfo* dataStoreInfo = nullptr;
    // The compiled initial-output kind of the subsystem's outputs (two bits, the engine's).
    std::uint8_t compInitialOutputKind = 0;

    bool testBehaviourFlag(std::uint32_t bit) const noexcept { return (behaviourFlags & bit) != 0; }
    void setBehaviourFlag(std::uint32_t bit, bool on) noexcept
    {
        behaviourFlags = on ? (behaviourFlags | bit) : (behaviourFlags & ~bit);
    }
};

// The compiled enable, trigger, action and reset blocks and the iterator block of a compiled
// subsystem (slots as the graph's control-port slots; null where there is none).
struct VN_EXPORT VnCompCtrlPortRecord {
    VNBlock* blocks[6] = {};
};
