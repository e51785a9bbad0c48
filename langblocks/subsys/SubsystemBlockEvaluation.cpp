// Parameter evaluation of the subsystem block: the code-generation settings decided into the
// information record, the checks of combinations that code generation and simulation cannot serve,
// the edit-time-only data-type override settings and their inheritance down the hierarchy.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/InitTermResetMgr.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <string>

namespace {

// System codes and the kinds of subsystem used here.
constexpr int CODE_AUTO = 0;
constexpr int CODE_INLINE = 1;
constexpr int CODE_NONREUSABLE = 2;
constexpr int CODE_REUSABLE = 3;
constexpr int SYSTEM_ATOMIC = 3;
constexpr int SYSTEM_FUNCTION_CALL = 7;
constexpr int SYSTEM_ACTION = 8;
// Both values may come from getExecutionMode() of an event-listening subsystem. EvalThisBlock
// enters either kind in the reset event table and stores true only for 10, the kind with
// initialization.
constexpr int EVENT_RESET = 9;
constexpr int EVENT_RESET_WITH_INIT = 10;

// Bits of the flag word.
constexpr std::uint16_t FLAG_CHILDREN_EVALUATED = 1U << 2;
// Cleared at the start of a compile-time evaluation and raised again, together with
// FLAG_CHANGED_TO_REUSABLE, when a nonreusable choice is turned into a reusable one with a
// warning.
constexpr std::uint16_t FLAG_REUSE_WARNED = 1U << 7;
constexpr std::uint16_t FLAG_CHANGED_TO_REUSABLE = 1U << 13;

// Bits of the information record's behaviour flags written here (the others are named there).
constexpr std::uint32_t BEHAVIOUR_FUNCTION_INLINED = 1U << 11;
constexpr std::uint32_t BEHAVIOUR_REUSE_ROOT_INPUT_A = 1U << 15;
constexpr std::uint32_t BEHAVIOUR_REUSE_ROOT_INPUT_B = 1U << 16;
constexpr std::uint32_t BEHAVIOUR_BIT_18 = 1U << 18;

// Build flags of the compiled diagram.
constexpr std::uint32_t BUILD_A_STANDALONE_CHECKS = 0x1;
constexpr std::uint32_t BUILD_A_DESIGNATED_FCN_NAME = 0x2;
constexpr std::uint32_t BUILD_B_DESIGNATED_ONLY = 0x2;

// Bits of the information record's data-type override byte.
constexpr std::uint8_t DTO_OVERRIDE_MASK = 0x07;
// The three masks share one byte without overlap: override in bits 0 to 2 (0 to 7), scope in bits
// 3 and 4 (0 to 3), logging in bits 5 and 6 (0 to 3). Override 5, scope 2 and logging 1 are stored
// as 0x05 + 0x10 + 0x20 = 0x35.
constexpr std::uint8_t DTO_SCOPE_MASK = 0x18;
constexpr std::uint8_t DTO_LOGGING_MASK = 0x60;

bool isCompileTime(int status) noexcept
{
    return status >= 1 && status <= 3;
}

// Changes only the given bits, which may be several joined with |, and keeps the rest of the word.
// The casts are needed because | and ~ work on int and would otherwise narrow implicitly.
void setFlagBits(SubsystemBlock& block, std::uint16_t bits, bool on) noexcept
{
    const std::uint16_t word = block.getFlagWord();
    block.setFlagWord(on ? static_cast<std::uint16_t>(word | bits) : static_cast<std::uint16_t>(word & ~bits));
}

// The engine context's further per-diagram code option; false while no engine is installed.
bool engineDiagramCodeOption(const VNRootBD* diagram)
{
    // The order of the operands matters: the context is fetched only once it is known to be
    // installed.
    return VnGrClasses::hasVNContext() && VnGrClasses::GetVNContext().getDiagramCodeOption(diagram);
}

// A null diagram gives an empty name, so that messages can be built without testing the diagram
// first.
std::u16string displayNameOf(const VNRootBD* diagram)
{
    return diagram == nullptr ? std::u16string() : diagram->getDisplayName();
}

// Reports and returns, so the evaluation goes on with the changed setting; conflicts that must
// stop it use ThrowException instead.
void warn(const SubsystemBlock& block, const resource_core::BaseMsgID& message)
{
    vnsvReportAsWarning(block.CreateDiagnostic(message, ""));
}

// The name of a generated file as the record may keep it: the trimmed name, and only when it is an
// identifier (no "$C" marker, no path characters); otherwise none. Model content so cannot steer
// where a file is written.
std::string safeFileName(const std::string& name)
{
    const std::string trimmed = vnuTrimStr(name);
    // A rejected name is not reported. EvalThisBlock stores the empty string in the record in its
    // place.
    if (trimmed.empty() || trimmed.find("$C") != std::string::npos ||
        !vnIsValidANSICIdentifier(trimmed.c_str(), true)) {
        return {};
    }
    return trimmed;
}

} // namespace

