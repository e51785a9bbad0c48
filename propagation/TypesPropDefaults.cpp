// Default propagation of the blocks a mode's walk leaves under-specified.

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/IsVirtualBlock.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/StatData.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

// A block without compiler data counts as level 0, so it falls into the lowest partition instead
// of failing.
int compiledLevelOf(const VNBlock* block)
{
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(block);
    return data == nullptr ? 0 : data->getLevel();
}

// The rules and partitions of a list, with the blocks' levels from levelOf and their types and
// virtual marks from kindOf (type, virtual).
template <class LevelOf, class KindOf>
void rulesAndPartitions(VNBlock** blocks, int n, PropMgr::TypesProp::ConstrainedBlockSelectionRules& rules,
                        std::map<int, int>& partitions, const LevelOf& levelOf, const KindOf& kindOf)
{
    using TP = PropMgr::TypesProp;
    // The rule is reset before the length test, so an empty list yields RULES_FIRST_BLOCK. The
    // partitions are only added to, never cleared, so callers should pass an empty map.
    rules = TP::RULES_FIRST_BLOCK;
    if (n < 1) {
        return;
    }
    int maxLevel = 0;
    for (int i = 0; i < n; ++i) {
        if (fetchesAhead(n) && i + SWEEP_FETCH_AHEAD < n) {
            prefetchBlock(blocks[i + SWEEP_FETCH_AHEAD]);
        }
        const VNBlock* block = blocks[i];
        const int level = levelOf(block, i);
        // The first block always opens a partition, even at level 0, which does not exceed the
        // starting maximum. Levels 0, 0, 2, 1, 3 give the partitions 0 at offset 0, 2 at offset 2
        // and 3 at offset 4; the block of level 1 stays inside the partition of level 2.
        const bool raised = i == 0 || level > maxLevel;
        maxLevel = std::max(maxLevel, level);
        const auto [type, isVirtual] = kindOf(block, i);
        const bool conversion = type == DATATYPECONVERSION_BLOCK;
        const bool subsystem = type == SUBSYSTEM_BLOCK;
        // The rule only moves forward: first block, subsystems first, conversion blocks, general.
        // A virtual block, a subsystem and a conversion block in turn end at
        // RULES_CONVERSION_BLOCKS. One block that is none of the three sets RULES_GENERAL, which
        // no later block can undo.
        if (isVirtual || conversion || subsystem) {
            if (rules == TP::RULES_FIRST_BLOCK) {
                if (conversion) {
                    rules = TP::RULES_CONVERSION_BLOCKS;
                } else if (subsystem) {
                    rules = TP::RULES_SUBSYSTEMS_FIRST;
                }
            } else if (rules == TP::RULES_SUBSYSTEMS_FIRST && conversion) {
                rules = TP::RULES_CONVERSION_BLOCKS;
            }
        } else {
            rules = TP::RULES_GENERAL;
        }
        // A level keeps the offset where the running maximum first reached it.
        if (raised) {
            partitions.emplace(maxLevel, i);
        }
    }
}

// Whether the subsystem's control input (enable or trigger) has no value yet.
bool openControlInput(const VNBlock* subsystem, const vnPort* port, PropMgr& run)
{
    // A subsystem that lacks the port gives false, so the absence of an enable or trigger port is
    // not taken for an open one.
    return port != nullptr && activeHandler(run).GetCompInputPortTypeValue(subsystem, port->getIndex()) == -1;
}

} // namespace

