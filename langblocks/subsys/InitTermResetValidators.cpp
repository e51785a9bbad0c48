// The validators of initialize, terminate and reset subsystems and of the callable functions they
// call (InitTermResetMgrImpl::SystemValidator and its two kinds).

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/InitTermResetMgrImpl.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <unordered_set>

using IRTUtils::IRTErrorReason;

namespace {

// Block types judged by code.
constexpr int TYPE_ALWAYS_STATES_A = 8;
constexpr int TYPE_ALWAYS_STATES_B = 28;
constexpr int TYPE_NOT_ALLOWED_A = 22;
constexpr int TYPE_NOT_ALLOWED_B = 65;
constexpr int TYPE_NOT_ALLOWED_C = 129;
constexpr int TYPE_NOT_ALLOWED_D = 151;
constexpr int TYPE_LOGS_DATA = 136;

const SubsystemBlock* asSubsystem(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                         : nullptr;
}

// Null when the block has no diagram or the diagram has no compile data; callers must test for it.
const VNCompBD* compiledDiagramOf(const VNBlock* block) noexcept
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

// A variant subsystem counts as holding a Constant block when one lies in its graph before any
// subsystem, or, once a subsystem is met, the same holds for that subsystem's graph: the search
// follows the first subsystem of each graph and never comes back.
bool variantSearchFindsConstant(const VNBlock* variant)
{
    for (const vnGraph* graph = variant->getOwnedGraph(); graph != nullptr;) {
        const vnGraph* next = nullptr;
        for (const VNBlock* block : graph->getBlocks()) {
            if (block->getBlockType() == CONSTANT_BLOCK) {
                return true;
            }
            if (block->getBlockType() == SUBSYSTEM_BLOCK) {
                // Example: for a graph listing subsystem A and then a Constant block, the search
                // moves into A and the Constant after it does not count. Block order therefore
                // affects the answer.
                next = block->getOwnedGraph();
                break;
            }
        }
        graph = next;
    }
    return false;
}

// A model reference is answered by the referenced model, not by the block's own counts. For other
// blocks a continuous state, a discrete state or a mode is enough, and otherwise a single work
// vector with usage flag 1. The counts are compiled information, so this is called in compiled
// mode only.
bool hasStates(const VNBlock* block)
{
    if (block->getBlockType() == MODELREFERENCE_BLOCK) {
        return VnGrClasses::GetVNContext().refModelHasStates(block);
    }
    if (block->getCompNumContStates() > 0 || block->getCompNumDiscStates() > 0 || block->getCompNumModes() > 0) {
        return true;
    }
    for (int i = 0; i < block->getCompNumDWork(); ++i) {
        if (block->getCompDWorkUsageFlag(i) == 1) {
            return true;
        }
    }
    return false;
}

// Both conditions must hold for the same port; one port that meets the first and another that
// meets the second do not add up to a match.
bool hasVariableSizeInput(const VNBlock* block)
{
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        if (block->getGrInputPort(i)->getIndexType() == 1 && block->getCompInputPortDimensionsMode(i) == 1) {
            return true;
        }
    }
    return false;
}

