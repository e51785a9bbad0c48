#include "langblocks/ctrlport/TriggerPortBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortRunTime.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstring>
#include <new>

namespace {

using Descs = TriggerPortBlockPrmDescs;

const Descs& descs()
{
    return Descs::getInstance();
}

// The subsystem that owns the graph (owner kind other than 0 and an owning block), or null. A port
// outside any graph has no owner.
VNBlock* owningBlock(const vnGraph* graph)
{
    if (graph == nullptr || graph->getOwnerKind() == vnGraph::OWNER_ROOT) {
        return nullptr;
    }
    return graph->GraphGetOwner();
}

bool hasSlotBlock(const vnGraph* graph, int slot)
{
    return graph != nullptr && graph->getControlPortBlock(slot) != nullptr;
}

// The stored text of a parameter ("" when none is stored).
const char* storedText(const VNBlock* block, int index)
{
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(index);
    return text == nullptr ? "" : text;
}

bool textIsOn(const VNBlock* block, int index)
{
    return block != nullptr && block->getGrParamIntValue(index) == 1;
}

// Rate type of the inherited rate.
constexpr std::uint8_t kInheritedRateType = 12;
// Capability set and the capabilities a trigger port adds.
constexpr int kCapabilitySet = 2;
// The flag the factory sets in the first graphical flag byte.
constexpr std::uint16_t kFactoryFlag = 0x02;
// The pre-compile flag the port sets (as the enable port and the model block do).
constexpr std::uint32_t kPreCompFlag = 0x4000;
// The compiled flag a port sets after propagation.
constexpr std::uint64_t kCompiledFlag = 0x200;
// Intermediate code is always emitted for the port.
constexpr int kForceEmitLevel = 2;
// The Jacobian kind of a subsystem that is not periodic.
constexpr int kJacobianType = 5;

// The first element of the evaluated SampleTime value; without an evaluated value the stored text
// read as a number (a leading bracket skipped).
double sampleTimePeriod(const VNBlock& block)
{
    if (const dxArray* value = block.getEvaledDlgPrmValue("SampleTime");
        value != nullptr && dxGetNumberOfElements(value) > 0 && dxIsDouble(value)) {
        return dxGetPr(value)[0];
    }
    const char* text = storedText(&block, Descs::SAMPLE_TIME);
    while (*text == ' ' || *text == '[') {
        ++text;
    }
    char* end = nullptr;
    const double period = std::strtod(text, &end);
    return end == text ? 0.0 : period;
}

// Writes a parameter from its text through its descriptor; the descriptor's refusal, or null.
vnsvDiagnosticImpl* writeParam(VNBlock* block, int index, const char* text)
{
    const VNPrmDesc* desc = block->getGrPrmDesc(index);
    if (desc == nullptr) {
        desc = descs().getPrmDescAt(index);
    }
    if (desc == nullptr) {
        block->setGrPrmValue(index, text);
        return nullptr;
    }
    dxArray* value = dxCreateString(text);
    vnsvDiagnosticImpl* diagnostic = desc->setInDx_Impl(block, index, value);
    dxDestroyArray(value);
    return diagnostic;
}

} // namespace

// ---- construction -----------------------------------------------------------------------------

TriggerPortBlock::TriggerPortBlock(VnBlockContext* context) : ControlPortBlock(TRIGGERPORT_BLOCK, context)
{
    initMembers();
    // A block made without the factory has no defaults; it must not look as if it had an initial
    // trigger state (the value 0 would read as "zero").
    setGrEnumParamValue(Descs::INITIAL_TRIGGER_SIGNAL_STATE, Descs::INIT_TRIG_STATE_COMPATIBILITY);
}

TriggerPortBlock::TriggerPortBlock(const TriggerPortBlock* other) : ControlPortBlock(*other)
{
    initMembers();
}

TriggerPortBlock::~TriggerPortBlock() = default;