// Repeats passes until the list is empty or a pass makes no progress. Each pass picks at most one
// block per level partition, gives it default values, queues it and lets PropKnownTypes spread the
// result. PropKnownTypes may change n, which is a reference, so the caller sees how many blocks
// are left.
void PropMgr::TypesProp::GetConstrainedBlockAndInitTypesWithDefaults(VNBlock** blocks, int& n, vnPropSignal mode,
                                                                     StatData* stats, BlocksQ& queue, PropMgr& run)
{
    if (n == 0) {
        return;
    }
    AttributeHandler& handler = activeHandler(run);
    if (run.getTrace()) {
        utPrintf("Default propagation BEGIN : [[%d]] : \t-------------------------\n", static_cast<int>(mode));
    }
    // The handler is asked before any default is set, so a diagnostic ends the run with the
    // blocks' values not yet altered by this method. Null means defaults may go ahead.
    if (vnsvDiagnosticImpl* d = handler.CreateOrReportDiagnosticForUnderSpecifiedTypes(blocks, n, &queue, run)) {
        vnsvThrowIExceptionFromDiagnostic(d);
    }
    // These two modes get the handler's report but no default values. They leave before the loop,
    // so the iteration statistic is not written for them.
    if (mode == UNIT || mode == SYMBOLIC_DIMS) {
        return;
    }
    int iterations = 0;
    do {
        // Rule and partitions are built anew on each pass, because the previous walk may have
        // shortened the list and moved the offsets.
        ConstrainedBlockSelectionRules rules = RULES_FIRST_BLOCK;
        std::map<int, int> partitions;
        // Levels, types and marks as the run's start read them.
        rulesAndPartitions(
            blocks, n, rules, partitions, [&run](const VNBlock* block, int) { return run.levelOf(block); },
            [&run](const VNBlock* block, int i) {
                return std::pair{run.blockTypeOfListEntry(block, i), run.hasFact(block, i, PropMgr::FACT_VIRTUAL)};
            });
        // The map runs from the lowest level to the highest. Each slice reaches from its offset to
        // the end of the list, and it is the level passed along that stops the scan inside it.
        for (const auto& [level, offset] : partitions) {
            VNBlock* chosen = nullptr;
            GetConstrainedBlockFromPartition(blocks + offset, n - offset, chosen, run, level, rules);
            if (chosen == nullptr) {
                continue;
            }
            InitConstrainedBlockPortTypeValuesAndTypeInfos(chosen, mode, &queue, run);
            // The initialisation of a virtual block or subsystem hands on only lists whose rate is
            // not yet known, and may queue nothing. This push makes sure the chosen block is
            // walked anyway.
            queue.push_back(chosen);
            handler.ResetPropStatesForConstrainedBlocks(chosen, &queue, run);
        }
        ++iterations;
        // With nothing queued there is nothing to walk. The pass has already been counted, so the
        // statistic includes it.
        if (queue.empty()) {
            break;
        }
        // Both readings must be taken before the walk. Either sign of progress is enough: if n
        // stays at 5 but the count goes from 12 to 13, another pass follows.
        const int before = n;
        const std::uint64_t handed = run.getNumListsHandedToBlocks();
        PropKnownTypes(blocks, n, queue, mode, run, stats);
        // A walk that completed no block and moved no list leaves everything as it was: the next
        // pass would choose the same blocks again, and so would every later one.
        if (n == before && run.getNumListsHandedToBlocks() == handed) {
            break;
        }
    } while (n != 0);
    if (run.getTrace()) {
        utPrintf("Default propagation END : [[%d]] : \t-------------------------\n", static_cast<int>(mode));
    }
    if (stats != nullptr) {
        stats->numDefaultLoopIterations = iterations;
    }
}

void PropMgr::TypesProp::GetConstraintRuleAndPartitionOffsets(VNBlock** blocks, int n,
                                                              ConstrainedBlockSelectionRules& rules,
                                                              std::map<int, int>& partitions)
{
    // Levels, types and virtual marks are asked of the blocks themselves at the time of the call,
    // so no run is needed. The default loop uses the run's stored answers instead.
    rulesAndPartitions(
        blocks, n, rules, partitions, [](const VNBlock* block, int) { return compiledLevelOf(block); },
        [](const VNBlock* block, int) { return std::pair{block->getBlockType(), isVirtualBlock(block)}; });
}

// The slice must begin at the partition's offset. The choice is null for an empty slice, and under
// the general and conversion rules also when no block in it qualifies.
void PropMgr::TypesProp::GetConstrainedBlockFromPartition(VNBlock** blocks, int n, VNBlock*& chosen, PropMgr& run,
                                                          int level, ConstrainedBlockSelectionRules rules)
{
    chosen = nullptr;
    if (n <= 0) {
        return;
    }
    switch (rules) {
    case RULES_GENERAL:
        chosen = GetConstrainedNonVirtualOrDTypeConvBlockFromPartition(blocks, n, run, level, true);
        return;
    case RULES_CONVERSION_BLOCKS:
        chosen = GetConstrainedNonVirtualOrDTypeConvBlockFromPartition(blocks, n, run, level, false);
        return;
    case RULES_SUBSYSTEMS_FIRST:
        // The first subsystem whose enable or trigger input is still -1 wins. The scan ends at the
        // first block above the partition's level, since the slice itself runs on into later
        // partitions.
        for (int i = 0; i < n && run.levelOf(blocks[i]) <= level; ++i) {
            VNBlock* block = blocks[i];
            if (block->getBlockType() == SUBSYSTEM_BLOCK && (openControlInput(block, block->getGrEnablePort(), run) ||
                                                             openControlInput(block, block->getGrTriggerPort(), run))) {
                chosen = block;
                return;
            }
        }
        // When no subsystem waits for a control value, the slice's first block is taken whatever
        // its type, so this rule always yields a choice.
        chosen = blocks[0];
        return;
    case RULES_FIRST_BLOCK:
        break;
    }
    chosen = blocks[0];
}