// The message of one entry; null for a reason without one.
vnsvDiagnosticImpl* entryDiagnostic(const VNBlock* block, IRTErrorReason reason)
{
    namespace S = Vantric::Subsystems;
    const std::u16string path = block->getFullPath(false);
    switch (reason) {
    case IRTUtils::IRT_ERR_STATES:
        return vnsvCreateDiagnostic(S::InitResetSSHasBlocksWithStates(path), "");
    case IRTUtils::IRT_ERR_ABS_OR_ELAPSED_TIME:
        return vnsvCreateDiagnostic(S::InitResetSSHasBlocksWithAbsOrElapsedTime(path), "");
    case IRTUtils::IRT_ERR_CONDITIONAL_SS:
        // Unlike the other messages, this one also takes the block's output port count, widened to
        // the 64-bit type the cast names.
        return vnsvCreateDiagnostic(
            S::InitResetSSCannotContainConditionalSS(path, static_cast<std::int64_t>(block->getGrNumOutputPorts())), "");
    case IRTUtils::IRT_ERR_MERGE:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainMergeBlock(path), "");
    case IRTUtils::IRT_ERR_MODEL_BLOCK:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainModelBlock(path), "");
    case IRTUtils::IRT_ERR_BLOCK_KIND:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainBlock(path), "");
    case IRTUtils::IRT_ERR_CUSTOM_CODE:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainCustomCodeBlock(path), "");
    case IRTUtils::IRT_ERR_VAR_DIMS:
        return vnsvCreateDiagnostic(S::InitResetSSDoesNotSupportVarDimSignals(path), "");
    case IRTUtils::IRT_ERR_RESETTABLE_SS:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainResettableSS(path), "");
    case IRTUtils::IRT_ERR_LOGS_DATA:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainBlocksWhichLogData(path), "");
    case IRTUtils::IRT_ERR_FCN_WITH_SIDE_IO:
        return vnsvCreateDiagnostic(S::InitResetSSHasCallerWhichCallsInvalidFcnWithSideIO(path), "");
    case IRTUtils::IRT_ERR_FCN_WITH_IRT:
        return vnsvCreateDiagnostic(S::InitResetSSHasCallerWhichCallsInvalidFcnWithIRT(path), "");
    case IRTUtils::IRT_ERR_VANTRIC_FUNCTION:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainVantricFunctions(path), "");
    case IRTUtils::IRT_ERR_CHART_FUNCTION:
        return vnsvCreateDiagnostic(S::InitResetSSCannotCallSimFcnsDefinedInQuillan(path), "");
    case IRTUtils::IRT_ERR_VARIANT_WITH_CONSTANT:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainVariantSSWithConstBlock(path), "");
    case IRTUtils::IRT_ERR_REUSABLE_OR_NONREUSABLE_SS:
        return vnsvCreateDiagnostic(S::InitResetSSCannotContainReusableOrNonReusableSS(path), "");
    // prepareSecondaryError skips a null result, so an entry with such a reason still sits in the
    // error set but adds no item to the diagnostic.
    default:
        return nullptr;
    }
}

// Tells which kind to record with a called function. A null block, or one that is no initialize,
// terminate or reset subsystem, gives IRT_NONE, and markCalledFunction then walks the calls
// without recording a caller.
IRTUtils::IRTFunctionType irtFunctionType(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr || !subsystem->GetIsAnInitTermOrResetSubsystem()) {
        return IRTUtils::IRT_NONE;
    }
    if (subsystem->IsInitializeSubsystem()) {
        return IRTUtils::IRT_INITIALIZE;
    }
    if (subsystem->IsTerminateSubsystem()) {
        return IRTUtils::IRT_TERMINATE;
    }
    if (subsystem->IsCustomResetSubsystem()) {
        return IRTUtils::IRT_RESET;
    }
    if (subsystem->IsCustomResetWithInitializeSubsystem()) {
        return IRTUtils::IRT_RESET_WITH_INITIALIZE;
    }
    return IRTUtils::IRT_NONE;
}

// Marks the function and, depth first, every function it calls. A call graph may come back to a
// function already on the way: the visited set ends the walk there, so every function reachable
// from the caller is marked and a cycle cannot recurse without end.
void markCalledFunction(const vn::fcncall::CompVantricFunctionCatalog& catalog,
                        vn::fcncall::CompVantricFunction* function, const VNBlock* system, IRTUtils::IRTFunctionType type,
                        std::unordered_set<const vn::fcncall::CompVantricFunction*>& visited)
{
    // The insertion has to come before the recursion. With f calling g and g calling f, f is
    // inserted, then g, and the second visit to f returns here; inserting afterwards would let the
    // two call each other without end.
    if (!visited.insert(function).second) {
        return;
    }
    if (type != IRTUtils::IRT_NONE) {
        function->addIRTCaller(system, type);
    }
    // A callee the catalogue cannot resolve is passed over, along with whatever it might call.
    for (const auto& [scope, name] : function->getCallees()) {
        if (vn::fcncall::CompVantricFunction* callee = catalog.getCompFcn(scope, name)) {
            markCalledFunction(catalog, callee, system, type, visited);
        }
    }
}

} // namespace