void TriggerPortBlock::initMembers()
{
    fTriggerType = TRIGGER_NOT_YET_KNOWN;
    fEffectiveStatesWhenEnabling = 0;
    fOutputSignalData = nullptr;
    fSFcnCallerHandles.clear();
    fCallerWidths.clear();
    fCallerElementIdx.clear();
    fIsPeriodicFcnCall = false;
    fSampleTimeType = 0;
    fSavedRateSpec = vnexec::execspec::rate::RateSpec(-1.0, 0.0);
    fActsAsVantricFunction = false;
    fInitTrigSignalState = -1;
    fHasInitTrigSignalState = false;
}

VNBlock* TriggerPortBlock::CreateDefaultBlock(VnBlockContext* context)
{
    auto* block = new TriggerPortBlock(context);
    ControlPortBlock::ConfigureDefaultBlock(block, "Trigger Port", &Descs::getInstance());
    block->setBlockFlag(kFactoryFlag, true);
    static const char* const groups[] = {"Vantric:dialog:Main", "Vantric:dialog:SignalAttributes"};
    BlockUtilities::DialogInfoUtilities::setArrayGroupNames(block->getDialogInfo(), groups, 2);
    BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().registerBlkInterface(
        block, TriggerPortStateOwnerPropInterface::getInstance());
    return block;
}

VNBlock* TriggerPortBlock::Clone() const
{
    auto* copy = new TriggerPortBlock(this);
    copy->setCloneByte(static_cast<std::uint8_t>(copy->getCloneByte() | 0x1));
    return copy;
}

// ---- block operations ---------------------------------------------------------------------------

int TriggerPortBlock::ConvertTriggerTypeForIconDraw(int triggerType)
{
    switch (triggerType) {
    case TRIGGER_RISING:
        return 1;
    case TRIGGER_FALLING:
        return -1;
    default:
        return 0;
    }
}

void TriggerPortBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    const int type = descs().getTriggerType(this);
    blk_frame_and_fill_icon(window, rect);
    if (window == nullptr || rect == nullptr) {
        return;
    }
    switch (type) {
    case TRIGGER_FUNCTION_CALL:
        blk_wm_MoveTo(window, static_cast<std::int16_t>(rect->left + guiRectWidth(*rect) / 2),
                      static_cast<std::int16_t>(rect->top + guiRectHeight(*rect) / 2));
        blk_wm_SetTextAlignment(window, 1, 2);
        blk_wm_DrawString(window, u"f()");
        blk_wm_SetTextAlignment(window, 0, 3);
        break;
    case TRIGGER_RISING:
    case TRIGGER_FALLING:
    case TRIGGER_EITHER:
        blk_DrawTriggerIconInRect(this, window, rect, ConvertTriggerTypeForIconDraw(type));
        break;
    default:
        break;
    }
}

void TriggerPortBlock::drawIconInRect(WinRec_tag* window, const krrect* rect) const
{
    const int type = GetBlockTriggerType(this);
    if (type == TRIGGER_FUNCTION_CALL) {
        const vnGraph* graph = getGraph();
        const VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
        const std::u16string name =
            VnGrClasses::hasVNContext() ? VnGrClasses::GetVNContext().getBlockNameText(this) : getName();
        blk_DrawFcnCallIconInRect(owner, window, rect, name, u"");
        return;
    }
    blk_DrawTriggerIconInRect(this, window, rect, ConvertTriggerTypeForIconDraw(type));
}

vnsvDiagnosticImpl* TriggerPortBlock::NameChange(const vnsvString& newName)
{
    vnGraph* graph = getGraph();
    VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (vnsvDiagnosticImpl* diagnostic = VNBlock::NameChange(newName)) {
        return diagnostic;
    }
    if (descs().getTriggerType(this) == TRIGGER_FUNCTION_CALL) {
        BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
    }
    if (diagram != nullptr) {
        const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
        const bool loading = loadSave != nullptr && loadSave->isLoading();
        const auto* owner = dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
        if (!loading && owner != nullptr && owner->GetIsVantricFunctionBlock()) {
            VNGraphicalClasses::getGraphicalClassesContext().callableFunctionNameChanged(this, graph);
        }
    }
    return nullptr;
}