// Picks the block with the largest share of known inputs, and falls back to outputs when no block
// with inputs qualifies. Two known of four inputs score 0.5 and beat one of three at 0.33. The
// comparison is strict, so on a tie the earlier block stays chosen.
VNBlock* PropMgr::TypesProp::GetConstrainedNonVirtualOrDTypeConvBlockFromPartition(VNBlock** blocks, int n,
                                                                                   PropMgr& run, int level,
                                                                                   bool skipConversionBlocks)
{
    if (n < 1) {
        return nullptr;
    }
    const vnPropSignal attribute = activeHandler(run).attribute();
    double best = -1.0;
    VNBlock* chosen = nullptr;
    // Types, marks and the logging answer as the run's start read them (the list is a part of the
    // run's working list, so its positions are not the run's).
    auto skipped = [&](const VNBlock* block) {
        const InternalBlockTypeEnum type = run.blockTypeOfListEntry(block, -1);
        return type == SUBSYSTEM_BLOCK || (skipConversionBlocks && type == DATATYPECONVERSION_BLOCK) ||
               run.hasFact(block, -1, PropMgr::FACT_VIRTUAL);
    };
    for (int i = 0; i < n && run.levelOf(blocks[i]) <= level; ++i) {
        fetchAheadOfAnyList(run, blocks, n, i);
        VNBlock* block = blocks[i];
        const int ports = block->getGrNumInputPorts();
        // Blocks without inputs are left to the second scan; passing them here would also divide
        // by zero below.
        if (skipped(block) || ports == 0) {
            continue;
        }
        double score;
        if (run.hasFact(block, -1, PropMgr::FACT_LOGGING)) {
            // This lies between the starting -1.0 and the lowest real score of 0, so a logging
            // block is chosen only when no other block with inputs qualifies.
            score = -0.5;
        } else {
            int known = 0;
            for (int p = 0; p < ports; ++p) {
                known += compValueOf(block->getCompInputPortRecordUnchecked(p), attribute) != -1 ? 1 : 0;
            }
            score = static_cast<double>(known) / ports;
        }
        if (score > best) {
            best = score;
            chosen = block;
        }
    }
    if (chosen != nullptr) {
        return chosen;
    }
    // Reached only if the first scan chose nothing, so best is still -1.0 and even a block with no
    // known output can win. Logging plays no part in this scan.
    for (int i = 0; i < n && run.levelOf(blocks[i]) <= level; ++i) {
        VNBlock* block = blocks[i];
        const int ports = block->getGrNumOutputPorts();
        if (skipped(block) || ports == 0) {
            continue;
        }
        int known = 0;
        for (int p = 0; p < ports; ++p) {
            known += compValueOf(block->getCompOutputPortRecordUnchecked(p), attribute) != -1 ? 1 : 0;
        }
        const double score = static_cast<double>(known) / ports;
        if (score > best) {
            best = score;
            chosen = block;
        }
    }
    // Null when each block up to the level was skipped or has no ports; the default loop then
    // passes over this partition.
    return chosen;
}

// A null queue skips only the push here; it is still passed on to the handler's state step. The
// block's own default is set before its state value goes to other blocks.
void PropMgr::TypesProp::SetCompDefaultPortTypeValue(VNBlock* block, PropMgr& run, BlocksQ* queue)
{
    if (queue != nullptr) {
        queue->push_back(block);
    }
    AttributeHandler& handler = activeHandler(run);
    handler.SetCompDefaultPortTypeValue(block);
    handler.propagateStateTypeValueToAllBlocks(block, queue, run);
}