// ---- SystemValidator ---------------------------------------------------------------------------------

InitTermResetMgrImpl::SystemValidator::~SystemValidator() = default;

// The recursive calls are virtual, so a derived override runs again for each nested subsystem the
// walk enters and can add its own entries there. Results gather in the one error set of this
// validator, shared by all depths. A null system or one without a graph adds nothing.
void InitTermResetMgrImpl::SystemValidator::DetectIfSystemHasInvalidBlocks(const VNBlock* system, bool preCompile)
{
    const vnGraph* graph = system == nullptr ? nullptr : system->getOwnedGraph();
    if (graph == nullptr) {
        return;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        // Both conditions are needed: an instrumentation block that was not synthesized is still
        // judged, and gets the data-logging reason if it may not be placed.
        if (block->isInstrumentationBlock() && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED)) {
            continue;
        }
        const bool placeable = block->getGrCanBePlacedWithinIRTSystem();
        if (preCompile) {
            // Only a placeable subsystem is entered. One that is not placeable is judged as a
            // whole, and its contents are not looked at in this mode.
            if (placeable && block->getBlockType() == SUBSYSTEM_BLOCK) {
                DetectIfSystemHasInvalidBlocks(block, true);
            } else if (!placeable) {
                addInvalidBlockAndDeduceReason(block);
            }
        } else {
            // Compiled mode does not stop here: the block goes on to the tests below, so it can
            // get a second entry with another reason, and a subsystem that is not placeable can
            // still be entered.
            if (!placeable) {
                addInvalidBlockAndDeduceReason(block);
            }
            if (const SubsystemBlock* subsystem = asSubsystem(block)) {
                const VNCompBD* compiled = compiledDiagramOf(subsystem);
                // Without compile data, or with bit 0x2 of the build mode clear, this is false and
                // the code packaging of atomic subsystems is not judged.
                const bool packaged = compiled != nullptr && (compiled->getBuildMode() & 0x2) != 0;
                // The three outcomes exclude each other. A subsystem recorded as custom code or
                // for its packaging is not entered, so its blocks add no entries; one whose code
                // is automatic or inline goes to the last branch and is walked.
                if (IsXCGCustomCodeBlock(subsystem)) {
                    addError(subsystem, IRTUtils::IRT_ERR_CUSTOM_CODE);
                } else if (packaged && subsystem->determineIsAtomicUnit() && !subsystem->IsCodeAuto() &&
                           !subsystem->IsCodeOptionInline()) {
                    addError(subsystem, IRTUtils::IRT_ERR_REUSABLE_OR_NONREUSABLE_SS);
                } else {
                    DetectIfSystemHasInvalidBlocks(subsystem, false);
                }
            } else if (hasVariableSizeInput(block)) {
                addError(block, IRTUtils::IRT_ERR_VAR_DIMS);
            } else if (block->getCompUsesAbsoluteTime() || block->getCompUsesElapsedTime()) {
                addError(block, IRTUtils::IRT_ERR_ABS_OR_ELAPSED_TIME);
            } else if ((block->getCompStatePropertyFlags() & 0x3) != 0 && hasStates(block)) {
                addError(block, IRTUtils::IRT_ERR_STATES);
            } else if (block->getBlockType() == FUNCTIONCALLER_BLOCK) {
                SetVantricFcnIsCalledFromIRTFcn(block);
            }
        }
        // Nine entries let the walk go on and a tenth ends it. After a nested call has filled the
        // set, each enclosing loop sees it here and returns too. The test follows a whole block,
        // so the set can end slightly above ten when one block adds several entries.
        if (isFull()) {
            return;
        }
    }
}

