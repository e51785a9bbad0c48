// The elapsed-time work vectors a conditionally executed subsystem keeps, so that blocks inside it
// can know how much time passed since it last ran; whether the states of a subsystem's system are
// reset when it runs again; and the run-time methods its compiled system declares.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/SigXCGStorage.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <new>
#include <set>

namespace {

using Record = SubsystemInfoRecord;

constexpr std::uint64_t COMP_FLAG_ELAPSED_TIME = 0x8000;
// Two bits form one field: the mask clears both before the kind is set, so no earlier value
// survives beside it.
constexpr std::uint64_t COMP_FLAG_ELAPSED_TIME_KIND_MASK = 0x20000 | 0x40000;
constexpr std::uint64_t COMP_FLAG_ELAPSED_TIME_KIND = 0x40000;
constexpr int DTYPE_ELAPSED_COUNTER_REQUEST = 13; // asks for a two-word counter
constexpr int DTYPE_ELAPSED_COUNTER = 7;          // the type of each word
constexpr int DTYPE_RESET_FLAG = 8;
// A two-bit state held in bits 15 and 16 of the behaviour flags, so its values are 0 to 3.
constexpr std::uint32_t QN_REUSE_SHIFT = 15;
constexpr std::uint32_t QN_REUSE_MASK = 0x3U << QN_REUSE_SHIFT;

// Whether a kind keeps elapsed time, by the clean-up bit: always, never, or when it has a reset port.
enum class Keeps { No, Yes, WithResetPort };

struct KeepsRow {
    int kind;
    int forEach; // for kind 9: 1 For Each only, 0 the other iterators, -1 any
    Keeps withCleanup;
    Keeps withoutCleanup;
};

// IsMaintainElapseTimeSubsystemType acts on the first row that fits, and a kind without a row
// counts as not keeping time. The iterator kind needs both its rows, told apart by forEach.
constexpr KeepsRow KeepsTable[] = {
    {SUBSYSTEM_ATOMIC, -1, Keeps::WithResetPort, Keeps::WithResetPort},
    {SUBSYSTEM_ENABLED, -1, Keeps::Yes, Keeps::Yes},
    {SUBSYSTEM_TRIGGERED, -1, Keeps::Yes, Keeps::Yes},
    {SUBSYSTEM_ENABLED_TRIGGERED, -1, Keeps::Yes, Keeps::Yes},
    {SUBSYSTEM_FUNCTION_CALL, -1, Keeps::Yes, Keeps::Yes},
    {SUBSYSTEM_ACTION, -1, Keeps::Yes, Keeps::WithResetPort},
    {SUBSYSTEM_ITERATOR, 1, Keeps::WithResetPort, Keeps::WithResetPort},
    {SUBSYSTEM_ITERATOR, 0, Keeps::No, Keeps::Yes},
    {SUBSYSTEM_VIRTUAL, -1, Keeps::No, Keeps::No},
};

// Adds one work vector to the block and configures it as the elapsed-time vectors are: usage 0, an
// empty identifier that is not resolved, storage class "Auto", no type qualifier. Answers its index.
int addElapsedTimeDWork(VNBlock& block, const char* name, int width, int dataType)
{
    // The new vector's index is the old count: with 3 vectors it gets index 3 and the count
    // becomes 4. The count is raised first so that the index exists when its name and properties
    // are set.
    const int index = block.getCompNumDWork();
    block.setCompNumDWork(index + 1);
    block.setCompDWorkName(index, name);
    block.setCompDWorkInfo(index, width, dataType, 0);
    block.setCompDWorkUsageFlag(index, 0);
    block.setCompDWorkXCGProperties(index, std::string(), false, SigXCGStorageNameToStorageId("Auto"), std::string());
    return index;
}

using CallGraphNode = VnFcnCallMgr::VnCallGraphNode;

// The compiled call-graph record the states-reset answers are read from: the node's own, else, while
// its system index is -1, that of the first instance whose system it reuses (at most twice).
const CompCGNodeInfo* systemRecordOf(const CallGraphNode* node)
{
    if (node == nullptr || node->info == nullptr) {
        return nullptr;
    }
    const CompCGNodeInfo* record = node->info;
    // The bound of two hops ends the search even if records point at each other. A record with
    // index -1 whose first instance has index 4 yields the latter after one hop; if none better is
    // found, the last one reached is returned, still with -1.
    for (int hop = 0; hop < 2 && record->sysIdx == -1; ++hop) {
        const CallGraphNode* first = record->getFirstInstance();
        if (first == nullptr || first->info == nullptr) {
            break;
        }
        record = first->info;
    }
    return record;
}

// The record's other instances (none unless it is a first instance).
const CallGraphNode* memberAt(const CompCGNodeInfo& record, int i)
{
    CallGraphNode* const* members = record.getInstanceArray();
    // Out-of-range indexes and a missing array give null, which the loops over instanceCount below
    // have to test for.
    return members != nullptr && i >= 0 && i < record.instanceCount ? members[i] : nullptr;
}

int lastTriggerInput(const VNBlock& block)
{
    // Searches from the end, so with several trigger inputs the last one wins; -1 says there is
    // none.
    for (int i = block.getGrNumInputPorts() - 1; i >= 0; --i) {
        if (block.getGrInputPort(i)->getKind() == INPUT_PORT_TRIGGER) {
            return i;
        }
    }
    return -1;
}

} // namespace