void TriggerPortBlock::DialogCallback(int paramIndex)
{
    Descs::getInstance().DialogCallback(this, paramIndex);
}

bool TriggerPortBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return getGrNumOutputPorts() == 0;
}

void TriggerPortBlock::XCGCG(void* codeGenerationBlock)
{
    VnGrClasses::GetVNContext().triggerPortXCGCG(this, codeGenerationBlock);
}

const VnBlockCapabilities* TriggerPortBlock::getCapabilities() const
{
    // The record is the block base's; making it is part of answering.
    VnBlockCapabilities* capabilities = const_cast<TriggerPortBlock*>(this)->AllocCapabilities(kCapabilitySet);
    if (capabilities != nullptr) {
        for (int capability : {6, 10, 13}) {
            capabilities->add(capability, 1, nullptr);
        }
    }
    return capabilities;
}

void TriggerPortBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    ControlPortBlock::checkCanAddToGraph(atRoot, graph);
    if (graph == nullptr) {
        return;
    }
    const std::u16string path = graph->getFullPath(false);
    if (GetBlockTriggerType(this) == TRIGGER_FUNCTION_CALL && hasSlotBlock(graph, GRAPH_SLOT_ENABLE)) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::TrigFcnCallNotAllowedInEnab(path), ""));
    }
    if (hasSlotBlock(graph, GRAPH_SLOT_RESET)) {
        ThrowException(CreateDiagnostic(Vantric::Subsystems::NoTrigWithReset(path), ""));
    }
}

// ---- parameter evaluation -------------------------------------------------------------------------

void TriggerPortBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode)
{
    const vnGraph* graph = getGraph();
    const int t = descs().getTriggerType(this);
    const bool fcnCall = t == TRIGGER_FUNCTION_CALL;
    const bool enablePortBeside = hasSlotBlock(graph, GRAPH_SLOT_ENABLE);
    VNBlock* owner = owningBlock(graph);
    vnsvDiagnosticImpl* pending = nullptr;
    const auto collect = [&pending](vnsvDiagnosticImpl* diagnostic) {
        if (pending == nullptr) {
            pending = diagnostic;
        } else {
            vnsvConcatenateDiagnosticsNoCheck(pending, diagnostic, false);
        }
    };

    // 1.
    if (graph != nullptr && fcnCall && enablePortBeside) {
        collect(CreateDiagnostic(Vantric::Subsystems::TrigFcnCallNotAllowedInEnab(getFullPath(false)), ""));
    }
    // 2. Initial trigger signal state.
    if (fcnCall || VNFEAT_SpecifyTrigSignIC->value() <= 0 || enablePortBeside) {
        fInitTrigSignalState = -1;
        fHasInitTrigSignalState = false;
    } else {
        const int v = descs().getInitialTriggerSignalState(this);
        fInitTrigSignalState = v > 255 ? -1 : v;
        fHasInitTrigSignalState = fInitTrigSignalState >= 0;
    }
    // 3. Callable function.
    if (getIsVantricFunction() && graph != nullptr && graph->getOwnerKind() != vnGraph::OWNER_ROOT) {
        fActsAsVantricFunction = owner != nullptr;
        if (fActsAsVantricFunction) {
            if (!dxIsValidDvfName(getFunctionName().c_str())) {
                collect(vnsvCreateDiagnostic(Vantric::blocks::InvBlkDvfName(getFullPath(false), u"Function name"),
                                             ""));
                vnsvThrowIExceptionFromDiagnostic(pending);
            }
            fSampleTimeType = 0;
            if (auto* subsystem = dynamic_cast<SubsystemBlock*>(owner);
                subsystem != nullptr && subsystem->getSubsystemContext() != nullptr) {
                subsystem->getSubsystemContext()->callableFunctionParamsEvaluated(subsystem);
            }
        }
    } else {
        fActsAsVantricFunction = false;
    }
    // 4.
    const int s = descs().getStatesWhenEnabling(this);
    if (s == 2 && fcnCall && owner == nullptr) {
        collect(CreateDiagnostic(Vantric::Subsystems::InheritStatesNotAllowedInRoot(getFullPath(false)), ""));
    }
    // 5.
    if (pending != nullptr) {
        ThrowException(pending);
    }
    // 6. Only a full evaluation changes the rate type and the output port.
    if (static_cast<int>(mode) == 0) {
        fSampleTimeType = descs().getSampleTimeType(this);
        // A callable function is never periodic; an export-function model may make a user
        // subsystem's periodic port triggered.
        const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
        if (fActsAsVantricFunction ||
            (diagram != nullptr && diagram->getIsExportFcnDiagram() && VNFEAT_ExportPeriodicFcnCall->value() == 0 &&
             owner != nullptr && !owner->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED))) {
            fSampleTimeType = 0;
        }
        int n = 0;
        if (!(fcnCall && owner == nullptr) && getGrParamEnabled(Descs::SHOW_OUTPUT_PORT) && !fActsAsVantricFunction) {
            n = textIsOn(this, Descs::SHOW_OUTPUT_PORT) ? 1 : 0;
        }
        if (getGrNumOutputPorts() != n) {
            setGrNumOutputPorts(n, nullptr);
        }
    }
    // 7.
    fTriggerType = t;
    fEffectiveStatesWhenEnabling = fActsAsVantricFunction ? 0 : (fcnCall ? s : 2);
}