void InitTermResetMgrImpl::SystemValidator::addInvalidBlockAndDeduceReason(const VNBlock* block)
{
    // Comes before the type switch, so an instrumentation block gets the data-logging reason
    // whatever its block type is.
    if (block->isInstrumentationBlock()) {
        addError(block, IRTUtils::IRT_ERR_LOGS_DATA);
        return;
    }
    // The cast to int lets the numeric codes above stand as case labels beside the named block
    // types.
    switch (static_cast<int>(block->getBlockType())) {
    case TYPE_ALWAYS_STATES_A:
    case TYPE_ALWAYS_STATES_B:
        addError(block, IRTUtils::IRT_ERR_STATES);
        return;
    case TYPE_NOT_ALLOWED_A:
    case TYPE_NOT_ALLOWED_B:
    case TYPE_NOT_ALLOWED_C:
    case TYPE_NOT_ALLOWED_D:
        addError(block, IRTUtils::IRT_ERR_BLOCK_KIND);
        return;
    case MERGE_BLOCK:
        addError(block, IRTUtils::IRT_ERR_MERGE);
        return;
    case MODELREFERENCE_BLOCK:
        addError(block, IRTUtils::IRT_ERR_MODEL_BLOCK);
        return;
    case TYPE_LOGS_DATA:
    case TOWORKSPACE_BLOCK:
        addError(block, IRTUtils::IRT_ERR_LOGS_DATA);
        return;
    case SUBSYSTEM_BLOCK:
        break;
    default:
        // Other kinds leave the set unchanged, so they neither count towards the limit nor cause
        // an error by themselves.
        return;
    }
    const SubsystemBlock* subsystem = asSubsystem(block);
    // The order of these tests decides the reason when several apply: a resettable subsystem that
    // is also a function block is recorded as resettable. A block of subsystem type that fails the
    // cast gets the conditional reason, the same as the fallback at the end.
    if (subsystem == nullptr) {
        addError(block, IRTUtils::IRT_ERR_CONDITIONAL_SS);
    } else if (subsystem->IsResettableSubsystem()) {
        addError(block, IRTUtils::IRT_ERR_RESETTABLE_SS);
    } else if (subsystem->GetIsVantricFunctionBlock()) {
        addError(block, IRTUtils::IRT_ERR_VANTRIC_FUNCTION);
    } else if (subsystem->IsVariantSubsystem()) {
        // A variant subsystem in which the search finds no Constant block gets no entry at all.
        if (variantSearchFindsConstant(subsystem)) {
            addError(block, IRTUtils::IRT_ERR_VARIANT_WITH_CONSTANT);
        }
    } else {
        addError(block, IRTUtils::IRT_ERR_CONDITIONAL_SS);
    }
}

// Despite its name this adds to the entries already held instead of replacing them. A pair that is
// already present is kept once.
void InitTermResetMgrImpl::SystemValidator::setBlockErrorSet(ErrorSet errors)
{
    mErrors.merge(errors);
}

// The result starts as null and is built up by the concatenation, so it stays null when no entry
// has a message. Callers have to allow for that even when the error set is not empty.
vnsvDiagnosticImpl* InitTermResetMgrImpl::SystemValidator::prepareSecondaryError()
{
    vnsvDiagnosticImpl* result = nullptr;
    for (const auto& [block, reason] : mErrors) {
        if (vnsvDiagnosticImpl* entry = entryDiagnostic(block, reason)) {
            vnsvConcatenateDiagnosticsNoCheck(result, entry, false);
        }
    }
    return result;
}

// The secondary diagnostic is either attached to the main one or discarded, so it is not left
// without an owner. The test on items also protects the index: with one item the cause goes to
// item 0, while with none the unsigned items - 1 would wrap round to a huge number.
vnsvDiagnosticImpl* InitTermResetMgrImpl::SystemValidator::attachCauses(vnsvDiagnosticImpl* main)
{
    vnsvDiagnosticImpl* secondary = prepareSecondaryError();
    const std::size_t items = vnsvGetNumItemsInDiagnostic(main);
    if (vnsvGetNumItemsInDiagnostic(secondary) > 0 && items > 0) {
        vnsvAddCauseToDiagnosticItem(main, items - 1, secondary);
    } else {
        vnsvDiscardDiagnostic(secondary);
    }
    return main;
}

// ---- IRTFunctionValidator ------------------------------------------------------------------------------