// ---- which subsystems keep elapsed time ----------------------------------------------------------

bool SubsystemBlock::IsMaintainElapseTimeSubsystemType() const
{
    // The answer is worked out from the kind, the clean-up bit and the reset port;
    // getMaintainElapseTime instead reads what has been stored in the record.
    const int kind = getSubsystemType();
    const bool forEach = kind == SUBSYSTEM_ITERATOR && VNImplicitIterSSUtil::IsForEachSS(this);
    for (const KeepsRow& row : KeepsTable) {
        // Skips a row of another kind or with the wrong forEach. An iterator other than For Each
        // passes over the first iterator row (1) and takes the second (0): yes without the
        // clean-up bit, no with it.
        if (row.kind != kind || (row.forEach >= 0 && (row.forEach == 1) != forEach)) {
            continue;
        }
        switch (getUseElapsedTimeCleanup() ? row.withCleanup : row.withoutCleanup) {
        case Keeps::Yes:
            return true;
        case Keeps::WithResetPort:
            return getResetPortBlock() != nullptr;
        case Keeps::No:
            return false;
        }
    }
    return false;
}

bool SubsystemBlock::getMaintainElapseTime() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r != nullptr && r->maintainElapsedTime != 0;
}

bool SubsystemBlock::getNeedElapseTime() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r != nullptr && r->needElapsedTime != 0;
}

const std::set<VNBlock*>& SubsystemBlock::getUsingElapseT() const noexcept
{
    // A shared empty set lets the method return a reference when there is no record. With a record
    // the reference is to the live set, which ResetSubsystemNeedElapseT empties.
    static const std::set<VNBlock*> none;
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? none : r->elapsedTimeUsers;
}

int SubsystemBlock::getElapseTimeDWIdx() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    // The value -1 means there is no such vector; 0 is a valid index, so a caller must not test
    // for zero.
    return r == nullptr ? -1 : r->workVectorIdx[Record::WV_ELAPSED_TIME];
}

int SubsystemBlock::getPrevTimeDWIdx() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? -1 : r->workVectorIdx[Record::WV_PREV_TIME];
}

int SubsystemBlock::getResetElapseTimeDWIdx() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? -1 : r->workVectorIdx[Record::WV_RESET_ELAPSED_TIME];
}

bool SubsystemBlock::getUseElapsedTimeCleanup() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r != nullptr && r->testBehaviourFlag(Record::ELAPSED_TIME_CLEANUP);
}

void SubsystemBlock::setUseElapsedTimeCleanup(bool on) noexcept
{
    if (Record* r = getSubsystemInfoRecord()) {
        r->setBehaviourFlag(Record::ELAPSED_TIME_CLEANUP, on);
    }
}