// ---- evaluation -----------------------------------------------------------------------------------

void SubsystemBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // The enclosing graph comes from the block context when there is one, otherwise from the block
    // itself. Without a graph the parent stays null and the walk up the hierarchy below does not
    // start.
    VnBlockContext* blockContext = getBlockContext();
    const vnGraph* holder = blockContext == nullptr ? getGraph() : blockContext->getGraph(this);
    VNBlock* parent = holder == nullptr ? nullptr : holder->GraphGetOwner();

    // The block itself is evaluated before its children. EvalThisBlock throws for its own checks
    // and returns a diagnostic only from the final hook; throwing that one here gives callers a
    // single way of failing and stops everything below.
    if (vnsvDiagnosticImpl* diagnostic = EvalThisBlock()) {
        ThrowException(diagnostic);
    }

    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    // For the designated subsystem of the compiled diagram the for-each check, the evaluation of
    // the children and the event-listener checks are skipped; its own evaluation and the closing
    // PostEvalParams still run. Without a compiled diagram no subsystem counts as designated.
    if (compiled == nullptr || compiled->getDesignatedSubsystem() != this) {
        if (GetIsVantricFunctionBlock()) {
            // The walk covers all enclosing levels, not just the direct parent, so a for-each
            // subsystem at any depth above rejects the function.
            for (const VNBlock* p = parent; p != nullptr; p = getParentSS(p)) {
                if (VNImplicitIterSSUtil::IsForEachSS(p)) {
                    CreateDiagnosticAndThrow(Vantric::FcnCall::VantricFunctionNotAllowedWithForEach(GetVantricFunctionName()),
                                             "");
                }
            }
        }
        const bool editing = QuerySimStatusSetting(0, true);
        if (editing || (diagram != nullptr && diagram->getEvalChildrenRequested()) || QuerySimStatusSetting(2, true)) {
            // The mark is dropped before the children are evaluated, so one left by an earlier
            // pass does not stand while they are being processed.
            setFlagBits(*this, FLAG_CHILDREN_EVALUATED, false);
            getDecoratorList().EvalSubsystemChildren(this);
        }
        if (GetContainsEventListenerBlock()) {
            // The initialization-mode requirement depends on the queried status, while the
            // validation after it runs in every status. Throwing here comes first, so a wrong mode
            // is reported before the event subsystems are validated.
            if (editing && !BDConfigSetInfo::getDebugComponentSimplifiedInitMode(diagram)) {
                CreateDiagnosticAndThrow(
                    Vantric::Engine::InitResetTermNeedSimplifiedInitMode(getFullPath(false), displayNameOf(diagram)), "");
            }
            InitTermResetMgr::ValidateInitTermResetSubsystems(this);
        }
    }
    getDecoratorList().PostEvalParams(this);
}