// ---- compilation -------------------------------------------------------------------------------------

void TriggerPortBlock::InitOrCheckPreCompileData()
{
    fSavedRateSpec = getPreCompBlockRateSpec();
    if (!(fTriggerType == TRIGGER_FUNCTION_CALL && fSampleTimeType == 1)) {
        setPreCompBlockRateSpec(-1.0, 0.0, kInheritedRateType);
    }
    if (getGrNumOutputPorts() == 1) {
        setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
        setPreCompOutputPortSymbolicDims(0, 0);
        const char* choice = getGrParamValue(Descs::OUTPUT_DATA_TYPE, false);
        const bool automatic = choice != nullptr ? std::strcmp(choice, "auto") == 0
                                                 : descs().getOutputDataType(this) == Descs::OUTPUT_DATA_TYPE_AUTO;
        setPreCompOutputPortDataType(0, automatic ? -1 : descs().getOutputDataType(this));
        setPreCompOutputPortNotReusable(0, true);
        setPreCompOutputPortGlobalInCG(0, false);
    }
    setPreCompNDSignalCompliant(true);
    setPreCompFlags(getPreCompFlags() | kPreCompFlag);
}

void TriggerPortBlock::initSampleTimes()
{
    if (fSampleTimeType != 0) {
        VNBlock::initSampleTimes();
        return;
    }
    SampleTimeHandle inherited = vnexec::execspec::sampletime::InheritedSampleTime::getInstance();
    registerBlockRate(inherited);
    inherited.reset();
}

void TriggerPortBlock::checkOutputPortDataType(int dataType, int resolvedDataType) const
{
    if (resolvedDataType == 0 || resolvedDataType == 2) {
        return;
    }
    const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
    const std::string name = table == nullptr ? std::string() : table->getDataTypeName(dataType);
    ThrowException(CreateDiagnostic(Vantric::DataType::OutputMustBeInt8OrDbl(1, getFullPath(false), name), ""));
}