SubsystemBlock* SubsystemBlock::getBlockMaintainElapsedT(const VNBlock* block)
{
    // A subsystem block is itself the first candidate; the search for another block starts at the
    // subsystem around it. A null block ends with null.
    const VNBlock* at = block == nullptr || block->getBlockType() == SUBSYSTEM_BLOCK ? block : getParentSS(block);
    // Outwards until a subsystem keeps elapsed time; past the top there is none to answer.
    for (; at != nullptr; at = getParentSS(at)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(at);
        if (subsystem != nullptr && subsystem->getMaintainElapseTime()) {
            return const_cast<SubsystemBlock*>(subsystem);
        }
    }
    return nullptr;
}

// ---- the work vectors --------------------------------------------------------------------------------

vnsvDiagnosticImpl* SubsystemBlock::AddSubsystemElapseTimePrevTimeDWork(int dataType)
{
    Record* r = getSubsystemInfoRecord();
    if (r == nullptr || r->maintainElapsedTime == 0) {
        return nullptr;
    }
    std::uint64_t flags = getCompFlags() | COMP_FLAG_ELAPSED_TIME;
    // Starting from 0x20001, the flags become 0x28001 above, then 0x8001 with the kind field
    // cleared, and end as 0x48001.
    flags = (flags & ~COMP_FLAG_ELAPSED_TIME_KIND_MASK) | COMP_FLAG_ELAPSED_TIME_KIND;
    setCompFlags(flags);

    // Request 13 becomes two words of type 7; another data type is used as it is, one element
    // wide.
    const bool counter = dataType == DTYPE_ELAPSED_COUNTER_REQUEST;
    const int width = counter ? 2 : 1;
    const int type = counter ? DTYPE_ELAPSED_COUNTER : dataType;
    try {
        // Vectors are appended in this order. A block that has 5 gets indexes 5, 6 and 7, or just
        // 5 and 6 for elapsed and previous time when no reset vector is wanted.
        r->workVectorIdx[Record::WV_ELAPSED_TIME] = addElapsedTimeDWork(*this, "ELAPS_T", width, type);
        if (getUseElapsedTimeCleanup() || getSystemStatesReset()) {
            r->workVectorIdx[Record::WV_RESET_ELAPSED_TIME] =
                addElapsedTimeDWork(*this, "RESET_ELAPS_T", 1, DTYPE_RESET_FLAG);
        }
        r->workVectorIdx[Record::WV_PREV_TIME] = addElapsedTimeDWork(*this, "PREV_T", width, type);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

bool SubsystemBlock::IsSubsystemElapsedTimeResetable() const
{
    // The same test decides whether AddSubsystemElapseTimePrevTimeDWork adds RESET_ELAPS_T, so the
    // two have to change together.
    return getUseElapsedTimeCleanup() || getSystemStatesReset();
}

void SubsystemBlock::ResetSubsystemNeedElapseT()
{
    Record* r = getSubsystemInfoRecord();
    if (r == nullptr) {
        return;
    }
    r->maintainElapsedTime = 0;
    r->needElapsedTime = 0;
    if (!r->elapsedTimeUsers.empty()) {
        try {
            // Swapping with an empty set hands the old nodes to fresh, which frees them at the end
            // of the block. Constructing a set can allocate in some standard libraries, hence the
            // handler.
            std::set<VNBlock*> fresh;
            r->elapsedTimeUsers.swap(fresh);
        } catch (const std::bad_alloc&) {
            ThrowException(vnsvCreateOutOfMemoryDiagnostic());
        }
    }
}

void SubsystemBlock::ResetSubsystemElapsedTime(vnSimBlock_tag* simBlock) const
{
    const int index = getResetElapseTimeDWIdx();
    // Without a reset-elapsed-time vector (index -1) there is nothing to mark.
    if (simBlock == nullptr || !getMaintainElapseTime() || index < 0) {
        return;
    }
    // A 1 in the first byte is the mark; this method only sets it and does not clear it.
    if (auto* vector = static_cast<std::uint8_t*>(simBlock->getDWork(index))) {
        vector[0] = 1;
    }
}

void SubsystemBlock::InitializeDworkIndices() noexcept
{
    if (Record* r = getSubsystemInfoRecord()) {
        // The loop relies on the enumerators from WV_PREV_TIME to WV_ALG_LOOP_DATA being
        // consecutive; an index added outside that range would keep its old value. The value -1 is
        // what the getters also answer without a record.
        for (int i = Record::WV_PREV_TIME; i <= Record::WV_ALG_LOOP_DATA; ++i) {
            r->workVectorIdx[i] = -1;
        }
        r->field16 = 0;
        r->field32 = 0;
    }
}

void SubsystemBlock::setAlgLoopDataDWorkIdx(int index) noexcept
{
    if (Record* r = getSubsystemInfoRecord()) {
        r->workVectorIdx[Record::WV_ALG_LOOP_DATA] = index;
    }
}

int SubsystemBlock::getAlgLoopDataDWorkIdx() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? -1 : r->workVectorIdx[Record::WV_ALG_LOOP_DATA];
}

int SubsystemBlock::getRanBCTransitionDworkIdx() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? -1 : r->workVectorIdx[Record::WV_RUN_BEFORE_TRANSITION];
}

