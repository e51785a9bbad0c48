// Diagrams driven from outside through function calls: the export-function flag, the tie between
// root function-call inports and asynchronous task blocks, the blocks the engine
// inserts for root function-call inports, and the settings such diagrams need.

#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The constants with BLOCK in their names are type codes compared with what typeOf returns.
// DATASET_SAVE_FORMAT is compared with the configured save format instead.
constexpr int ASYNC_TASK_SPEC_BLOCK = 6;
constexpr int SIL_WRAPPER_BLOCK = 85;
constexpr int VARIANT_SOURCE_BLOCK = 146;
constexpr int VARIANT_SINK_BLOCK = 147;
constexpr int DATASET_SAVE_FORMAT = 4;
constexpr int OUTPORT_BLOCK_TYPE = 89;
// Limits one diagnostic: with 12 undriven task blocks, the first 10 are listed and the search
// stops at the 11th.
constexpr std::size_t MAX_NOT_DRIVEN_REPORTS = 10;

int typeOf(const VNBlock* block)
{
    // Dereferences block without a check, so callers must rule out null first, as
    // rootGraphHasOutport does.
    return static_cast<int>(block->getBlockType());
}

bool excluded(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    // A block without a context counts as not excluded.
    return context != nullptr && context->isBlockExcluded(block);
}

// Joins a diagnostic into the result; one without items is dropped.
void collect(vnsvDiagnosticImpl*& result, vnsvDiagnosticImpl* diagnostic)
{
    // Callers start with a null result, and it stays null while only empty diagnostics arrive.
    // That is how they tell that nothing was found. The diagnostic passed in must not be used
    // after this call.
    if (vnsvGetNumItemsInDiagnostic(diagnostic) == 0) {
        vnsvDiscardDiagnostic(diagnostic);
        return;
    }
    vnsvConcatenateDiagnosticsNoCheck(result, diagnostic, false);
}

[[noreturn]] void throwMessage(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(message), nullptr);
}

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// The asynchronous task block the inport drives, found by walking every destination of the
// inport: through inline variant blocks, into each one and back out to the next destination of the
// block before it, so that a destination after a variant still counts. Several destinations beside
// an asynchronous task block are an error of the inport.
AsyncTaskSpecBlock* walkInportDestinations(VNBlock* inport)
{
    // Depth-first walk with an explicit stack. Each Level holds the block whose destinations are
    // being listed, the last destination returned (null at the start) and the variant choice
    // handed to the engine. Example: the inport feeds variant V, which leads to task T, and also
    // feeds block B. V is pushed, T makes count 1, V's level runs out and is popped, then B makes
    // count 2, so the inport is reported.
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    struct Level {
        const VNBlock* source;
        const VNBlock* previous;
        int choice;
    };
    std::vector<Level> stack{{inport, nullptr, 0}};
    std::set<const VNBlock*> entered; // a variant block is walked once, however it is reached
    int count = 0;
    AsyncTaskSpecBlock* found = nullptr;
    // Null if the block is not an InportBlock. A task reached from it would then keep a null
    // driving inport and be reported as not driven.
    auto* drivingInport = dynamic_cast<InportBlock*>(inport);
    while (!stack.empty()) {
        Level& level = stack.back();
        VNBlock* d = engine.getNextDstThroughVirtualConnections(level.source, level.previous, level.choice);
        // Null ends the list for this source; the walk resumes at the level below, or stops when
        // the stack is empty.
        if (d == nullptr) {
            stack.pop_back();
            continue;
        }
        // Must be stored before the variant branch continues. Otherwise the next pass over this
        // level would ask for the same destination again and the walk could not move on.
        level.previous = d;
        if (InlineVariantBlock::IsBlockInlineVariantBlock(d)) {
            // Starts from the enclosing level's choice, and only a variant valid for
            // comment-through replaces it. A source goes on with 0; a sink goes on with its active
            // variant index, so index 2 pushes a level with choice 2. Other inline variants pass
            // the current choice along.
            int choice = level.choice;
            if (const auto* variant = dynamic_cast<const InlineVariantBlock*>(d)) {
                if (typeOf(d) == VARIANT_SOURCE_BLOCK && variant->IsVariantSrcValidForCommentThrough()) {
                    choice = 0;
                } else if (typeOf(d) == VARIANT_SINK_BLOCK &&
                           variant->IsVariantSinkValidForCommentThrough(variant->getCompiledActiveVariantIndex())) {
                    choice = variant->getCompiledActiveVariantIndex();
                }
            }
            // insert reports false for a variant already entered, which also keeps a loop of
            // variants from being walked without end.
            if (entered.insert(d).second) {
                stack.push_back({d, nullptr, choice}); // `level` is not used past this point
            }
            continue;
        }
        // Counts each destination that is not an inline variant block, task blocks included, so an
        // inport driving two task blocks is rejected as well.
        ++count;
        if (typeOf(d) == ASYNC_TASK_SPEC_BLOCK) {
            if (auto* task = dynamic_cast<AsyncTaskSpecBlock*>(d)) {
                task->setDrivingInport(drivingInport);
                task->updateBaseTaskName();
                found = task;
            }
        }
    }
    // Several destinations are an error only if a task block is among them; an inport that fans
    // out to ordinary blocks passes and returns null.
    if (found != nullptr && count > 1) {
        inport->CreateDiagnosticAndThrow(Vantric::FcnCall::RootInportFcnCallWithAsyncTaskSpecBlkMultDsts(pathOf(inport)),
                                         "");
    }
    return found;
}