void TriggerPortBlock::DoPostPropagationTasks()
{
    if (descs().getTriggerType(this) == TRIGGER_FUNCTION_CALL) {
        if (descs().getSampleTimeType(this) == 1) {
            // A periodic port at the root of the model needs an explicit period.
            const bdCompInfo* system = getCompOwnerSystem();
            if (system != nullptr && system->isRoot() && sampleTimePeriod(*this) < 0.0) {
                CreateDiagnosticAndThrow(Vantric::FcnCall::InvRootLvlPeriodicFcnCallPort(getFullPath(false)), "");
            }
        } else {
            const VNBlock* subsystem = GetBlockCompParentSS(this);
            if (subsystem != nullptr && GetSubsystemFunctionalVarSizingType(subsystem) == 2) {
                CreateDiagnosticAndThrow(Vantric::Engine::TriggeredFcnCallCannotBeITVS(getFullPath(false)), "");
            }
        }
    } else if (VNFEAT_SpecifyTrigSignIC->value() > 0) {
        const VNBlock* subsystem = getGraph() == nullptr ? nullptr : getGraph()->GraphGetOwner();
        const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
        if (subsystem != nullptr && table != nullptr && fSubsysCtrlInputPortIdx >= 0 &&
            fSubsysCtrlInputPortIdx < subsystem->getGrNumInputPorts()) {
            const int type = table->getDataTypeAliasedThruTo(subsystem->getCompInputPortDataType(fSubsysCtrlInputPortIdx));
            if (!table->isSignedDataType(type) && fInitTrigSignalState == 2) {
                CreateDiagnosticAndThrow(Vantric::Engine::InitTrigStateCannotBeNegative(
                                             getFullPath(false), table->getDataTypeName(type)),
                                         "");
            }
        }
    }
    setCompForceEmitLevel(kForceEmitLevel);
    setCompFlag(kCompiledFlag, true);
}

// ---- subsystem hooks -----------------------------------------------------------------------------------

void TriggerPortBlock::postSubsysEvalParams(VNBlock* subsystem)
{
    ControlPortBlock::postSubsysEvalParams(subsystem);
    fOutputSignalData = nullptr;
    fSFcnCallerHandles.clear();
    fCallerWidths.clear();
    fCallerElementIdx.clear();
    fIsPeriodicFcnCall = false;
    if (descs().getTriggerType(this) == TRIGGER_FUNCTION_CALL) {
        if (auto* owner = dynamic_cast<SubsystemBlock*>(subsystem)) {
            owner->setStatesResetSetting(descs().getStatesWhenEnabling(this));
        }
    }
}

void TriggerPortBlock::postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType)
{
    if (!(dataType == VN_DTYPE_FCN_CALL && GetBlockTriggerType(this) == TRIGGER_FUNCTION_CALL)) {
        const VNTypeSys::DataTypeTable* table = subsystem == nullptr ? nullptr : subsystem->getGrDataTypeTable();
        if (table != nullptr) {
            const std::u16string path = subsystem->getFullPath(false);
            const std::string& name = table->getDataTypeName(dataType);
            if (table->isEnumType(dataType)) {
                ThrowException(CreateDiagnostic(Vantric::DataType::TriggerSignalCannotBeEnumType(path, name), ""));
            }
            if (!table->hasRegisteredConversion(dataType)) {
                ThrowException(CreateDiagnostic(
                    Vantric::DataType::TriggerPortsMustHaveConvertBetweenRegistered(path, name), ""));
            }
            if (table->isDataTypeOfCategory(dataType, VNTypeSys::DT_CATEGORY_FIXPT) &&
                !fxpDataTypeCanRepresentZero(table, dataType)) {
                ThrowException(
                    CreateDiagnostic(Vantric::DataType::TrigPortsDataTypeNeedRepresentZero(path, name), ""));
            }
        }
    }
    ControlPortBlock::postSubsysSetCompInputPortDataTypeFcn(subsystem, dataType);
}

void TriggerPortBlock::postSubsysDoPostPropagationTasks(VNBlock* subsystem)
{
    const bool fcnCall = fTriggerType == TRIGGER_FUNCTION_CALL;
    fNumZcSignals = fcnCall ? 0 : fSubsysCtrlInputWidth;
    if (fcnCall) {
        recordCallers(subsystem);
    }
}