vnsvDiagnosticImpl* SubsystemBlock::EvalThisBlock()
{
    // The choices for code, function name and file name start from the dialog in local variables,
    // are overridden step by step, and are stored in the record together in step 16. The order of
    // the steps therefore decides which rule wins: a later assignment replaces an earlier one.
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const bool compileTime = diagram != nullptr && isCompileTime(diagram->getSimulationStatus());
    // The compiled diagram is expected while compiling; its marks are skipped when it is missing.
    VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    // The record may be missing. The decisions and checks still run then, and only the storing is
    // left out.
    SubsystemInfoRecord* record = getSubsystemInfoRecord();
    const bool functionDefining = GetIsVantricFunctionBlock();

    // 1. The evaluation-start check is advisory at edit time.
    vnsvDiagnosticImpl* start = mSubsystemContext == nullptr ? nullptr : mSubsystemContext->evaluationStartCheck(this, 1);
    if (compileTime) {
        // The diagnostic is used up on both paths: thrown while compiling, discarded otherwise. A
        // new path through here must do one or the other with it.
        if (start != nullptr) {
            ThrowException(start);
        }
        setFlagBits(*this, FLAG_REUSE_WARNED, false);
    } else if (start != nullptr) {
        vnsvDiscardDiagnostic(start);
    }

    // 2 to 4. Marks of the compiled diagram.
    if (compileTime && compiled != nullptr) {
        // These marks are only raised here, never lowered, so one matching subsystem is enough to
        // mark the whole compiled diagram.
        if (getGrParamIntValue(PRM_VARIANT) == 1 && !functionDefining) {
            compiled->setVariantMark(true);
        }
        if (getTreatAsStandalone()) {
            compiled->setStandaloneMark(true);
        }
        if (VNFEAT_InitTermSubsystems->value() > 0 && GetContainsEventListenerBlock()) {
            const int eventType = getExecutionMode();
            if (eventType == EVENT_RESET || eventType == EVENT_RESET_WITH_INIT) {
                compiled->getResetEventTable().emplace(GetResetEventName().ustring(), eventType == EVENT_RESET_WITH_INIT);
            }
        }
    }

    // 5. What the dialog says.
    const bool atomic = determineIsAtomicUnit();
    const bool viewing = getGrParamIntValue(PRM_SIM_VIEWING_DEVICE) == 1;
    // The two naming options can be overridden below, whereas userCode stays as the user set it.
    // The branches of step 6 test userCode, so they react to the request and not to a value
    // already adjusted.
    int fcnOpt = getGrParamIntValue(PRM_XCG_FCN_NAME_OPTS);
    const std::string fcnName = XCGFcnNameBasedonOpts();
    int fileOpt = getGrParamIntValue(PRM_XCG_FILE_NAME_OPTS);
    const int userCode = getGrParamIntValue(PRM_XCG_SYSTEM_CODE);
    int code = userCode;
    const SubsystemBlock* server = nullptr;
    // Finds the nearest enclosing subsystem that defines a function. The search starts at the
    // parent, so the block itself never counts as its own server.
    for (VNBlock* p = getParentSS(this); p != nullptr && server == nullptr; p = getParentSS(p)) {
        const auto* s = dynamic_cast<const SubsystemBlock*>(p);
        if (s != nullptr && s->GetIsVantricFunctionBlock()) {
            server = s;
        }
    }
    // Without a compiled diagram the flags read as zero, which turns off each test of a build flag
    // below.
    const std::uint32_t buildA = compiled == nullptr ? 0 : compiled->getBuildFlags();
    const int targetKind = diagram == nullptr ? 0 : diagram->getModelRefTargetKind();

    // 6. The system code.
    bool reuseRule = true; // whether case f applies
    // The branches are in order of priority and the first match decides alone. A branch that
    // clears reuseRule makes its code immune to the conversion for target kind 1 after the chain;
    // the others leave their result open to it.
    if (getIgnoreQuillanXCGSystemCodeOpt()) {
        code = CODE_AUTO;
        reuseRule = false;
    } else if (GetContainsEventListenerBlock()) {
        // The dialog's choices are ignored for an event-listening subsystem: it is inlined, with
        // fixed naming options, whatever the user selected.
        fileOpt = 2;
        fcnOpt = 1;
        code = CODE_INLINE;
        reuseRule = false;
    } else if (functionDefining) {
        // The inlined bit must already be in the record when evaluation starts, as this function
        // only reads it. Without a record the function is taken as not inlined.
        code = record != nullptr && record->testBehaviourFlag(BEHAVIOUR_FUNCTION_INLINED) ? CODE_INLINE
                                                                                         : CODE_NONREUSABLE;
        // Only a function at the top level, outside the improved component model, gets function
        // option 2, with file option 0 for the compact file format and 2 otherwise. Everywhere
        // else both options are 0. A missing compiled diagram counts as not improved.
        const bool improved = compiled != nullptr && compiled->getCompFunctionCatalog().GetIsImprovedComponentModel();
        if (!improved && getParentBlock() == nullptr) {
            fcnOpt = 2;
            fileOpt = VNRootBDAPI::getIsCompactFileFormat(diagram) ? 0 : 2;
        } else {
            fcnOpt = 0;
            fileOpt = 0;
        }
    } else if (server != nullptr && atomic && userCode == CODE_NONREUSABLE) {
        // The build flag controls the standalone error and the warning, not the outcome: a
        // nonreusable request inside a function-defining subsystem becomes reusable either way.
        if (compiled != nullptr && (buildA & BUILD_A_STANDALONE_CHECKS) != 0) {
            if (getTreatAsStandalone()) {
                ThrowException(CreateDiagnostic(Vantric::Engine::StandaloneNoServer(
                                                    displayNameOf(diagram), getFullPath(false), server->getFullPath(false)),
                                                ""));
            }
            warn(*this, Vantric::Engine::SubsystemChangedToBeReusableInsideServer(getFullPath(false),
                                                                                  server->getFullPath(false)));
            setFlagBits(*this, FLAG_REUSE_WARNED | FLAG_CHANGED_TO_REUSABLE, true);
        }
        code = CODE_REUSABLE;
        reuseRule = false;
    } else if ((VNRootBDAPI::getXCGMultiInstanceDPTCode(diagram) || engineDiagramCodeOption(diagram)) && atomic &&
               userCode == CODE_NONREUSABLE) {
        // With no compiled diagram there are no build flags to consult, so the request becomes
        // reusable without a warning.
        if (compiled == nullptr) {
            code = CODE_REUSABLE;
            reuseRule = false;
        } else {
            const bool memberFunctions =
                (diagram != nullptr && diagram->getGenNonReusedFcnAsCppMemFcn()) || engineDiagramCodeOption(diagram);
            // When nonreusable functions are generated as member functions the request can be
            // kept, so u is 2; otherwise it is 3.
            const int u = memberFunctions ? CODE_NONREUSABLE : CODE_REUSABLE;
            if ((buildA & BUILD_A_STANDALONE_CHECKS) != 0) {
                if (getTreatAsStandalone()) {
                    ThrowException(CreateDiagnostic(
                        Vantric::Engine::StandaloneNoMultiInstanceDPT(displayNameOf(diagram), getFullPath(false)), ""));
                }
                if (u == CODE_REUSABLE) {
                    warn(*this, Vantric::Engine::SubsystemChangedToBeReusableForMultiInstanceCode(getFullPath(false)));
                    setFlagBits(*this, FLAG_REUSE_WARNED | FLAG_CHANGED_TO_REUSABLE, true);
                    code = CODE_REUSABLE;
                    reuseRule = false;
                } else {
                    // reuseRule stays true here, so a request kept as nonreusable can still become
                    // reusable in the next step when the target kind is 1.
                    code = CODE_NONREUSABLE;
                }
            } else {
                code = u;
            }
        }
    }
    // For target kind 1 a remaining code 2 becomes 3, unless the block defines a function, in
    // which case it stays 2. Codes 0, 1 and 3 pass through unchanged.
    if (reuseRule && code == CODE_NONREUSABLE && targetKind == 1) {
        code = functionDefining ? CODE_NONREUSABLE : CODE_REUSABLE;
    }

    // 7 to 9.
    if (record != nullptr) {
        record->setBehaviourFlag(SubsystemInfoRecord::STANDALONE_TESTING, false);
    }
    // Runs after the system-code rules on purpose: CODE_NONREUSABLE replaces whatever they chose,
    // even a reusable code that was just forced.
    if (isStandaloneTestable(diagram)) {
        const VNPrmDesc* desc = getGrPrmDesc(PRM_XCG_FCN_NAME_OPTS);
        // The number for "Auto" is looked up in the parameter's own enumeration instead of being
        // assumed. Without a descriptor, or when the name is not found, the negative result leads
        // to 0. The value is written to the block parameter itself and then read back, so the
        // dialog setting changes as well.
        const int autoValue = desc == nullptr ? -1 : EnumMsgIds_string_to_EnumValue(desc->getEnumMsgIdValues(), "Auto", false);
        setGrEnumParamValue(PRM_XCG_FCN_NAME_OPTS, autoValue < 0 ? 0 : autoValue);
        fcnOpt = getGrParamIntValue(PRM_XCG_FCN_NAME_OPTS);
        code = CODE_NONREUSABLE;
    }
    if (getGrParamIntValue(PRM_VARIANT) == 1 && !functionDefining && IsVariantSubsystemConfigForCodeVariants()) {
        // The last word on the code: a code-variant configuration is inlined even if the
        // standalone step has just made it nonreusable.
        code = CODE_INLINE;
    }

    // 10 to 13. Checks.
    if (targetKind == 2 && getTreatAsStandalone()) {
        // This check and the ones after it throw before step 16, so a rejected combination leaves
        // the naming options and system code of the previous evaluation in the record.
        ThrowException(
            CreateDiagnostic(Vantric::Engine::StandaloneNoMdlRef(displayNameOf(diagram), getFullPath(false)), ""));
    }
    const std::string fileName = safeFileName(XCGFileNameBasedonOpts());
    if (!atomic && viewing) {
        ThrowException(CreateDiagnostic(Vantric::Engine::SimViewingDeviceNotAtomic(getFullPath(false)), ""));
    }
    // The template is checked only when the parameter holds a text and there is a context to check
    // it.
    if (!paramText(PRM_TEMPLATE_BLOCK).empty() && mSubsystemContext != nullptr) {
        if (vnsvDiagnosticImpl* diagnostic = mSubsystemContext->checkTemplate(this)) {
            ThrowException(diagnostic);
        }
    }

    // 14, 15. The kind and the subsystem's own rate.
    const int sysType = getSubsystemType();
    if (queryGrParamHolder(PRM_SYSTEM_SAMPLE_TIME, false) && mSubsystemContext != nullptr) {
        vnexec::execspec::rate::RateSpec rate(-1.0, 0.0, vnexec::execspec::rate::getRateType(-1.0, 0.0));
        // The rate is stored only after a successful evaluation. On a diagnostic the throw leaves
        // the block's previous rate in place.
        if (vnsvDiagnosticImpl* diagnostic =
                mSubsystemContext->evalSampleTime(this, GetSubsystemPrmDescTable()[PRM_SYSTEM_SAMPLE_TIME], rate)) {
            ThrowException(diagnostic);
        }
        setPreCompBlockRateSpec(rate);
    }

    // 16. The information record.
    if (record != nullptr) {
        // Overwrites the rate stored just above unless the kind is atomic and the system-code
        // option is in force. A function-call subsystem (kind 7) whose rate was evaluated to 0.1
        // therefore ends with -1.0, 0.0 and type 12. The step must stay after the sample-time
        // evaluation.
        if (sysType != SYSTEM_ATOMIC || getIgnoreQuillanXCGSystemCodeOpt()) {
            setPreCompBlockRateSpec(-1.0, 0.0, 12);
        }
        record->compiledAtomicUnit = atomic ? 1 : 0;
        int recordedFcnOpt = fcnOpt;
        int recordedFileOpt = fileOpt;
        if (compiled != nullptr && (compiled->getBuildFlagsB() & BUILD_B_DESIGNATED_ONLY) != 0 &&
            compiled->getDesignatedSubsystem() != this) {
            // In a build limited to the designated subsystem, the others are recorded with reset
            // naming options. A plain subsystem with options 2 and 2 is recorded as 0 and 0; one
            // that defines a function keeps function option 2 unless the build flag for designated
            // function names is set. The name strings themselves are still stored as they are.
            recordedFcnOpt = !functionDefining ? 0 : ((buildA & BUILD_A_DESIGNATED_FCN_NAME) != 0 ? 0 : fcnOpt);
            recordedFileOpt = 0;
        }
        record->xcgFcnNameOpts = recordedFcnOpt;
        record->xcgFileNameOpts = recordedFileOpt;
        record->xcgFcnName = fcnName;
        record->xcgSystemCode = code;
        record->xcgFileName = fileName;
        // These fields and the flags below are reset on each evaluation that has a record, so
        // marks set through the accessors in an earlier run do not carry over.
        record->forceNonInline = 0;
        record->calledByNonInlineSfcn = 0;
        record->systemType = sysType;
        record->setBehaviourFlag(SubsystemInfoRecord::NON_CUSTOM_ASYNC, false);
        record->setBehaviourFlag(SubsystemInfoRecord::TOP_ASYNC_SS, false);
        record->setBehaviourFlag(BEHAVIOUR_REUSE_ROOT_INPUT_A | BEHAVIOUR_REUSE_ROOT_INPUT_B, false);
        // Function-call (7) and action (8) subsystems count as called by a block; other kinds
        // start with 0.
        record->calledByBlock = sysType == SYSTEM_FUNCTION_CALL || sysType == SYSTEM_ACTION ? 1 : 0;

        // The remaining fields are reset while compiling, when the diagram counter is not
        // positive, or without a diagram. In other cases an edit-time evaluation keeps them.
        if ((diagram != nullptr && diagram->getDiagramCounter() <= 0) || diagram == nullptr || compileTime) {
            record->statesReset = 2;
            record->fieldAfterDataTypeOverride = 0;
            record->setBehaviourFlag(BEHAVIOUR_BIT_18, false);
            // The loop ends before WV_RUN_BEFORE_TRANSITION, so the slot at that index keeps its
            // value.
            for (int i = 0; i < SubsystemInfoRecord::WV_RUN_BEFORE_TRANSITION; ++i) {
                record->workVectorIdx[i] = -1;
            }
            record->field16 = 0;
            record->field32 = 0;
            record->setBehaviourFlag(SubsystemInfoRecord::ELAPSED_TIME_CLEANUP,
                                     BDConfigSetInfo::getDebugComponentSimplifiedInitMode(diagram));
            mEvaluationMarks[0] = -1;
            mEvaluationMarks[1] = -1;
        }
    }

    // 17.
    return VNGraphicalClasses::getGraphicalClassesContext().blockHook(this);
}