void PropMgr::TypesProp::DataStoreSetCompDefaultPortTypePropInfo(VNBlock* block, vnPropSignal mode, BlocksQ* queue,
                                                                 PropMgr& run)
{
    // The port values are set first, because the list update that follows takes its content from
    // them.
    SetCompDefaultPortTypeValue(block, run, queue);
    UpdatePortTypeInfoUsingPortTypeValue(block, mode, run);
    const bool fromOutput = block->getBlockType() == DATASTOREREAD_BLOCK;
    // Port 0 is read just below, so a block without a port on the chosen side must leave here. A
    // read block is judged by its outputs, a write block by its inputs.
    if (fromOutput ? block->getGrNumOutputPorts() < 1 : block->getGrNumInputPorts() < 1) {
        return;
    }
    vnTypeInfo* list = fromOutput ? block->getCompOutputPortTypeInfo(0) : block->getCompInputPortTypeInfo(0);
    // A block for which the run has no interface keeps its values and lists but is handed nothing.
    if (EngInterface* own = run.getEngInterface(block)) {
        own->SetCompInputPortTypePropInfo(block, 0, list, mode, queue, run);
    }
}

void PropMgr::TypesProp::SetCompDefaultVirtualOrSSBlockPortTypePropInfo(VNBlock* block, vnPropSignal mode,
                                                                        BlocksQ* queue, PropMgr& run)
{
    AttributeHandler& handler = activeHandler(run);
    for (int p = 0; p < block->getGrNumInputPorts(); ++p) {
        vnTypeInfo* list = block->getCompInputPortTypeInfo(p);
        // Ports without a list, or with a fully known one, are left alone, so only lists that gain
        // something from the default are handed on.
        if (list != nullptr && vnTypeInfo::GetRate(list) != vnTypeInfo::RATE_KNOWN) {
            // The list's present value is read before the call changes the list. Filling comes
            // before the hand-over, so the block receives the completed list.
            vnTypeInfo::SetUnknownValues(list, vnTypeInfo::GetValue(list, run), handler.GetDefaultTypeValue(run), run);
            SetCompInputPortTypePropInfo(block, p, list, mode, queue, run);
        }
    }
    for (int p = 0; p < block->getGrNumOutputPorts(); ++p) {
        vnTypeInfo* list = block->getCompOutputPortTypeInfo(p);
        if (list != nullptr && vnTypeInfo::GetRate(list) != vnTypeInfo::RATE_KNOWN) {
            vnTypeInfo::SetUnknownValues(list, vnTypeInfo::GetValue(list, run), handler.GetDefaultTypeValue(run), run);
            SetCompOutputPortTypePropInfo(block, p, list, mode, queue, run);
        }
    }
}

void PropMgr::TypesProp::InitConstrainedBlockPortTypeValuesAndTypeInfos(VNBlock* block, vnPropSignal mode,
                                                                        BlocksQ* queue, PropMgr& run)
{
    const InternalBlockTypeEnum type = block->getBlockType();
    // The virtual test comes first, so a virtual block takes this path whatever its type. Here the
    // lists are completed and handed on; in the other two branches the port values are set first
    // and the lists follow from them.
    if (isVirtualBlock(block) || type == INPORT_BLOCK || type == SUBSYSTEM_BLOCK) {
        SetCompDefaultVirtualOrSSBlockPortTypePropInfo(block, mode, queue, run);
    } else if (type == DATASTOREREAD_BLOCK || type == DATASTOREWRITE_BLOCK) {
        DataStoreSetCompDefaultPortTypePropInfo(block, mode, queue, run);
    } else {
        SetCompDefaultPortTypeValue(block, run, queue);
        UpdatePortTypeInfoUsingPortTypeValue(block, mode, run);
    }
}

// Virtual, inport and subsystem blocks give true without a look at their ports. Any other block
// gives true only if no input or output value is -1, so one without ports also gives true.
bool PropMgr::TypesProp::CheckIfConstrainedBlockPortTypeValuesAreUnset(VNBlock* block, PropMgr& run)
{
    const InternalBlockTypeEnum type = block->getBlockType();
    if (isVirtualBlock(block) || type == INPORT_BLOCK || type == SUBSYSTEM_BLOCK) {
        return true;
    }
    AttributeHandler& handler = activeHandler(run);
    for (int p = 0; p < block->getGrNumInputPorts(); ++p) {
        if (handler.GetCompInputPortTypeValue(block, p) == -1) {
            return false;
        }
    }
    for (int p = 0; p < block->getGrNumOutputPorts(); ++p) {
        if (handler.GetCompOutputPortTypeValue(block, p) == -1) {
            return false;
        }
    }
    return true;
}

} // namespace vn_propagation

VN_FILE_STATICS();