void TriggerPortBlock::recordCallers(VNBlock* subsystem)
{
    auto* S = dynamic_cast<SubsystemBlock*>(subsystem);
    if (S == nullptr) {
        return;
    }
    const int p = fSubsysCtrlInputPortIdx;
    const int w = fSubsysCtrlInputWidth;
    const VneActSrcs* sources = p < 0 ? nullptr : vneGetActSrcs(S, p);
    fIsPeriodicFcnCall = S->IsPeriodicFcnCallSubsystem();
    if (w >= 2 && fIsPeriodicFcnCall) {
        S->CreateDiagnosticAndThrow(Vantric::Engine::PeriodicFCSSMustHaveScalarCall(S->getFullPath(false)), "");
    }
    const std::size_t width = w < 0 ? 0 : static_cast<std::size_t>(w);
    fSFcnCallerHandles.assign(width, nullptr);
    fCallerWidths.assign(width, 0);
    fCallerElementIdx.assign(width, 0);
    std::size_t region = 0;
    int regionFirst = 0; // the first element the current region covers
    for (std::size_t i = 0; i < width; ++i) {
        while (sources != nullptr && region < sources->size() &&
               static_cast<int>(i) >= regionFirst + (*sources)[region].getWidth()) {
            regionFirst += (*sources)[region].getWidth();
            ++region;
        }
        const VneActSrc* r = sources != nullptr && region < sources->size() ? &(*sources)[region] : nullptr;
        const VNBlock* caller = r == nullptr ? nullptr : r->getBlock();
        if (caller != nullptr && caller->getBlockType() == SFUNCTION_BLOCK) {
            fSFcnCallerHandles[i] = GetSFcnSimStruct(caller);
            fCallerWidths[i] = caller->getGrNumOutputPorts() > 0 ? caller->getCompOutputPortWidth(0) : 0;
            fCallerElementIdx[i] = static_cast<std::int32_t>(i) - regionFirst + r->getStart();
        } else {
            fSFcnCallerHandles[i] = nullptr;
            fCallerWidths[i] = 0;
            fCallerElementIdx[i] = -1;
        }
    }
    if (!fIsPeriodicFcnCall) {
        S->setJacobianFlag(kJacobianType, "");
    }
}

// ---- control-port answers -------------------------------------------------------------------------------

const char* TriggerPortBlock::getTypeStrForLoopErrMsg() const
{
    if (GetBlockTriggerType(this) == TRIGGER_FUNCTION_CALL) {
        return "FcnCall";
    }
    return ControlPortBlock::getTypeStrForLoopErrMsg();
}

bool TriggerPortBlock::DisallowConstTsAndPrmTs() const
{
    return textIsOn(this, Descs::DISALLOW_CONST_TS_AND_PRM_TS);
}

void TriggerPortBlock::copyRootControlPortParametersToInport(VNBlock* inport) const
{
    // The Inport that stands for a root trigger port takes its signal attributes; its own sample
    // time is the trigger signal's, of the Inport's sample-time type 5.
    constexpr int kInportSampleTimeType = 5;
    // Each value as its dialog text (an on/off parameter keeps its setting, not a text).
    const auto text = [this](int index) { return getGrParamUValue(index, false); };
    CopySignalAttributesToInport(inport, text(Descs::PORT_DIMENSIONS), text(Descs::TRIGGER_SIGNAL_SAMPLE_TIME),
                                 kInportSampleTimeType, text(Descs::OUT_MIN), text(Descs::OUT_MAX),
                                 text(Descs::OUT_DATA_TYPE_STR), text(Descs::INTERPOLATE));
}

