/*
 * Searches a model's block graphs for misuse of initialize, terminate and reset subsystems and
 * hands back the first problem as a diagnostic, or null. The graph walks are recursive and stop at
 * the first hit, so a model with several problems reveals them one call at a time. The checks
 * share no state except through the function catalogue, where the compiled-mode contents walk
 * records which functions these subsystems call. CheckAllVantricFunctionsForInvalidCall reads
 * those records, so it finds nothing unless that walk has run first.
 */
#include "langblocks/subsys/InitTermResetMgrImpl.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <tuple>
#include <vector>

namespace {

// Null input, another block type and a failed cast all give null, so callers need a single test.
const SubsystemBlock* asSubsystem(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                         : nullptr;
}

vnsvDiagnosticImpl* diagnostic(const resource_core::BaseMsgID& message)
{
    return vnsvCreateDiagnostic(message, "");
}

// False when the graph has no diagram or the diagram has no compile data, so the rule stays in
// force by default. The graph itself must not be null.
bool waivesCompanyRule(const vnGraph* graph) noexcept
{
    const VNRootBD* diagram = graph->getBlockDiagram();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    return compiled != nullptr && compiled->getWaiveIRTCompanyRule();
}

// The graph's ordinary blocks: every block but the input and output blocks.
bool isOrdinaryBlock(const VNBlock* block) noexcept
{
    switch (block->getBlockType()) {
    case INPORT_BLOCK:
    case INPORTSHADOW_BLOCK:
    case OUTPORT_BLOCK:
        return false;
    default:
        return true;
    }
}

// One reset setting. The block is the reset subsystem for the top model and the model block for a
// referenced one, whose path goes into the message.
struct ResetSpec {
    const VNBlock* block;
    std::u16string name;
    bool initializes;
};

// Goes down into every subsystem that owns a graph. A name is added once per model block that
// declares it, so it can appear several times.
void collectReferencedSpecs(const vnGraph* graph, std::vector<ResetSpec>& specs)
{
    for (const VNBlock* block : graph->getBlocks()) {
        if (!isOrdinaryBlock(block)) {
            continue;
        }
        if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            for (const auto& [name, initializes] : VnGrClasses::GetVNContext().getRefModelResetSpecs(block)) {
                specs.push_back({block, name, initializes});
            }
        } else if (block->getBlockType() == SUBSYSTEM_BLOCK && block->getOwnedGraph() != nullptr) {
            collectReferencedSpecs(block->getOwnedGraph(), specs);
        }
    }
}

// Unlike the walk above, this one does not look inside an initialize, terminate or reset
// subsystem; it descends only into the other subsystems.
void collectTopSpecs(const vnGraph* graph, std::vector<ResetSpec>& specs)
{
    for (const VNBlock* block : graph->getBlocks()) {
        const SubsystemBlock* subsystem = isOrdinaryBlock(block) ? asSubsystem(block) : nullptr;
        if (subsystem == nullptr) {
            continue;
        }
        if (subsystem->IsCustomResetWithInitializeSubsystem() || subsystem->IsCustomResetSubsystem()) {
            specs.push_back({subsystem, subsystem->GetResetEventName().ustring(),
                             subsystem->IsCustomResetWithInitializeSubsystem()});
        } else if (!subsystem->GetIsAnInitTermOrResetSubsystem() && subsystem->get_subsystem_graph() != nullptr) {
            collectTopSpecs(subsystem->get_subsystem_graph(), specs);
        }
    }
}

} // namespace

vnsvDiagnosticImpl* InitTermResetMgrImpl::FindIfGraphContainsMultipleInitTermSS(const vnGraph* graph)
{
    bool seenInitialize = false;
    bool seenTerminate = false;
    bool seenOther = false;
    std::unordered_set<std::string> identifiers;
    if (vnsvDiagnosticImpl* found =
            FindIfGraphContainsMultipleInitTermSS(graph, seenInitialize, seenTerminate, identifiers, seenOther)) {
        return found;
    }
    // Example: a level with one terminate subsystem and otherwise only virtual blocks gives the
    // diagnostic; a non-virtual block beside it, even one inside a virtual subsystem, prevents it.
    // With a null graph no flag is set, so the condition fails before waivesCompanyRule can use
    // the pointer.
    if (!seenOther && (seenInitialize || seenTerminate || !identifiers.empty()) && !waivesCompanyRule(graph)) {
        return diagnostic(Vantric::Subsystems::NoNonVirtualBlocksAlongWithIRT(graph->getFullPath(false)));
    }
    return nullptr;
}