// The variant test comes first, so a variant subsystem that also holds an event listener gets the
// variant dialog. Null means that neither special controller applies.
const char* SubsystemBlock::getDialogController() const
{
    if (getGrParamIntValue(PRM_VARIANT) == 1 && !GetIsVantricFunctionBlock()) {
        return "Vantric.UIFSource";
    }
    if (GetContainsEventListenerBlock()) {
        return "Vantric.UIFSource_InitTermReset";
    }
    return nullptr;
}

// ---- edit-time-only settings and dialog states --------------------------------------------------------

vnsvDiagnosticImpl* SubsystemBlock::setSettingsAtEditTimeOnly(std::int32_t value, unsigned index)
{
    const int i = static_cast<int>(index);
    // In either of the two queried statuses the change is refused with a diagnostic that names the
    // parameter, and nothing is written.
    if (QuerySimStatusSetting(0, true) || QuerySimStatusSetting(2, true)) {
        const VNPrmDesc* desc = getGrPrmDesc(i);
        // The static table serves only when the block has no descriptor of its own, and the bound
        // keeps the index inside that table. An index beyond it gives an empty name in the message
        // instead of an invalid read.
        if (desc == nullptr && index < static_cast<unsigned>(NUM_DIALOG_PARAMS)) {
            desc = GetSubsystemPrmDescTable()[index];
        }
        const std::string name = desc == nullptr ? std::string() : desc->getName();
        const double handle = getHandle();
        return CreateDiagnostic(&handle, 1, Vantric::blocks::SubsysSettingSetNotAllowed(name, getFullPath(false)), "");
    }
    // An IException from the parameter write becomes a returned diagnostic, so the caller sees
    // both kinds of refusal in the same form; null means the value was set. Exceptions of other
    // types pass through.
    try {
        setGrEnumParamValue(i, value);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

// Writes only on a real change and returns true only then, so the caller can tell whether the
// dialog state moved.
bool SubsystemBlock::setDialogParamEnabledWithCheck(int index, bool enabled)
{
    if (getGrParamEnabled(index) == enabled) {
        return false;
    }
    setGrParamEnabled(index, enabled);
    return true;
}

// Follows the same contract as the enabled state: false means the visibility already matched and
// nothing was written.
bool SubsystemBlock::setDialogParamVisibleWithCheck(int index, bool visible)
{
    if (getGrParamVisible(index) == visible) {
        return false;
    }
    setGrParamVisible(index, visible);
    return true;
}

// ---- data-type override and logging ---------------------------------------------------------------------

int SubsystemBlock::getDataTypeOverride() const
{
    // This getter and the next two read what the user set on the block. The getCompiled
    // counterparts read the record, where inheritance from the parent has already been applied, so
    // the two groups can differ.
    return getGrParamIntValue(PRM_DATA_TYPE_OVERRIDE);
}

int SubsystemBlock::getDataTypeOverrideAppliesTo() const
{
    return getGrParamIntValue(PRM_DATA_TYPE_OVERRIDE_APPLIES_TO);
}

int SubsystemBlock::getMinMaxOverflowLogging() const
{
    return getGrParamIntValue(PRM_MIN_MAX_OVERFLOW_LOGGING);
}

unsigned SubsystemBlock::getCompiledDataTypeOverride() const noexcept
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    // Zero is returned both for a missing record and for a stored override of 0; callers cannot
    // tell the two apart.
    return record == nullptr ? 0U : record->dataTypeOverrideBits & DTO_OVERRIDE_MASK;
}

unsigned SubsystemBlock::getCompiledDataTypeOverrideAppliesTo() const noexcept
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    // Masking comes before shifting, so the neighbouring fields drop out: 0x35 & 0x18 is 0x10,
    // which gives scope 2.
    return record == nullptr ? 0U : (record->dataTypeOverrideBits & DTO_SCOPE_MASK) >> 3;
}