void TriggerPortBlock::fillInGraphicalInterfaceInformation(vnsGraphicalInterface& info) const
{
    GraphicalInterface::Trigport port;
    port.name = VnGrClasses::hasVNContext() ? VnGrClasses::GetVNContext().getBlockNameText(this) : getName();
    const char* type = GetTriggerTypeEnumString(this);
    port.triggerType = type == nullptr ? "" : type;
    if (GetBlockTriggerType(this) == TRIGGER_FUNCTION_CALL) {
        port.statesWhenEnabling = getDlgPrmStatesWhenEnablingEnumStr();
    }
    info.addTrigport(port);
}

// ---- propagation ------------------------------------------------------------------------------------

void TriggerPortBlock::SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                    vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

void TriggerPortBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run)
{
    SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

// ---- parameters ----------------------------------------------------------------------------------------

int TriggerPortBlock::getDlgPrmInitTrigState() const
{
    const int value = descs().getInitialTriggerSignalState(this);
    return value > 255 ? -1 : value;
}

const char* TriggerPortBlock::getDlgPrmSampleTimeTypeEnumStr() const
{
    static std::string text;
    text = fl::i18n::to_string(getGrParamUValue(Descs::SAMPLE_TIME_TYPE, false));
    return text.c_str();
}

const char* TriggerPortBlock::getDlgPrmStatesWhenEnablingEnumStr() const
{
    static std::string text;
    text = fl::i18n::to_string(getGrParamUValue(Descs::STATES_WHEN_ENABLING, false));
    return text.c_str();
}

// ---- callable functions ----------------------------------------------------------------------------

bool TriggerPortBlock::getIsVantricFunction() const
{
    return descs().getTriggerType(this) == TRIGGER_FUNCTION_CALL && descs().getIsVantricFunction(this);
}

int TriggerPortBlock::setIsVantricFunction(int on)
{
    setGrBooleanParamValue(Descs::IS_VANTRIC_FUNCTION, on != 0);
    return 0;
}

bool TriggerPortBlock::getIsVariantVantricFunction() const
{
    return getIsVantricFunction() && textIsOn(this, Descs::VARIANT);
}

std::string TriggerPortBlock::getFunctionName() const
{
    return storedText(this, Descs::FUNCTION_NAME);
}

int TriggerPortBlock::setFunctionName(const std::string& name)
{
    setGrParamValue(Descs::FUNCTION_NAME, name.c_str());
    return 0;
}

std::u16string TriggerPortBlock::getFunctionPrototypeString() const
{
    const vnGraph* graph = getGraph();
    auto* owner = dynamic_cast<SubsystemBlock*>(owningBlock(graph));
    if (owner == nullptr || owner->getSubsystemContext() == nullptr) {
        return {};
    }
    return ConvertStdStringToUString(owner->getSubsystemContext()->getFunctionPrototype(owner), false);
}

vnsvDiagnosticImpl* TriggerPortBlock::setFunctionPrototypeString(const std::u16string& prototype)
{
    const vnGraph* graph = getGraph();
    auto* owner = dynamic_cast<SubsystemBlock*>(owningBlock(graph));
    if (owner == nullptr || !owner->GetIsVantricFunctionBlock() || owner->getSubsystemContext() == nullptr) {
        return nullptr;
    }
    return owner->getSubsystemContext()->setFunctionPrototype(owner, prototype);
}

vnsvDiagnosticImpl* TriggerPortBlock::setVariantControl(VNBlock* block, const std::u16string& control, int)
{
    if (block == nullptr) {
        return nullptr;
    }
    vnsvDiagnosticImpl* answer =
        VnGrClasses::GetVNContext().checkVariantControl(block, ConvertUStringToStdString(control, false));
    if (answer == nullptr) {
        block->setGrParamValue(Descs::VARIANT_CONTROL, control);
    }
    return answer;
}

std::u16string TriggerPortBlock::getVariantControl(const VNBlock* block, int)
{
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(Descs::VARIANT_CONTROL);
    return text == nullptr ? std::u16string() : ConvertStdStringToUString(text, false);
}

bool TriggerPortBlock::getGeneratePreprocessorConditionals(const VNBlock* triggerPortBlock)
{
    return textIsOn(triggerPortBlock, Descs::GENERATE_PREPROCESSOR_CONDITIONALS);
}

// ---- free functions -----------------------------------------------------------------------------------

int GetBlockTriggerType(const VNBlock* triggerPortBlock)
{
    if (triggerPortBlock == nullptr) {
        return TRIGGER_RISING;
    }
    const auto* port = dynamic_cast<const TriggerPortBlock*>(triggerPortBlock);
    if (port != nullptr && port->getStoredTriggerType() != TRIGGER_NOT_YET_KNOWN) {
        return port->getStoredTriggerType();
    }
    return descs().getTriggerType(triggerPortBlock);
}

const char* GetTriggerTypeEnumString(const VNBlock* triggerPortBlock)
{
    return EnumMsgIds_EnumValue_to_string(&Descs::TriggerType_EnumStr, GetBlockTriggerType(triggerPortBlock), false);
}

int GetTriggerTypeEnumValue(const char* text)
{
    return EnumMsgIds_string_to_EnumValue(&Descs::TriggerType_EnumStr, text, false);
}

const char* GetTriggerTsTypeEnumString(const VNBlock* triggerPortBlock)
{
    const auto* port = dynamic_cast<const TriggerPortBlock*>(triggerPortBlock);
    return port == nullptr ? "" : port->getDlgPrmSampleTimeTypeEnumStr();
}

void SetTrigportParamsToSupportCondExecModelBlock(VNBlock* port, const char* states, const char* sampleTime,
                                                  const char* sampleTimeType)
{
    if (port == nullptr) {
        return;
    }
    // A write the block refuses stops the configuration: a half-configured port must not pass as
    // configured.
    const auto write = [port](int index, const char* text) {
        if (vnsvDiagnosticImpl* diagnostic = writeParam(port, index, text == nullptr ? "" : text)) {
            port->ThrowException(diagnostic);
        }
    };
    write(Descs::TRIGGER_TYPE, "function-call");
    write(Descs::STATES_WHEN_ENABLING, states);
    write(Descs::SHOW_OUTPUT_PORT, "off");
    write(Descs::OUTPUT_DATA_TYPE, "auto");
    write(Descs::SAMPLE_TIME_TYPE, sampleTimeType);
    if (descs().getSampleTimeType(port) == 1) {
        write(Descs::SAMPLE_TIME, sampleTime);
    }
}

void SetTrigportParamsToSupportCondExecModelBlock(VNBlock* port, const VNBlock* source)
{
    if (source == nullptr) {
        return;
    }
    const std::string states = fl::i18n::to_string(source->getGrParamUValue(Descs::STATES_WHEN_ENABLING, false));
    const std::string sampleTime = storedText(source, Descs::SAMPLE_TIME);
    const std::string sampleTimeType = fl::i18n::to_string(source->getGrParamUValue(Descs::SAMPLE_TIME_TYPE, false));
    SetTrigportParamsToSupportCondExecModelBlock(port, states.c_str(), sampleTime.c_str(), sampleTimeType.c_str());
}

void SetTrigportParamsToSupportFcnCallLatch(VNBlock* port)
{
    SetTrigportParamsToSupportCondExecModelBlock(port, "held", "1", "triggered");
}

VN_FILE_STATICS();

VN_DEFINE_FEATURE(ExportPeriodicFcnCall, "Enables export periodic function-call ", "ctrlport/TriggerPortBlock",
                  "Vantric Engine [SampleTime]", 972420, 1, nullptr);
VN_DEFINE_FEATURE(ExportPeriodicFcnCallRTB, "Enables RTB on export function models ", "ctrlport/TriggerPortBlock",
                  "Vantric Engine [SampleTime]", 1348920, 0, nullptr);
VN_DEFINE_FEATURE(SpecifyTrigSignIC, "Specify initial sign for trigger port block", "ctrlport/TriggerPortBlock",
                  "Vantric Engine [Subsystems - Nonvirtual]", 1188580, 1, nullptr);