bool SubsystemBlock::SysIntroducesTimingContext() const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    return graph != nullptr &&
           (graph->getControlPortBlock(GRAPH_SLOT_TRIGGER) != nullptr ||
            graph->getControlPortBlock(GRAPH_SLOT_ENABLE) != nullptr ||
            graph->getControlPortBlock(GRAPH_SLOT_ACTION) != nullptr ||
            graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) != nullptr);
}

unsigned SubsystemBlock::getQnReuseRootInpFeedExecAtInitChecked() const noexcept
{
    const Record* r = getSubsystemInfoRecord();
    return r == nullptr ? 0U : (r->behaviourFlags & QN_REUSE_MASK) >> QN_REUSE_SHIFT;
}

void SubsystemBlock::setQnReuseRootInpFeedExecAtInitChecked(unsigned state) noexcept
{
    if (Record* r = getSubsystemInfoRecord()) {
        // Only the two bits of this state change. A state of 2 is stored as 0x10000 and read back
        // as 2; a state of 5 is cut to 1.
        r->behaviourFlags = (r->behaviourFlags & ~QN_REUSE_MASK) | ((state & 0x3U) << QN_REUSE_SHIFT);
    }
}

// ---- states reset ------------------------------------------------------------------------------------

bool SubsystemBlock::getStatesReset() const noexcept
{
    // Only the explicit setting 1 counts. A setting of 2, which getSystemStatesResetUsingGrWalk
    // takes as inherited, answers false here.
    return getStatesResetSetting() == 1;
}

bool SubsystemBlock::getSystemStatesReset() const
{
    if (getStatesReset()) {
        return true;
    }
    const CompCGNodeInfo* record =
        systemRecordOf(gcg_SubsystemNode(this, VNRootBlockPlatformInfo::getGrBlockDiagram(this)));
    if (record == nullptr) {
        return false;
    }
    // The instances share one compiled system, so a single one set to 1 makes the answer true for
    // that system.
    for (int i = 0; i < record->instanceCount; ++i) {
        const CallGraphNode* member = memberAt(*record, i);
        const auto* subsystem = member == nullptr ? nullptr : dynamic_cast<const SubsystemBlock*>(member->block);
        if (subsystem != nullptr && subsystem->getStatesResetSetting() == 1) {
            return true;
        }
    }
    return false;
}

bool SubsystemBlock::getSystemGuardAgainstStateReset() const
{
    const CompCGNodeInfo* record =
        systemRecordOf(gcg_SubsystemNode(this, VNRootBlockPlatformInfo::getGrBlockDiagram(this)));
    if (record == nullptr) {
        return false;
    }
    // Looks first at the record the system is read from, then at its instances, since either may
    // carry the flag.
    if (record->testFlag(CompCGNodeInfo::FLAG_GUARD_AGAINST_STATE_RESET)) {
        return true;
    }
    for (int i = 0; i < record->instanceCount; ++i) {
        const CallGraphNode* member = memberAt(*record, i);
        if (member != nullptr && member->info != nullptr &&
            member->info->testFlag(CompCGNodeInfo::FLAG_GUARD_AGAINST_STATE_RESET)) {
            return true;
        }
    }
    return false;
}