unsigned SubsystemBlock::getCompiledMinMaxOverflowLogging() const noexcept
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    return record == nullptr ? 0U : (record->dataTypeOverrideBits & DTO_LOGGING_MASK) >> 5;
}

namespace {

// Replaces one field and keeps the other bits of the byte. Writing scope 1 into 0x35 clears bits 3
// and 4 (0x25) and adds 0x08, giving 0x2D. A value too wide for its field is cut off by the mask
// without an error: override 9 would be stored as 1.
void writeDtoBits(SubsystemInfoRecord* record, std::uint8_t mask, int shift, unsigned value) noexcept
{
    if (record == nullptr) {
        return;
    }
    const auto field = static_cast<std::uint8_t>((value << shift) & mask);
    record->dataTypeOverrideBits = static_cast<std::uint8_t>((record->dataTypeOverrideBits & ~mask) | field);
}

} // namespace

void SubsystemBlock::setCompiledDataTypeOverride(unsigned value)
{
    writeDtoBits(getSubsystemInfoRecord(), DTO_OVERRIDE_MASK, 0, value);
    // Overrides 0 and 4 are stored but do not mark the compiled diagram. The mark is only raised
    // here, so setting the override back to 0 does not take it away.
    if (value == 0 || value == 4) {
        return;
    }
    VnBlockContext* context = getBlockContext();
    VNRootBD* diagram = context == nullptr ? VNRootBlockPlatformInfo::getGrBlockDiagram(this)
                                           : context->getBlockDiagram(this);
    // Expected while compiled; there is nothing to mark without a compiled diagram.
    if (VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD()) {
        compiled->setDataTypeOverrideInUse(1);
    }
}

