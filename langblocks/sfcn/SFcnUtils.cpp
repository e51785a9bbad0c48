/*
 * Answers questions about S-function blocks from the record attached to the block, the info behind
 * it and the SimStruct behind that. The queries share a few small accessors that turn a missing
 * link into null, so a block without S-function data gets false or null instead of a failure. The
 * remaining functions move between a Quillan subsystem and the S-function block inside it, in both
 * directions.
 */
#include "langblocks/sfcn/SFcnUtils.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

namespace {

constexpr int kFcnCallDataType = 9;

SFcnRec* recordOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : block->getSFcnInfo();
}

const SimStruct_tag* simOf(const VNBlock* block)
{
    return GetSFcnSimStruct(block);
}

// Does nothing for a block without a record. The cast is needed because the OR is computed as int,
// while the field holds 16 bits.
void setFlag(VNBlock* block, std::uint16_t flag)
{
    if (SFcnRec* rec = recordOf(block)) {
        rec->flags = static_cast<std::uint16_t>(rec->flags | flag);
    }
}

bool testFlag(const VNBlock* block, std::uint16_t flag)
{
    const SFcnRec* rec = recordOf(block);
    return rec != nullptr && (rec->flags & flag) != 0;
}

} // namespace

// Follows block, record and info in turn and gives null at the first missing link. The SimStruct
// pointer can itself be null, so callers test the result before reading from it.
SimStruct_tag* GetSFcnSimStruct(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    return rec == nullptr || rec->info == nullptr ? nullptr : rec->info->simStruct;
}

// Only output port 0 can answer true. The table must exist, and getCompAllElsFcnCalls(0) must be
// false, so a port reported as function calls throughout does not count as having some.
bool SfcnSomeOutElsFcnCall(const VNBlock* block, int port)
{
    if (port != 0 || block == nullptr || block->getGrNumOutputPorts() < 1) {
        return false;
    }
    const SimStruct_tag* s = simOf(block);
    return s != nullptr && s->fcnCallOutputTable != nullptr && !block->getCompAllElsFcnCalls(0);
}

// Only negative elements are refused here, so the caller must keep the element within the length
// of the table.
bool SfcnElIsFcnCall(const VNBlock* block, int port, int element)
{
    if (port != 0 || element < 0) {
        return false;
    }
    const SimStruct_tag* s = simOf(block);
    return s != nullptr && s->fcnCallOutputTable != nullptr && s->fcnCallOutputTable[element] != 0;
}

bool IsModelRefSfcn(const VNBlock* block)
{
    const SimStruct_tag* s = simOf(block);
    return s != nullptr && s->modelRefKind == 2;
}

bool SfcnIsInlined(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    return rec != nullptr && rec->inlined;
}

bool isOldMultiRateBlockBasedSfcnBlock(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    return rec != nullptr && rec->oldMultiRate;
}

bool GetSFcnUsingHBXCustomCodeFunctions(const VNBlock* block)
{
    const SimStruct_tag* s = simOf(block);
    return s != nullptr && s->usesHBXCustomCodeFunctions;
}

// The name is given only for an S-function with a language implementation whose file name is both
// filled in and marked valid. The pointer leads into the SimStruct's own string, so it must not be
// kept beyond the life of that string or a change to it.
const char* GetSFcnFullPathFileName(const VNBlock* block)
{
    const SFcnRec* rec = recordOf(block);
    if (rec == nullptr || rec->info == nullptr || !rec->info->languageImpl) {
        return nullptr;
    }
    const SimStruct_tag* s = rec->info->simStruct;
    if (s == nullptr || s->languageFile.empty() || !s->languageFileValid) {
        return nullptr;
    }
    return s->languageFile.c_str();
}

// Looks one level up only: the owner of the graph that holds the block is returned if it is a
// Quillan block, and null otherwise.
const VNBlock* SfcnToQuillanSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    const VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    return owner != nullptr && BlockIsQuillan(owner) ? owner : nullptr;
}

bool GetSFcnExportsFunctionCalls(const VNBlock* block)
{
    return testFlag(block, SFcnRec::FLAG_EXPORTS_FCN_CALLS);
}

void SetSFcnExportsFunctionCalls(VNBlock* block)
{
    setFlag(block, SFcnRec::FLAG_EXPORTS_FCN_CALLS);
}

bool GetSFcnAcceptsFcnCallInputs(const VNBlock* block)
{
    return testFlag(block, SFcnRec::FLAG_ACCEPTS_FCN_CALL_INPUTS);
}

void SetSFcnAcceptsFcnCallInputs(VNBlock* block)
{
    setFlag(block, SFcnRec::FLAG_ACCEPTS_FCN_CALL_INPUTS);
}

bool GetSFcnInportIsLatched(const VNBlock* block, int port)
{
    const SFcnRec* rec = recordOf(block);
    // The engine asks only where the table exists; without it (or past it) no port is latched.
    if (rec == nullptr || rec->exportedFcns == nullptr || port < 0 || port >= rec->numExportedFcns) {
        return false;
    }
    return (rec->exportedFcns[port].flags & 0x1) != 0;
}

// The range is checked before the data type is asked for, so a port number outside the block's
// inputs is simply not a function call.
bool SFcnInportIsFcnCall(const VNBlock* block, int port)
{
    return block != nullptr && port >= 0 && port < block->getGrNumInputPorts() &&
           block->getPreCompInputPortDataType(port) == kFcnCallDataType;
}

void SFcnDestroyExportedFcnsInSubclass(VNBlock* block)
{
    if (SFcnRec* rec = recordOf(block)) {
        // The array must have been allocated with new[]. Clearing the pointer and the count makes
        // a second call harmless and makes GetSFcnInportIsLatched answer false for every port
        // afterwards.
        delete[] rec->exportedFcns;
        rec->exportedFcns = nullptr;
        rec->numExportedFcns = 0;
    }
}

// The cast turns a null pointer or a block that is not a subsystem into null. If the graph holds
// several S-function blocks, the first in the graph's block order is returned.
const VNBlock* GetQuillanSFcnBlock(const VNBlock* subsystem)
{
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    const vnGraph* graph = ss == nullptr ? nullptr : ss->get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    for (const VNBlock* b : graph->getBlocks()) {
        if (b->getBlockType() == SFUNCTION_BLOCK) {
            return b;
        }
    }
    return nullptr;
}

const VNBlock* FindQuillanSFcnBlockForQuillanSubsystem(const VNBlock* subsystem)
{
    return GetQuillanSFcnBlock(subsystem);
}

bool BlockIsQuillanSFunction(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SFUNCTION_BLOCK && BlockIsChildOfQuillanChart(block);
}

// Narrows step by step: the block must be an S-function inside a Quillan chart, the owner of its
// graph must be a subsystem, and that subsystem must be a chart, a transition table or a test
// sequence. Other Quillan subsystems answer false.
bool GetIsQNSFunctionForExtModeLoggingSupport(const VNBlock* block)
{
    if (!BlockIsQuillanSFunction(block)) {
        return false;
    }
    const VNBlock* chart = SfcnToQuillanSubsystem(block);
    if (chart == nullptr || chart->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    // The block type alone does not give access to the subsystem queries below; the cast does, and
    // its result is tested before use.
    const auto* ss = dynamic_cast<const SubsystemBlock*>(chart);
    if (ss == nullptr) {
        return false;
    }
    return ss->IsQuillanChart() || ss->IsQuillanTransitionTable() || ss->IsTestSequence();
}

VN_FILE_STATICS();