// The flags are references because a virtual subsystem opens no new level: an initialize subsystem
// here and another inside a neighbouring virtual subsystem count as two. The second one met gives
// the error, with the path of the graph that holds it.
vnsvDiagnosticImpl* InitTermResetMgrImpl::FindIfGraphContainsMultipleInitTermSS(
    const vnGraph* graph, bool& seenInitialize, bool& seenTerminate, std::unordered_set<std::string>& resetIdentifiers,
    bool& seenOtherNonVirtualBlock)
{
    if (graph == nullptr) {
        return nullptr;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        const SubsystemBlock* subsystem = asSubsystem(block);
        if (subsystem == nullptr) {
            if (!block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL)) {
                seenOtherNonVirtualBlock = true;
            }
            continue;
        }
        if (subsystem->GetIsAnInitTermOrResetSubsystem()) {
            if (subsystem->IsInitializeSubsystem()) {
                if (seenInitialize) {
                    return diagnostic(Vantric::Subsystems::MultipleInitSubsysAtSameLevel(graph->getFullPath(false)));
                }
                seenInitialize = true;
            } else if (subsystem->IsTerminateSubsystem()) {
                if (seenTerminate) {
                    return diagnostic(Vantric::Subsystems::MultipleTermSubsysAtSameLevel(graph->getFullPath(false)));
                }
                seenTerminate = true;
            } else if (subsystem->IsCustomResetSubsystem() || subsystem->IsCustomResetWithInitializeSubsystem()) {
                std::string identifier = subsystem->getResetIdentifier();
                if (resetIdentifiers.contains(identifier)) {
                    return diagnostic(Vantric::Subsystems::MultipleResetSSWithSameIDAtSameLevel(
                        identifier, graph->getFullPath(false)));
                }
                resetIdentifiers.insert(std::move(identifier));
            }
            continue;
        }
        if (subsystem->getSubsystemType() == SUBSYSTEM_VIRTUAL) {
            if (vnsvDiagnosticImpl* found =
                    FindIfGraphContainsMultipleInitTermSS(subsystem->get_subsystem_graph(), seenInitialize,
                                                          seenTerminate, resetIdentifiers, seenOtherNonVirtualBlock)) {
                return found;
            }
            continue;
        }
        // Set whatever the subsystem holds, since it is company for this level. The one-argument
        // overload then starts with new flags, so an initialize subsystem inside does not clash
        // with one outside.
        seenOtherNonVirtualBlock = true;
        if (subsystem->get_subsystem_graph() != nullptr) {
            if (vnsvDiagnosticImpl* found = FindIfGraphContainsMultipleInitTermSS(subsystem->get_subsystem_graph())) {
                return found;
            }
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* InitTermResetMgrImpl::FindIRTFcnWithInvalidBlocksInGraph(const vnGraph* graph, bool preCompile)
{
    if (graph == nullptr) {
        return nullptr;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        const SubsystemBlock* subsystem = asSubsystem(block);
        if (subsystem == nullptr) {
            continue;
        }
        if (subsystem->GetIsAnInitTermOrResetSubsystem()) {
            // A validator per subsystem keeps the entries of one out of another's diagnostic. In
            // compiled mode the walk also marks the called functions, so returning on an error
            // leaves the subsystems after it unmarked.
            IRTFunctionValidator validator(subsystem);
            validator.DetectIfSystemHasInvalidBlocks(subsystem, preCompile);
            if (!validator.getBlockErrorSet().empty()) {
                return validator.prepareError();
            }
            continue;
        }
        if (vnsvDiagnosticImpl* found =
                FindIRTFcnWithInvalidBlocksInGraph(subsystem->get_subsystem_graph(), preCompile)) {
            return found;
        }
    }
    return nullptr;
}

// Example: R1 as a plain reset in the top model and R1 with initialize in a referenced model
// conflict. The same choice on both sides, or a name found on one side only, passes. Referenced
// models are not compared with each other.
vnsvDiagnosticImpl* InitTermResetMgrImpl::FindConflictInResetSpecs(const vnGraph* rootGraph)
{
    if (rootGraph == nullptr) {
        return nullptr;
    }
    std::vector<ResetSpec> referenced;
    collectReferencedSpecs(rootGraph, referenced);
    if (referenced.empty()) {
        return nullptr;
    }
    std::vector<ResetSpec> top;
    collectTopSpecs(rootGraph, top);
    for (const ResetSpec& model : referenced) {
        for (const ResetSpec& own : top) {
            if (own.name == model.name && own.initializes != model.initializes) {
                return diagnostic(Vantric::Subsystems::ConflictingResetSpecificationsInTopAndSubModel(
                    model.name, rootGraph->getFullPath(false), model.block->getFullPath(false)));
            }
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* InitTermResetMgrImpl::CheckAllVantricFunctionsForInvalidCall(const VNRootBD* diagram)
{
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled == nullptr) {
        return nullptr;
    }
    for (const auto& function : compiled->getCompFunctionCatalog().getFunctions()) {
        if (function->getIRTCallers().empty()) {
            continue;
        }
        const VNBlock* caller = function->getIRTCallers().front().first;
        ErrorSet reasons = function->getIRTBlockErrorReasonSet();
        if (reasons.empty()) {
            continue;
        }
        VantricFunctionValidator validator(function.get());
        validator.setBlockErrorSet(std::move(reasons));
        // prepareError takes the path in its message from the system block, so the caller has to
        // be set before it runs.
        validator.setSystemBlock(caller);
        return validator.prepareError();
    }
    return nullptr;
}

VN_FILE_STATICS();