// The engine's rapid-accelerator status of the diagram; a status that is not recorded, or not
// recorded as a status, counts as no rapid-accelerator run.
int rapidAcceleratorStatus(const VNRootBD& diagram)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, which makes
    // the fallback to 0 below possible.
    const auto* status =
        boost::any_cast<vnRapidAcceleratorSimStatus>(&vnBlockDiagramSimParams::of(diagram).get("RapidAcceleratorSimStatus"));
    return status == nullptr ? 0 : status->status;
}

bool rootGraphHasOutport(const VNRootBD& diagram)
{
    const vnGraph* root = diagram.getRootGraph();
    if (root == nullptr) {
        return false;
    }
    // Looks at the blocks directly in the root graph only and does not descend into subsystems.
    // Null entries are skipped because typeOf dereferences its argument.
    for (const VNBlock* block : root->getBlocks()) {
        if (block != nullptr && typeOf(block) == OUTPORT_BLOCK_TYPE) {
            return true;
        }
    }
    return false;
}

} // namespace

// Works in stages: classify the diagram, check the inports for duplicates, clear old ties, walk
// each inport to set new ones, then check the result from the tasks' side and from the inports'
// side. The last two checks read the ties made by the walk, so they cannot be moved ahead of it.
void VnFcnCallMgr::setExportFcnDiagramFlag(VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return;
    }
    std::vector<VNBlock*> inports;
    std::vector<VNBlock*> tasks;
    bool hasCallable = false;
    // One call gives the classification and fills both block lists and hasCallable.
    const bool isExport = VnFcnCallUtil::GetBdIsExportFcnMdlFull(diagram, &inports, &tasks, &hasCallable);
    // insertBlocksForFcnCallRootInports and checkBdSettingsForModelBlockFcnCalls read this flag
    // back from the diagram, so it has to be set before they run.
    diagram->setIsExportFcnDiagram(isExport);
    GetRootIOFcnCallInfo(diagram).setExportFcnDiagramFlag(hasCallable);

    for (const VNBlock* inport : inports) {
        CheckDuplicateInportForFcnCallRootInport(inport);
    }
    // The duplicate check above applies to diagrams without task blocks too; the steps below
    // concern task blocks alone.
    if (tasks.empty()) {
        return;
    }

    // Clears ties left by an earlier call. A task whose inport has since been disconnected would
    // otherwise still look driven in the check below.
    for (VNBlock* block : tasks) {
        if (auto* task = dynamic_cast<AsyncTaskSpecBlock*>(block)) {
            task->setDrivingInport(nullptr);
        }
    }
    // In the order of the root graph, so that the reports do not depend on addresses.
    std::vector<std::pair<VNBlock*, AsyncTaskSpecBlock*>> driven;
    driven.reserve(inports.size());
    for (VNBlock* inport : inports) {
        // Each inport gets an entry, with a null task when it drives none; the mixed-connection
        // check needs those null entries.
        driven.emplace_back(inport, walkInportDestinations(inport));
    }

    vnsvDiagnosticImpl* notDriven = nullptr;
    std::size_t reports = 0;
    for (VNBlock* block : tasks) {
        auto* task = dynamic_cast<AsyncTaskSpecBlock*>(block);
        // Ties were cleared before the walk, so a null driving inport here means that no inport
        // reached this task.
        if (task == nullptr || task->getDrivingInport() != nullptr) {
            continue;
        }
        if (reports == MAX_NOT_DRIVEN_REPORTS) {
            break;
        }
        ++reports;
        collect(notDriven,
                block->CreateDiagnostic(Vantric::FcnCall::AsyncTaskSpecBlkNotDrivenByRootInportFcnCall(pathOf(block)), ""));
    }
    if (notDriven != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(notDriven, nullptr);
    }

    // Either all listed inports drive a task block or none does. If A drives task T and B drives
    // none, the outer loop stops at B, the inner one finds A, and the error names A, T and B. If
    // no inport drives a task, the inner loop finds nothing and no error is raised.
    for (const auto& [inport, task] : driven) {
        if (task != nullptr) {
            continue;
        }
        for (const auto& [withInport, withTask] : driven) {
            if (withTask != nullptr) {
                withInport->CreateDiagnosticAndThrow(
                    Vantric::FcnCall::MixedRootFcnCallInportToAsyncTaskSpecConnections(
                        diagram->getDisplayName(), pathOf(withInport), pathOf(withTask), pathOf(inport)),
                    "");
            }
        }
    }
}