void SubsystemBlock::setCompiledDataTypeOverrideAppliesTo(unsigned value)
{
    writeDtoBits(getSubsystemInfoRecord(), DTO_SCOPE_MASK, 3, value);
}

void SubsystemBlock::setCompiledMinMaxOverflowLogging(unsigned value)
{
    writeDtoBits(getSubsystemInfoRecord(), DTO_LOGGING_MASK, 5, value);
    // Logging values 0 and 3 leave the diagram unmarked. Unlike the override mark, this one is set
    // on the diagram itself, so it needs no compiled diagram.
    if (value == 0 || value == 3) {
        return;
    }
    if (VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this)) {
        diagram->setMinMaxLoggingInUse(1);
    }
}

void SubsystemBlock::UpdateFixptSettingFromParentSetting(std::int32_t parentOverride, std::int32_t parentScope,
                                                         std::int32_t parentLogging)
{
    // Zero means that a level has no setting and the other one applies. Scope always follows the
    // side that supplied the override, so the two are never mixed from different levels; logging
    // is decided separately. With own values 2, 1, 0 and parent values 3, 2, 1 the result is 2, 1,
    // 1 when the own settings win and 3, 2, 1 when the parent's do.
    const int ownOverride = getDataTypeOverride();
    const int ownScope = getDataTypeOverrideAppliesTo();
    const int ownLogging = getMinMaxOverflowLogging();
    int recorded = 0;
    int scope = 0;
    int logging = 0;
    if (VNFEAT_FixptRemoveParentDominance->value() != 0) {
        // The subsystem's own settings win.
        recorded = ownOverride != 0 ? ownOverride : parentOverride;
        scope = ownOverride != 0 ? ownScope : parentScope;
        logging = ownLogging != 0 ? ownLogging : parentLogging;
    } else {
        // The parent's settings win.
        recorded = parentOverride != 0 ? parentOverride : ownOverride;
        scope = parentOverride != 0 ? parentScope : ownScope;
        logging = parentLogging != 0 ? parentLogging : ownLogging;
    }
    // Only the record and the in-use marks change. The block's own parameters stay as the user set
    // them, so the inheritance can be worked out again from them.
    setCompiledDataTypeOverride(static_cast<unsigned>(recorded));
    setCompiledDataTypeOverrideAppliesTo(static_cast<unsigned>(scope));
    setCompiledMinMaxOverflowLogging(static_cast<unsigned>(logging));
}

VN_FILE_STATICS();