InitTermResetMgrImpl::IRTFunctionValidator::~IRTFunctionValidator() = default;

vnsvDiagnosticImpl* InitTermResetMgrImpl::IRTFunctionValidator::prepareError()
{
    if (getBlockErrorSet().empty()) {
        return nullptr;
    }
    const VNBlock* system = getSystemBlock();
    const std::u16string path = system == nullptr ? std::u16string() : system->getFullPath(false);
    return attachCauses(vnsvCreateDiagnostic(Vantric::Subsystems::InitTermResetSSHasInvalidBlock(path), ""));
}

// Needs the compiled function catalogue and does nothing without it. The recorded system is the
// subsystem this validator was built for, not the subsystem that directly holds the caller block,
// so a caller nested several levels down is still credited to the outer one.
void InitTermResetMgrImpl::IRTFunctionValidator::SetVantricFcnIsCalledFromIRTFcn(const VNBlock* caller)
{
    const VNCompBD* compiled = compiledDiagramOf(caller);
    if (compiled == nullptr) {
        return;
    }
    const IRTUtils::IRTFunctionType type = irtFunctionType(getSystemBlock());
    const vn::fcncall::CompVantricFunctionCatalog& catalog = compiled->getCompFunctionCatalog();
    for (const std::string& name : catalog.reverseLookup(caller)) {
        if (vn::fcncall::CompVantricFunction* function = catalog.reverseLookupCompFunction(caller, name)) {
            // The visited set is new for each function the caller names. If the caller names f and
            // g and both call h, h is reached in two separate walks and addIRTCaller runs on it
            // twice.
            std::unordered_set<const vn::fcncall::CompVantricFunction*> visited;
            markCalledFunction(catalog, function, getSystemBlock(), type, visited);
        }
    }
}

// ---- VantricFunctionValidator ---------------------------------------------------------------------------

InitTermResetMgrImpl::VantricFunctionValidator::~VantricFunctionValidator() = default;

// By now the system block is the subsystem that calls the function, set by
// CheckAllVantricFunctionsForInvalidCall, and not the function's own subsystem. A missing block or
// function leaves an empty string in the message.
vnsvDiagnosticImpl* InitTermResetMgrImpl::VantricFunctionValidator::prepareError()
{
    if (getBlockErrorSet().empty()) {
        return nullptr;
    }
    const VNBlock* system = getSystemBlock();
    const std::string name = mFunction == nullptr ? std::string() : mFunction->getName();
    return attachCauses(vnsvCreateDiagnostic(
        Vantric::Subsystems::InitTermResetSSCallsInvalidSimFcn(
            system == nullptr ? std::u16string() : system->getFullPath(false), name),
        ""));
}

void InitTermResetMgrImpl::VantricFunctionValidator::DetectIfSystemHasInvalidBlocks(const VNBlock* system,
                                                                                 bool preCompile)
{
    if (const SubsystemBlock* subsystem = asSubsystem(system)) {
        // One input and no output passes; two inputs, or a single output, are recorded. These
        // tests come before the common walk, so they also judge a subsystem without a graph, and
        // one subsystem can get both entries.
        if (subsystem->GetIsVantricFunctionBlock() &&
            (subsystem->getGrNumInputPorts() > 1 || subsystem->getGrNumOutputPorts() >= 1)) {
            addError(subsystem, IRTUtils::IRT_ERR_FCN_WITH_SIDE_IO);
        }
        if (subsystem->GetIsAnInitTermOrResetSubsystem()) {
            addError(subsystem, IRTUtils::IRT_ERR_FCN_WITH_IRT);
        }
    }
    SystemValidator::DetectIfSystemHasInvalidBlocks(system, preCompile);
}

// Nothing to record here, since no calling subsystem is known during this walk. Functions called
// by this function are reached from the other side: markCalledFunction follows the callees in the
// catalogue when the calling subsystem is walked.
void InitTermResetMgrImpl::VantricFunctionValidator::SetVantricFcnIsCalledFromIRTFcn(const VNBlock*) {}

VN_FILE_STATICS();