// Gathers problems instead of stopping at the first, so one call can report several settings. Each
// required setting is recorded before its current value is checked, and therefore whether or not
// that check passes.
vnsvDiagnosticImpl* VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(VNRootBD* diagram, bool isExportFcn,
                                                                      bool isFcnOnlyExportFcn)
{
    if (diagram == nullptr) {
        return nullptr;
    }
    const std::u16string name = diagram->getDisplayName();
    vnsvDiagnosticImpl* result = nullptr;
    auto problem = [&](const resource_core::BaseMsgID& message) {
        collect(result, vnsvCreateDiagnosticFromMessageID(message));
    };

    // 1. Dataset logging of root outputs.
    if (GetRootIOFcnCallInfo(diagram).hasRootInportFcnCallGenBlocks() && BDConfigSetInfo::getDataIOComponentSaveOutput(diagram) &&
        BDConfigSetInfo::getDataIOComponentSaveFormat(diagram) == DATASET_SAVE_FORMAT && rootGraphHasOutport(*diagram)) {
        // The tests below form one chain, so at most one dataset problem is reported. Without a
        // compiled diagram the mode counts as 0, which rules out the second test.
        const VNCompBD* compiled = diagram->getCompBD();
        const int simulationMode = compiled == nullptr ? 0 : compiled->getSimulationMode();
        if (VNFEAT_ExpFcnMdlDatasetLogging->value() == 0) {
            problem(Vantric::FcnCall::DatasetOutputLoggingNotAllowedForRootIOFcnCallMdl(name));
        } else if (VNFEAT_ExpFcnMdlDatasetLoggingSILWrapper->value() == 0 && (simulationMode == 3 || simulationMode == 4)) {
            problem(Vantric::FcnCall::DatasetOutputLoggingNotAllowedForRootIOFcnCallMdlInSILMode(name));
        } else if (!diagram->getIsExportFcnDiagram()) {
            problem(Vantric::FcnCall::DatasetOutputLoggingNotAllowedForAsyncFcnCallMdl(name));
        }
    }

    // 2. Scheduling.
    if (diagram->getIsExportFcnDiagram() || isFcnOnlyExportFcn) {
        if (BDConfigSetInfo::getConcurrentTasks(diagram)) {
            problem(Vantric::FcnCall::ExportFcnModelCannotExecConcurrently(name));
        }
        // For this setting the accepted current value is 0; anything else is reported against the
        // required "Unconstrained".
        diagram->addRequiredSetting("SampleTimeConstraint", {"Unconstrained"});
        if (diagram->getSTConstraint() != 0) {
            problem(Vantric::FcnCall::ExportFcnModelInvalidSampleTimeConstraint(name));
        }
    } else {
        // insertBlocksForFcnCallRootInports passes the diagram's own export flag, which is false
        // in this branch, so its calls enter here. The argument makes a difference only for a
        // caller that passes another value.
        if (!isExportFcn) {
            diagram->addRequiredSetting("MultiTaskRateTransMsg", {"error"});
            // In the message settings compared with 2 in this function, 2 is the value accepted
            // where "error" is required.
            if (VNRootBDAPI::getMultiTaskRateTransMsg(diagram, -1) != 2) {
                problem(Vantric::FcnCall::FcnCallRootInvMultiTaskRateTransMsg(name));
            }
            diagram->addRequiredSetting("MultiTaskDSMMsg", {"error"});
            if (VNRootBDAPI::getMultiTaskDSMMsg(diagram) != 2) {
                problem(Vantric::FcnCall::FcnCallRootInvMultiTaskDSMMsg(name));
            }
        }
        diagram->addRequiredSetting("MultiTaskCondExecSysMsg", {"error"});
        if (VNRootBDAPI::getMultiTaskCondExecSysMsg(diagram) != 2) {
            problem(Vantric::FcnCall::FcnCallRootInvMultiTaskCondExecSysMsg(name));
        }
    }

    // 3. Initialization and buses.
    diagram->addRequiredSetting("UnderSpecifiedInitializationDetection", {"Simplified"});
    diagram->addRequiredSetting("StrictBusMsg", {"ErrorLevel1", "WarnOnBusTreatedAsVector", "ErrorOnBusTreatedAsVector"});
    if (!BDConfigSetInfo::getDebugComponentSimplifiedInitMode(diagram)) {
        problem(Vantric::FcnCall::FcnCallRootNeedSimplifiedInitMode(name));
        if (diagram->getStrictBusMsg() < 2) {
            problem(Vantric::FcnCall::FcnCallRootInvStrictBusMsg(name));
        }
    }

    // 4. Function-call connections.
    diagram->addRequiredSetting("InvalidFcnCallConnMsg", {"error"});
    if (VNRootBDAPI::getInvalidFcnCallConnMsg(diagram, -1) != 2) {
        problem(Vantric::FcnCall::FcnCallRootInvInvalidFcnCallConnMsg(name));
    }
    return result;
}