bool SubsystemBlock::getSystemStatesResetUsingGrWalk(const VNRootBD* root, const SubsystemBlock* subsystem)
{
    // The fallback when the walk reaches no deciding subsystem: true when the root has a nonzero
    // model reference target type, false for a null root.
    const auto compiledAsReferencedModel = [root] { return root != nullptr && root->getModelRefTargetType() != 0; };
    const SubsystemBlock* s = subsystem;
    if (s == nullptr) {
        return compiledAsReferencedModel();
    }
    constexpr int INHERIT = 2;
    // Function-call subsystems that call each other would send the walk round for ever: a system
    // met again decides nothing, as when the walk runs out.
    std::set<const SubsystemBlock*> visited;
    // Each round moves to the subsystem whose setting counts instead. If s inherits and its parent
    // has setting 0 the answer is false; with setting 1 it is true.
    while (s->getStatesResetSetting() == INHERIT) {
        if (!visited.insert(s).second) {
            return compiledAsReferencedModel();
        }
        const VNBlock* from = s;
        if (s->IsCondExecSubsystem() && s->getSubsystemType() == SUBSYSTEM_FUNCTION_CALL) {
            // The caller's system decides: the first active source of the function-call input that is
            // not a ground block.
            const VneActSrcs* sources = vneGetActSrcs(s, lastTriggerInput(*s));
            const VNBlock* source = nullptr;
            if (sources != nullptr) {
                for (const VneActSrc& region : *sources) {
                    if (region.getBlock() != nullptr && region.getBlock()->getBlockType() != GROUND_BLOCK) {
                        source = region.getBlock();
                        break;
                    }
                }
            }
            if (source == nullptr) {
                // Without a caller the answer is plain false; the root is not asked, unlike when
                // the walk runs out or meets a system twice.
                return false;
            }
            from = source;
        }
        s = getNonVirtualParentSS(from);
        if (s == nullptr) {
            return compiledAsReferencedModel();
        }
    }
    // The loop has ruled out 2, so a setting other than 0 means reset.
    return s->getStatesResetSetting() != 0;
}

// ---- run-time methods of the compiled system ---------------------------------------------------------

namespace {

// Bit numbers for testMethodFlag; each has to match the bit under which the compiled system
// records that method.
constexpr int METHOD_UPDATE = 6;
constexpr int METHOD_DERIVATIVES = 7;
constexpr int METHOD_FORCING_FUNCTION = 8;
constexpr int METHOD_MASS_MATRIX = 9;
constexpr int METHOD_PROJECTION = 10;
constexpr int METHOD_CONSTRAINTS = 23;

bool methodFlag(const bdCompInfo* info, int bit)
{
    // Without compile information a method counts as absent.
    return info != nullptr && info->testMethodFlag(bit);
}

} // namespace

bool SubsystemBlock::UpdateMethodExists() const
{
    const bdCompInfo* info = GetSubsystemCompInfo();
    // Output and update run as one: no update method of its own.
    if (info != nullptr && info->getSchedulingField() == 1) {
        return false;
    }
    return methodFlag(info, METHOD_UPDATE);
}

bool SubsystemBlock::DerivMethodExists() const
{
    // This and the four checks below depend on the flag alone; the scheduling field matters only
    // for the update method.
    return methodFlag(GetSubsystemCompInfo(), METHOD_DERIVATIVES);
}

bool SubsystemBlock::ConstraintsMethodExists() const
{
    return methodFlag(GetSubsystemCompInfo(), METHOD_CONSTRAINTS);
}

bool SubsystemBlock::ForcingFunctionMethodExists() const
{
    return methodFlag(GetSubsystemCompInfo(), METHOD_FORCING_FUNCTION);
}

bool SubsystemBlock::MassMatrixMethodExists() const
{
    return methodFlag(GetSubsystemCompInfo(), METHOD_MASS_MATRIX);
}

bool SubsystemBlock::ProjectionMethodExists() const
{
    return methodFlag(GetSubsystemCompInfo(), METHOD_PROJECTION);
}

VN_FILE_STATICS();
