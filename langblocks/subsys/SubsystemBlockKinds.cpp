/*
 * Works out what kind of subsystem a block is and what follows from it: virtual or atomic,
 * conditionally executed, driven by an event listener, state-chart based or a callable function.
 * The kind is computed on each call from the block's graph, input ports, parameters and the
 * special blocks inside it, so it follows edits to the diagram. getSubsystemType and
 * determineIsAtomicUnit carry the main decision, and other queries build on them. Questions about
 * nesting walk outward through getParentSS until a match or the top is reached. Questions to the
 * function catalogue need a compiled diagram and fall back to a fixed answer without one.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstring>

namespace {

// Indexed by the kind number itself, so the order must follow the SUBSYSTEM_ constants: index 0
// has no text, 1 gives "root", 4 gives "enabled" and 9 gives "iterator". A kind added at the end
// needs a text here and a wider bound in getSubsystemTypeString.
const char* const KindTexts[] = {
    nullptr,         "root",      "virtual", "atomic", "enabled", "triggered", "enabled and triggered",
    "function call", "if action", "iterator"};

bool initTermSubsystemsOn()
{
    return VNFEAT_InitTermSubsystems->value() > 0;
}

// The callable-function catalogue compiled with the block's diagram, or null.
const vn::fcncall::CompVantricFunctionCatalog* compiledCatalog(const VNBlock* block)
{
    // Either step can come back null, for a block without a diagram or a diagram that has not been
    // compiled. The result points into the compiled diagram and must not be kept longer than that
    // lives.
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    return compiled == nullptr ? nullptr : &compiled->getCompFunctionCatalog();
}

bool isCallableTrigger(const VNBlock* block)
{
    // A dynamic_cast of a null pointer gives null, so callers may pass the result of
    // getTriggerPortBlock straight in; no trigger port simply means not callable.
    const auto* trigger = dynamic_cast<const TriggerPortBlock*>(block);
    return trigger != nullptr && trigger->getIsVantricFunction();
}

} // namespace

// ---- the kind ------------------------------------------------------------------------------------

int SubsystemBlock::getSubsystemType() const
{
    // The order of the tests decides the answer. determineIsAtomicUnit is also true for subsystems
    // with a control port or an iterator block, so asking it first would report an enabled
    // subsystem as merely atomic. A graph that is both conditionally executed and an iterator gets
    // its conditional kind.
    const vnGraph* graph = get_subsystem_graph();
    if (IsCondExecSystem(graph)) {
        return GetCondExecSystemType(graph);
    }
    if (VNImplicitIterSSUtil::IsImplicitIterSS(this)) {
        return SUBSYSTEM_ITERATOR;
    }
    return determineIsAtomicUnit() ? SUBSYSTEM_ATOMIC : SUBSYSTEM_VIRTUAL;
}

const char* SubsystemBlock::getSubsystemTypeString() const
{
    return getSubsystemTypeString(getSubsystemType());
}

const char* SubsystemBlock::getSubsystemTypeString(int kind) noexcept
{
    // The bounds are tested before the table is indexed. Kinds 0, -1 or 10 give null rather than a
    // text, so callers must be ready for null.
    return kind >= SUBSYSTEM_ROOT && kind <= SUBSYSTEM_ITERATOR ? KindTexts[kind] : nullptr;
}

bool SubsystemBlock::hasRegisteredControlPortInput() const
{
    // Compares each input port's signal kind with every registered control port type. One match is
    // enough, and a block without input ports gives false because the inner loop starts at -1.
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        for (int i = getGrNumInputPorts() - 1; i >= 0; --i) {
            if (static_cast<unsigned>(getGrInputPort(i)->getKind()) == entry->fPortSignalType) {
                return true;
            }
        }
    }
    return false;
}

bool SubsystemBlock::determineIsAtomicUnit() const
{
    // From here on any single reason makes the subsystem atomic, and the parameter is only one of
    // them. A triggered subsystem is therefore atomic even with TreatAsAtomicUnit off.
    if (hasRegisteredControlPortInput() || getIteratorBlock() != nullptr) {
        return true;
    }
    if (EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(this) ||
        StateConfiguratorBlockMgr::SubsystemHasHardwareConfiguratorBlock(this) ||
        ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(this) || BlockIsQuillan(this)) {
        return true;
    }
    // Compares the parameter's text, while getTreatAsAtomicUnitParamValue tests the same parameter
    // for the number 1.
    if (paramText(PRM_TREAT_AS_ATOMIC_UNIT) == "on") {
        return true;
    }
    // A variant subsystem counts only when it is configured for code variants and is not a
    // callable function.
    if (getGrParamIntValue(PRM_VARIANT) == 1 && !GetIsVantricFunctionBlock() &&
        IsVariantSubsystemConfigForCodeVariants()) {
        return true;
    }
    // Last reason: an observer graph. Without a graph there is no flag to read and the subsystem
    // stays virtual.
    const vnGraph* graph = get_subsystem_graph();
    return graph != nullptr && (graph->getFlagByte() & vnGraph::GRAPH_FLAG_OBSERVER) != 0;
}

bool SubsystemBlock::isVirtual(VNBlkVirtualQueryType) const
{
    // The query type is ignored, so each kind of virtual query gets the same computed answer. This
    // does not read the stored BLK_FLAG_VIRTUAL that IsReusableLibrarySS looks at.
    return !determineIsAtomicUnit();
}

bool SubsystemBlock::IsCondExecSubsystem() const
{
    return mDecoratorList.IsCondExecSubsystem(this);
}

bool SubsystemBlock::getHasControlPort() const
{
    return hasRegisteredControlPortInput() || getIteratorBlock() != nullptr;
}

bool SubsystemBlock::canSetupExecContext() const
{
    // Needed although iterators have a kind of their own: getSubsystemType tests for conditional
    // execution first, so an iterator that is also conditional would otherwise fall inside the
    // range below.
    if (VNImplicitIterSSUtil::IsImplicitIterSS(this)) {
        return false;
    }
    const int kind = getSubsystemType();
    // A range test on the kind numbers. It relies on the conditional kinds lying side by side
    // between SUBSYSTEM_ENABLED and SUBSYSTEM_ACTION; a new kind placed between them would be
    // accepted here as well.
    return kind >= SUBSYSTEM_ENABLED && kind <= SUBSYSTEM_ACTION;
}

// ---- the graph's slots ---------------------------------------------------------------------------

VNBlock* SubsystemBlock::getCtrlPortBlkGivenCtrlPortType(ControlPortType type) const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? nullptr : graph->getControlPortBlock(type);
}

VNBlock* SubsystemBlock::getIteratorBlock() const noexcept
{
    // The iterator block sits in the same set of graph slots as the control ports, under its own
    // slot number, and is fetched with the same call.
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
}

VNBlock* SubsystemBlock::getTriggerPortBlock() const noexcept
{
    return getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_TRIGGER);
}

VNBlock* SubsystemBlock::getResetPortBlock() const noexcept
{
    return getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_RESET);
}

VNBlock* SubsystemBlock::getActionPortBlock() const noexcept
{
    return getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ACTION);
}

bool SubsystemBlock::IsResettableSubsystem() const
{
    return getResetPortBlock() != nullptr;
}

bool SubsystemBlock::isEmptySubsystem() const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    // A missing graph counts as empty. A graph holding nothing but an annotation does not, since
    // blocks, segments and annotations must all be absent.
    return graph == nullptr ||
           (graph->getBlocks().empty() && graph->getSegments().empty() && graph->getAnnotations().empty());
}

bool SubsystemBlock::IsPeriodicFcnCallSubsystem() const
{
    const VNBlock* trigger = getTriggerPortBlock();
    if (trigger == nullptr) {
        return false;
    }
    const TriggerPortBlockPrmDescs& descs = TriggerPortBlockPrmDescs::getInstance();
    // Three conditions must hold together: the trigger is of function-call type, it does not
    // define a callable function, and its sample time type is 1.
    return descs.getTriggerType(trigger) == TRIGGER_FUNCTION_CALL && !isCallableTrigger(trigger) &&
           descs.getSampleTimeType(trigger) == 1;
}

// Looks outward from the block's parent, never at the block itself, and lets the nearest deciding
// ancestor settle the answer. Virtual, atomic, enabled, action and iterator ancestors are passed
// over.
bool SubsystemBlock::IsInNonPeriodicTriggeredSubsystem(const VNBlock* block)
{
    for (const VNBlock* p = getParentSS(block); p != nullptr; p = getParentSS(p)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(p);
        if (subsystem == nullptr || VNImplicitIterSSUtil::IsImplicitIterSS(subsystem)) {
            continue;
        }
        const int kind = subsystem->getSubsystemType();
        if (kind == SUBSYSTEM_TRIGGERED || kind == SUBSYSTEM_ENABLED_TRIGGERED) {
            return true;
        }
        // A function-call ancestor ends the walk either way. For a block inside a periodic
        // function-call subsystem that itself sits inside a triggered one, the answer is false,
        // because the triggered ancestor is never reached.
        if (kind == SUBSYSTEM_FUNCTION_CALL) {
            return !subsystem->IsPeriodicFcnCallSubsystem();
        }
    }
    return false;
}

// ---- initialize, terminate and reset subsystems -----------------------------------------------------

bool SubsystemBlock::IsInitializeSubsystem() const
{
    // The event type is read only once the feature is on and a listener block is known to be
    // present. The numbers 7 to 10 used by these four queries also appear in the ExecutionMode
    // choice table, where 7 is Startup_Exec_CB and 8 is Shutdown_Exec_CB.
    return initTermSubsystemsOn() && GetIsAnInitTermOrResetSubsystem() &&
           EventListenerBlockMgr::GetEventListenerBlockEventType(this) == 7;
}

bool SubsystemBlock::IsTerminateSubsystem() const
{
    return initTermSubsystemsOn() && GetIsAnInitTermOrResetSubsystem() &&
           EventListenerBlockMgr::GetEventListenerBlockEventType(this) == 8;
}

bool SubsystemBlock::IsCustomResetSubsystem() const
{
    return initTermSubsystemsOn() && GetIsAnInitTermOrResetSubsystem() &&
           EventListenerBlockMgr::GetEventListenerBlockEventType(this) == 9;
}

bool SubsystemBlock::IsCustomResetWithInitializeSubsystem() const
{
    return initTermSubsystemsOn() && GetIsAnInitTermOrResetSubsystem() &&
           EventListenerBlockMgr::GetEventListenerBlockEventType(this) == 10;
}

bool SubsystemBlock::GetHasInitTermOrResetSampleTimes() const
{
    // Tests for any event type but 6, which the ExecutionMode choices pair with Regular_Exec_CB.
    // Unlike the four queries above, it does not look for the listener block first.
    return initTermSubsystemsOn() && EventListenerBlockMgr::GetEventListenerBlockEventType(this) != 6;
}

bool SubsystemBlock::GetIsAnInitTermOrResetSubsystem() const
{
    // True for any listener block whatever its event type, so it gives the same answer as
    // GetContainsEventListenerBlock. The specific event type has to be tested separately.
    return EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(this);
}

bool SubsystemBlock::GetContainsEventListenerBlock() const
{
    return EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(this);
}

int SubsystemBlock::getExecutionMode() const
{
    // Reads the event type from the listener block, whereas setExecutionMode writes the
    // subsystem's own ExecutionMode parameter.
    return EventListenerBlockMgr::GetEventListenerBlockEventType(this);
}

vnsvString SubsystemBlock::GetResetEventName() const
{
    // Only event types 9 and 10 have a reset event; for the others, or with the feature off, the
    // name is empty.
    if (!IsCustomResetSubsystem() && !IsCustomResetWithInitializeSubsystem()) {
        return vnsvString();
    }
    const char* identifier = EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(this);
    return vnsvString(fl::i18n::to_ustring(identifier == nullptr ? "" : identifier));
}

std::string SubsystemBlock::getResetIdentifier() const
{
    const char* identifier = EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(this);
    // A missing or empty identifier becomes "Reset" here, while GetResetEventName passes it on as
    // an empty name. This method does not check the event type either.
    return identifier == nullptr || *identifier == '\0' ? std::string("Reset") : std::string(identifier);
}

vnsvDiagnosticImpl* SubsystemBlock::setResetIdentifier(const std::u16string& identifier)
{
    return EventListenerBlockMgr::SetEventListenerBlockResetIdentifier(this, identifier);
}

bool SubsystemBlock::isInitTermResetWithInitSubsystem(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    if (subsystem == nullptr || !subsystem->GetContainsEventListenerBlock()) {
        return false;
    }
    const int type = EventListenerBlockMgr::GetEventListenerBlockEventType(subsystem);
    // Type 9, a reset without initialize, is deliberately absent from the list, and the feature
    // switch plays no part here.
    return type == 7 || type == 8 || type == 10;
}

VNBlock* SubsystemBlock::getEventListenerBlockForIRTSubsystem(const VNBlock* block)
{
    return const_cast<VNBlock*>(EventListenerBlockMgr::getListenerInEffect(block));
}

VNBlock* SubsystemBlock::getIRTSubsystemOwner(const VNBlock* block)
{
    // The search begins with the block itself, so a subsystem that holds a listener block is its
    // own owner. Otherwise the nearest enclosing one is returned, or null at the top.
    for (const VNBlock* b = block; b != nullptr; b = getParentSS(b)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(b);
        if (subsystem != nullptr && subsystem->GetContainsEventListenerBlock()) {
            return const_cast<SubsystemBlock*>(subsystem);
        }
    }
    return nullptr;
}

// ---- state-chart based flavours ----------------------------------------------------------------------

bool SubsystemBlock::IsQuillanBased() const
{
    // The block type numbers tested in this section match the QNBlockType choices: 0 none, 1
    // chart, 2 function, 3 truth table, 4 transition table, 5 test sequence. A change to one side
    // must be made on the other.
    return getGrParamIntValue(PRM_QN_BLOCK_TYPE) != 0;
}

bool SubsystemBlock::IsQuillanChart() const
{
    return getGrParamIntValue(PRM_QN_BLOCK_TYPE) == 1;
}

bool SubsystemBlock::IsDravexFunction() const
{
    return getGrParamIntValue(PRM_QN_BLOCK_TYPE) == 2;
}

bool SubsystemBlock::IsQuillanTruthTable() const
{
    return getGrParamIntValue(PRM_QN_BLOCK_TYPE) == 3;
}

bool SubsystemBlock::IsQuillanTransitionTable() const
{
    return getGrParamIntValue(PRM_QN_BLOCK_TYPE) == 4;
}

bool SubsystemBlock::IsTestSequence() const
{
    return getGrParamIntValue(PRM_QN_BLOCK_TYPE) == 5;
}

std::u16string SubsystemBlock::GetBaseName() const
{
    // Type 5, a test sequence, has no case of its own and gets "Subsystem", as does type 0.
    switch (getGrParamIntValue(PRM_QN_BLOCK_TYPE)) {
    case 1:
        return u"Chart";
    case 2:
        return u"Dravex Function";
    case 3:
        return u"Truth Table";
    case 4:
        return u"State Transition Table";
    default:
        return u"Subsystem";
    }
}

// ---- callable functions --------------------------------------------------------------------------

bool SubsystemBlock::GetIsVantricFunctionBlock() const
{
    return isCallableTrigger(getTriggerPortBlock());
}

const std::string& SubsystemBlock::GetVantricFunctionName() const
{
    // The method returns a reference, so the fallback has to be an object that outlives the call.
    // The other result refers to the block's own member and changes when the function is renamed.
    static const std::string defaultName("f");
    if (GetIsVantricFunctionBlock() && !mFcnCallArgSpecs.fFunctionName.empty()) {
        return mFcnCallArgSpecs.fFunctionName;
    }
    return defaultName;
}

bool SubsystemBlock::GetIsScopedVantricFunctionBlock() const
{
    // A function is scoped when some block owns the graph it lies in. One placed at the top of the
    // diagram has no parent block and is not scoped.
    return GetIsVantricFunctionBlock() && getParentBlock() != nullptr;
}

int SubsystemBlock::GetVantricFunctionVisibility() const
{
    return GetIsVantricFunctionBlock() ? mFunctionVisibility : 0;
}

bool SubsystemBlock::GetVantricFunctionSubsystemIsGlobal() const
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    // The utility-function flag settles the answer before the catalogue is consulted.
    if (record != nullptr && record->testBehaviourFlag(SubsystemInfoRecord::SYNT_FOR_UTILITY_FUNCTION)) {
        return false;
    }
    // Without a compiled catalogue nothing follows the improved component model.
    const vn::fcncall::CompVantricFunctionCatalog* catalog = compiledCatalog(this);
    const bool improved = catalog != nullptr && catalog->GetIsImprovedComponentModel();
    // Global means both outside the improved component model and at the top level.
    // GetIsScopedVantricFunctionBlock is also false for a block that is no function, so such a
    // block passes this half of the test.
    return !improved && !GetIsScopedVantricFunctionBlock();
}

bool SubsystemBlock::GetIsMultiInstanceVantricFunctionBlock() const
{
    if (!GetIsVantricFunctionBlock()) {
        return false;
    }
    const vn::fcncall::CompVantricFunctionCatalog* catalog = compiledCatalog(this);
    // Looks up by name and defining block together, so a function of the same name defined by
    // another block is not meant. Before compilation the catalogue is null and the answer is
    // false.
    const vn::fcncall::CompVantricFunction* function =
        catalog == nullptr ? nullptr : catalog->getCompFcnFromDefiningBlock(GetVantricFunctionName(), this);
    return function != nullptr && function->isMultiInstance();
}

int SubsystemBlock::getReturnArgIdx() const
{
    // The result -1 covers three cases a caller cannot tell apart here: no callable function, no
    // compiled catalogue, or no catalogue entry for this block. A found entry answers for itself.
    if (!GetIsVantricFunctionBlock()) {
        return -1;
    }
    const vn::fcncall::CompVantricFunctionCatalog* catalog = compiledCatalog(this);
    const vn::fcncall::CompVantricFunction* function =
        catalog == nullptr ? nullptr : catalog->getCompFcnFromDefiningBlock(GetVantricFunctionName(), this);
    return function == nullptr ? -1 : function->getReturnArgIdx();
}

SubsystemBlock* SubsystemBlock::SubsystemInsideServer() const
{
    // Starts at the parent, so a function subsystem does not count as being inside itself. With
    // nested functions the innermost enclosing one is returned.
    for (VNBlock* p = getParentSS(this); p != nullptr; p = getParentSS(p)) {
        auto* subsystem = dynamic_cast<SubsystemBlock*>(p);
        if (subsystem != nullptr && subsystem->GetIsVantricFunctionBlock()) {
            return subsystem;
        }
    }
    return nullptr;
}

bool SubsystemBlock::isWebBlock(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    // A block whose handle is -1.0 is turned down before its parameter is read.
    return subsystem != nullptr && subsystem->getHandle() != -1.0 &&
           subsystem->getGrParamIntValue(PRM_IS_WEB_BLOCK) == 1;
}

bool SubsystemBlock::IsReusableLibrarySS() const noexcept
{
    // Both tests read stored flag bits, so the answer is only as current as those bits and does
    // not recompute the virtual state.
    return !testBlockFlag(BLK_FLAG_VIRTUAL) && (mFlagWord & FLAG_REUSABLE_LIBRARY_SS) != 0;
}

const VnBlockCapabilities* SubsystemBlock::getCapabilities() const
{
    static const char* const reason = "FnSuppDependsImpl";
    // The record is the block base's; making it is part of answering.
    VnBlockCapabilities* capabilities = const_cast<SubsystemBlock*>(this)->AllocCapabilities(0);
    capabilities->add(1, 1, reason);
    for (int capability = 1; capability <= 10; ++capability) {
        capabilities->add(capability, 1, reason);
    }
    // Capabilities 1 to 10 are granted alike. For 11 to 13, a callable function or a subsystem
    // with a listener block gets 0 and no reason text; other subsystems get 1.
    const bool restricted = GetIsVantricFunctionBlock() || GetContainsEventListenerBlock();
    for (int capability = 11; capability <= 13; ++capability) {
        capabilities->add(capability, restricted ? 0 : 1, restricted ? nullptr : reason);
    }
    return capabilities;
}

// ---- dialog-parameter readers and writers -------------------------------------------------------------

bool SubsystemBlock::IsSimViewingDevice() const
{
    return getGrParamIntValue(PRM_SIM_VIEWING_DEVICE) == 1;
}

bool SubsystemBlock::getTreatAsAtomicUnitParamValue() const
{
    // Only the dialog setting. A subsystem can be atomic with this off, so use
    // determineIsAtomicUnit for the effective state.
    return getGrParamIntValue(PRM_TREAT_AS_ATOMIC_UNIT) == 1;
}

bool SubsystemBlock::getMaskHideContents() const
{
    return getGrParamIntValue(PRM_MASK_HIDE_CONTENTS) == 1;
}

bool SubsystemBlock::IsContentPreviewEnabled() const
{
    return getGrParamIntValue(PRM_HOST_CONTENT_PREVIEW) == 1;
}

int SubsystemBlock::getPermitHierRes() const
{
    return getGrParamIntValue(PRM_PERMIT_HIERARCHICAL_RESOLUTION);
}

int SubsystemBlock::getShowPortLabels() const
{
    return getGrParamIntValue(PRM_SHOW_PORT_LABELS);
}

void SubsystemBlock::setShowPortLabels(SubSysPortLabelOpt option)
{
    setGrEnumParamValue(PRM_SHOW_PORT_LABELS, option);
}

void SubsystemBlock::setExecutionMode(vnexec::execspec::clock::EventType type)
{
    setGrEnumParamValue(PRM_EXECUTION_MODE, type);
}

std::string SubsystemBlock::getErrorFcn() const
{
    return paramText(PRM_ERROR_FCN);
}

bool SubsystemBlock::IsReadProtected() const
{
    return getGrParamIntValue(PRM_PERMISSIONS) == 2;
}

bool SubsystemBlock::IsWriteProtected() const
{
    const int permissions = getGrParamIntValue(PRM_PERMISSIONS);
    // In the Permissions choices 1 is read-only and 2 allows neither reading nor writing, so both
    // forbid writing, while IsReadProtected accepts only 2. With 0 the subsystem context can still
    // impose protection.
    if (permissions == 1 || permissions == 2) {
        return true;
    }
    return mSubsystemContext != nullptr && mSubsystemContext->isWriteProtected(this);
}

VNPrmDesc* SubsystemBlock::GetSubsystemSampleTimePrmDesc() const
{
    return getGrPrmDesc(PRM_SYSTEM_SAMPLE_TIME);
}

const vnexec::execspec::rate::RateSpec& SubsystemBlock::GetSubsystemEvaledRateSpec() const noexcept
{
    return getEvaledRateSpec();
}

std::string SubsystemBlock::GetSubsystemEntryPointParameter() const
{
    return paramText(PRM_SYSTEM_ENTRY_POINT);
}

bool SubsystemBlock::getTriggerPortBlockHasOutput() const
{
    // Callers are meant to ask only with a trigger port; without one the answer is no.
    const VNBlock* trigger = getTriggerPortBlock();
    return trigger != nullptr && trigger->getGrNumOutputPorts() > 0;
}

bool SubsystemBlock::getEnableExecContextProp() const
{
    // The parameter must be enabled as well as set: a stored 1 under a disabled parameter gives
    // false.
    return getGrParamEnabled(PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM) &&
           getGrParamIntValue(PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM) == 1;
}

vnsvDiagnosticImpl* SubsystemBlock::setRequestExecContextInherit(bool inherit)
{
    VnBlockContext* context = getBlockContext();
    const VNRootBD* diagram =
        context != nullptr ? context->getBlockDiagram(this) : VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    // While loading, the value is stored without checking the kind. A diagram without a load-save
    // record is treated the same way.
    if (loadSave == nullptr || loadSave->isLoading()) {
        setGrBooleanParamValue(PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT, inherit);
        return nullptr;
    }
    const int kind = getSubsystemType();
    // Outside loading, only virtual and atomic subsystems accept the setting. A triggered one, for
    // instance, falls through to the refusal and keeps its old value.
    if ((kind == SUBSYSTEM_VIRTUAL || kind == SUBSYSTEM_ATOMIC) && !VNImplicitIterSSUtil::IsImplicitIterSS(this)) {
        setGrBooleanParamValue(PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT, inherit);
        return nullptr;
    }
    vnsvDiagnosticImpl* refused = CreateDiagnostic(Vantric::blocks::SetExecContextInheritNotAllowed(), "");
    // The warning is given its own copy because the original goes back to the caller; handing over
    // the same pointer would leave two holders of one diagnostic.
    ReportWarning(new vnsvDiagnosticImpl(*refused));
    return refused;
}

// ---- the hierarchy -------------------------------------------------------------------------------

VNBlock* SubsystemBlock::getParentBlock() const noexcept
{
    return getParentSS(this);
}

VNBlock* SubsystemBlock::getParentSS(const VNBlock* block) noexcept
{
    return VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
}

SubsystemBlock* SubsystemBlock::getNonVirtualParentSS(const VNBlock* block)
{
    // Skips purely virtual ancestors and blocks that are not subsystems, and returns the nearest
    // ancestor that runs as a unit. Null means there is none up to the top.
    for (VNBlock* p = getParentSS(block); p != nullptr; p = getParentSS(p)) {
        auto* subsystem = dynamic_cast<SubsystemBlock*>(p);
        if (subsystem != nullptr &&
            (subsystem->IsCondExecSubsystem() || VNImplicitIterSSUtil::IsImplicitIterSS(subsystem) ||
             subsystem->determineIsAtomicUnit())) {
            return subsystem;
        }
    }
    return nullptr;
}

VN_FILE_STATICS();