// Throws at the first failed check, in the order of the numbered steps, and only the last step
// gathers several problems into one error. The inserted blocks and the settings recorded before a
// throw are not undone here.
void VnFcnCallMgr::insertBlocksForFcnCallRootInports(VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return;
    }
    RootIOFcnCallInfo& info = GetRootIOFcnCallInfo(diagram);
    const vnGraph* root = diagram->getRootGraph();
    // A missing root graph gives 0 inports, which also keeps the loop below from dereferencing
    // root.
    const int n = root == nullptr ? 0 : root->getPortMap().nInports();
    // The record is started before the loop inserts blocks and is asked about them only after it.
    // Keep that order, since the answer has to cover the blocks of this compilation.
    info.initialize();

    // 2. The engine inserts the blocks of each root function-call inport (a wrapper diagram has its
    // own already).
    const bool wrapper = diagram->getExportFcnSILWrapperBlock() != nullptr;
    const VNBlock* first = nullptr;
    for (int i = 0; i < n; ++i) {
        VNBlock* inport = root->getPortMap().inport(i);
        // Null and excluded inports are dropped before the function-call test, so an excluded
        // inport neither gets blocks nor becomes the one named in messages.
        if (inport == nullptr || excluded(inport) || !IsRootInportFcnCall(inport)) {
            continue;
        }
        if (!wrapper) {
            // The index passed is the position among all root inports, not among the function-call
            // ones: a data inport at 0 followed by a function-call inport at 1 passes 1.
            VnGrClasses::GetVNContext().insertBlocksForFcnCallRootInport(inport, diagram, i);
        }
        // Recorded for wrapper diagrams as well, because later messages name this inport.
        if (first == nullptr) {
            first = inport;
        }
    }

    // 3. Nothing to check without function calls at the root.
    const bool hasRootFcnCall = info.hasRootInportFcnCallGenBlocks();
    const bool isExport = diagram->getIsExportFcnDiagram();
    // True for an export diagram without function-call generator blocks at the root. Past the
    // return below, either hasRootFcnCall or isFcnOnly holds and never both, which later branches
    // rely on.
    const bool isFcnOnly = isExport && !hasRootFcnCall;
    if (!hasRootFcnCall && !isFcnOnly) {
        return;
    }
    const std::u16string name = diagram->getDisplayName();
    // Empty when no inport passed the filter in the loop above.
    const std::u16string firstPath = pathOf(first);

    // 4.-6. What the code-generation target must offer.
    const VNCompBD* compiled = diagram->getCompBD();
    const int targetType = diagram->getModelRefTargetType();
    // Needs a compiled diagram, a mode field whose low two bits equal 1, and a target type other
    // than 1. A mode field of 5 gives 5 & 3 = 1 and qualifies; 6 gives 2 and does not. The null
    // test must come first, as it guards getModeField.
    const bool targetChecks = compiled != nullptr && (compiled->getModeField() & 0x3) == 1 && targetType != 1;
    if (isExport && targetChecks && hasRootFcnCall && VNRootBDAPI::getXCGMultiInstanceDPTCode(diagram) &&
        !VNRootBDAPI::getIsCPPClassGenMode(diagram) && VNFEAT_ExpFcnMdlReusableInterface->value() != 1) {
        throwMessage(Vantric::FcnCall::MultiInstanceDPTCodeNotSupportedForExpFcnMdl(name));
    }
    if (targetChecks && targetType == 0) {
        // Concurrency counts only if the setting is on and bit 0x4 of flagByte is set: 0x6 has
        // that bit, 0x3 does not.
        const bool concurrent = BDConfigSetInfo::getConcurrentTasks(diagram) && (diagram->getEditParams().flagByte & 0x4) != 0;
        const int raccel = rapidAcceleratorStatus(*diagram);
        // True only when no sample main is generated and neither exemption applies, that is,
        // neither code-only generation nor AUTOSAR.
        const bool noSampleMain = !VNRootBDAPI::getGenerateSampleDPTMain(diagram) &&
                                  !VNRootBDAPI::getXCGGenerateCodeOnly(diagram, -1) && !VNRootBDAPI::getUsesAutosar(diagram);
        // raccel and concurrent give four cases. Both set is rejected here, neither set goes
        // through the detailed checks below, and exactly one set skips them.
        if (raccel != 0 && concurrent) {
            throwMessage(Vantric::FcnCall::NoXCGForRootFcnCallInport(name, firstPath));
        }
        if (raccel == 0 && !concurrent) {
            const bool dpt = VNRootBDAPI::getIsDPTTarget(diagram);
            if (!isExport) {
                // With this feature at 0 every non-export diagram that gets here is rejected,
                // whatever its other settings, so it is tested before them.
                if (VNFEAT_AsyncFcnCallModelTopLevelBuild->value() == 0) {
                    throwMessage(Vantric::FcnCall::NoXCGForRootFcnCallInport(name, firstPath));
                }
                if (!dpt) {
                    throwMessage(Vantric::FcnCall::RootFcnCallInportMustBeBuiltWithDPT(name, firstPath));
                }
                if (VNRootBDAPI::getClassicCallInterface(diagram)) {
                    throwMessage(Vantric::FcnCall::RootFcnCallInportDoesNotSupportClassicCallInterface(name, firstPath));
                }
                if (noSampleMain) {
                    throwMessage(Vantric::FcnCall::RootFcnCallInportRequiresSampleDPTMain(name, firstPath));
                }
            } else {
                // Export diagrams do not depend on the top-level build feature, but they have one
                // more check than the branch above: file logging must be off.
                if (!dpt) {
                    throwMessage(Vantric::FcnCall::ExportFcnModelMustBeBuiltWithDPT(name));
                }
                if (VNRootBDAPI::getXCGDvfFileLogging(diagram)) {
                    throwMessage(Vantric::FcnCall::ExportFcnModelDvfFileLoggingNotSupported(name));
                }
                if (VNRootBDAPI::getClassicCallInterface(diagram)) {
                    throwMessage(Vantric::FcnCall::ExportFcnModelDoesNotSupportClassicCallInterface(name));
                }
                if (noSampleMain) {
                    throwMessage(Vantric::FcnCall::ExportFcnModelRequiresSampleDPTMain(name));
                }
            }
        }
    }

    // 7. The solver.
    diagram->addRequiredSetting("SolverType", {"Fixed-step"});
    const bool fixedStep = diagram->getSolverType() == 2;
    // A solver that is not fixed-step throws in either branch. Without root function calls
    // isFcnOnly must be true, so the inner test catches it; with them the else branch does.
    // Whatever continues past this step is fixed-step.
    if (fixedStep || !hasRootFcnCall) {
        if (isFcnOnly && !fixedStep) {
            throwMessage(Vantric::FcnCall::NoVarStepSolverForVantricFunction(name));
        }
        if (isExport) {
            diagram->addRequiredSetting("Solver", {"FixedStepDiscrete"});
            const std::string solver = BDConfigSetInfo::getSolverComponentSolverName(diagram);
            // "FixedStepAuto" is accepted too, although "FixedStepDiscrete" is the only value
            // recorded as required.
            if (solver != "FixedStepDiscrete" && solver != "FixedStepAuto") {
                throwMessage(Vantric::FcnCall::ExportFcnModelSolverName(name));
            }
            if (diagram->getPositivePriorityOrder()) {
                throwMessage(Vantric::FcnCall::ExportFcnModelNoPriorityOrder(name));
            }
        }
    } else {
        throwMessage(Vantric::FcnCall::NoVarStepSolverForRootFcnCall(name, firstPath));
    }

    // 8. Algebraic loops of referenced models.
    diagram->addRequiredSetting("ModelReferenceMinAlgLoopOccurrences", {"off"});
    if (BDConfigSetInfo::getModelRefComponentMinAlgLoopOccurrences(diagram)) {
        if (hasRootFcnCall) {
            throwMessage(Vantric::FcnCall::NoModelRefMinAlgLoopForRootFcnCallInport(name, firstPath));
        }
        // Reached only without root function calls, so the diagram is function-only and there is
        // no inport to name.
        throwMessage(Vantric::FcnCall::NoModelRefMinAlgLoopForVantricFunction(name));
    }

    // 9. The configuration problems, as causes of one error.
    vnsvDiagnosticImpl* problems = checkBdSettingsForModelBlockFcnCalls(diagram, isExport, isFcnOnly);
    // Null is the normal end: no configuration problem was found.
    if (problems == nullptr) {
        return;
    }
    vnsvDiagnosticImpl* top =
        hasRootFcnCall ? vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::FcnCallRootInportInvDiagSettings(name, firstPath))
                       : vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::VantricFunctionInvDiagSettings(name));
    if (vnsvGetNumItemsInDiagnostic(problems) > 0) {
        // Attaches the problems as the cause of the last item of top; with one item that is index
        // 0. They are then part of top and must not be discarded separately, unlike in the branch
        // below.
        vnsvAddCauseToDiagnosticItem(top, vnsvGetNumItemsInDiagnostic(top) - 1, problems);
    } else {
        vnsvDiscardDiagnostic(problems);
    }
    vnsvThrowIExceptionFromDiagnostic(top, nullptr);
}

void* VnFcnCallMgr::getExpFcnMdlRootFcnCallNumCallsPtr(const VNBlock* block, vnSimBlock_tag* simBlock)
{
    if (simBlock == nullptr) {
        return nullptr;
    }
    int k = 0;
    // Inside a wrapper block the counter is picked by the position of the given block in the
    // wrapper; for any other block the index stays 0.
    if (simBlock->block != nullptr && typeOf(simBlock->block) == SIL_WRAPPER_BLOCK) {
        k = VnGrClasses::GetVNContext().getBlockIndexInWrapperBlock(block, simBlock->block);
    }
    if ((simBlock->flags & vnSimBlock_tag::FLAG_DWORK_ARRAY) != 0) {
        // A negative index or a missing array gives null, so callers must check the result. With
        // index 2 the third entry is returned.
        return simBlock->dworks == nullptr || k < 0 ? nullptr : simBlock->dworks[k];
    }
    // Without the array flag there is a single work pointer, and the index plays no part.
    return simBlock->dwork;
}
