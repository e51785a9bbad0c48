// The subsystem block's part in compilation: the pre-compile set-up of its ports and flags, the
// registration of the callable function it defines, the rates of initialize, terminate and reset
// subsystems, graph functions, placement inside such subsystems, simulation through generated code,
// the post-propagation check, compiled data, execution information and execution-graph queries.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "archapp/SystemArchitectureAppMgr.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/OutportRegRunTimeParamForVarDimsEmptyIC.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VnExecGraph.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <boost/any.hpp>


namespace {

// Added to the block's pre-compile flags near the end of InitOrCheckPreCompileData.
constexpr std::uint32_t PRECOMP_FLAG_SUBSYSTEM_SET_UP = 0x4000;
// The bit that RegisterZcSignalInfo takes out of the input ports' flags.
constexpr std::uint64_t PORT_FLAG_ZC = 0x1000;
constexpr int TRIGGER_SAMPLE_TIME_PERIODIC = 1;

// The last input port of the kind, searched from the last port backwards; -1 when there is none.
int lastInputOfKind(const VNBlock& block, int kind)
{
    // With no input ports the loop starts at -1 and is skipped, which gives the -1 result
    // directly.
    for (int i = block.getGrNumInputPorts() - 1; i >= 0; --i) {
        if (block.getGrInputPort(i)->getKind() == kind) {
            return i;
        }
    }
    return -1;
}

// Null means there is no diagram or the diagram has no compiled data; callers test for it and skip
// their compiled-side work.
VNCompBD* compiledOf(const VNBlock* block)
{
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

// The first block of type 21 or 131 among the graph's blocks decides: 21 gives true, a subsystem
// hands the question to its own graph. Only that first block of each graph is looked at.
bool graphHoldsType21(const vnGraph* graph)
{
    while (graph != nullptr) {
        const VNBlock* first = nullptr;
        for (const VNBlock* b : graph->getBlocks()) {
            if (b->getBlockType() == CONSTANT_BLOCK || b->getBlockType() == SUBSYSTEM_BLOCK) {
                first = b;
                break;
            }
        }
        if (first == nullptr) {
            return false;
        }
        if (first->getBlockType() == CONSTANT_BLOCK) {
            return true;
        }
        // The descent is a loop rather than a recursion: a graph whose first such block is a
        // subsystem is left for that subsystem's graph, and the blocks after it are not visited. A
        // subsystem without a graph ends the search with false.
        graph = first->getOwnedGraph();
    }
    return false;
}

} // namespace

// ---- pre-compile set-up --------------------------------------------------------------------------

void SubsystemBlock::InitOrCheckPreCompileData()
{
    // 1
    const int triggerPort = lastInputOfKind(*this, INPUT_PORT_TRIGGER);
    // Either index is -1 when the block has no such port. If both kinds exist, the trigger port
    // takes precedence in step 8.
    const int actionPort = lastInputOfKind(*this, INPUT_PORT_ACTION);
    const bool hasIterator = getIteratorBlock() != nullptr;
    SubsystemInfoRecord* record = getSubsystemInfoRecord();

    // 2, 3
    setPreCompNumModes(-1);
    setPreCompDisableInputScalarExpansion(true);
    // Only the bit 0x4 of the feature value counts: 4 and 5 set the flag, 3 does not.
    if (record != nullptr && (VNFEAT_TestVantricFunctionCodegen->value() & 0x4) != 0) {
        record->setBehaviourFlag(SubsystemInfoRecord::CAN_BE_INVOKED_CONCURRENTLY, true);
    }

    // 4
    const bool fixedInMinorStep = triggerPort >= 0 || (hasIterator && !VNImplicitIterSSUtil::IsForEachSS(this));

    // 5: a diagram whose application manager has no interface manager yet skips the refresh.
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (diagram != nullptr && (diagram->getSettingsFlags() & VNRootBD::SETTINGS_COMPONENT_INTERFACES) != 0) {
        const auto& manager = vn::sysarch::SystemArchitectureAppMgr::of(*diagram).getComponentInterfaceMgr();
        if (manager != nullptr) {
            // The call is made for its refresh of the interface. The element it returns comes with
            // a reference that nobody here needs, so it is released at once; without that it would
            // leak.
            if (mdf::core::ElementImpl* element = manager->UpdateAndFetchInterface(diagram, this)) {
                element->removeRef();
            }
        }
    }

    // 6
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        // Every port first gets these general values. Step 8 then overrides some of them for the
        // control port, so this loop must run before it, or the trigger port's width of 1 would be
        // lost.
        setPreCompInputPortDims(i, VnDims::DYN_DIMS);
        setPreCompInputPortFrameData(i, -1);
        setPreCompInputPortDimensionsMode(i, -1);
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        setPreCompOutputPortDims(i, VnDims::DYN_DIMS);
        setPreCompOutputPortFrameData(i, -1);
        setPreCompOutputPortDimensionsMode(i, -1);
        setPreCompOutputPortICAttribs(i, VNICAttribs::UNSET);
    }

    // 7
    setPreCompFixedInMinorStep(fixedInMinorStep);
    if (record != nullptr) {
        // Cleared on each set-up so that a mark left from an earlier compilation does not carry
        // over.
        record->setBehaviourFlag(SubsystemInfoRecord::CANNOT_BE_REUSED_DUE_TO_STATE_RW, false);
    }

    // 8
    VNBlock* triggerBlock = getTriggerPortBlock();
    if (triggerPort >= 0) {
        // A function-call trigger is recorded as -1, like having no trigger port at all. With the
        // trigger at input 2, a function-call type stores -1 and another trigger type stores 2.
        setPreCompTriggerPortIndex(GetBlockTriggerType(triggerBlock) == TRIGGER_FUNCTION_CALL ? -1 : triggerPort);
        if (VnFcnCallUtil::PreCompBlockIsVantricFunction(this)) {
            // A Vantric function's trigger port has a fixed width of 1, replacing the dynamic
            // dimensions set in step 6.
            setPreCompInputPortDims(triggerPort, VnDims(1));
        }
    } else if (actionPort >= 0) {
        setPreCompInputPortDataType(actionPort, VN_DTYPE_ACTION);
    } else {
        setPreCompTriggerPortIndex(-1);
    }

    // 9
    bool disallowConstTs = false;
    // At feature level 2 or above constant sample time is ruled out for all these blocks. Below
    // that the trigger settings decide, and the iterator counts only when there is no trigger
    // port.
    if (VNFEAT_ConstSampleTimeCleanup->value() >= 2) {
        disallowConstTs = true;
    } else if (triggerPort >= 0) {
        const TriggerPortBlockPrmDescs& descs = TriggerPortBlockPrmDescs::getInstance();
        if (descs.getTriggerType(triggerBlock) == TRIGGER_FUNCTION_CALL &&
            descs.getSampleTimeType(triggerBlock) == TRIGGER_SAMPLE_TIME_PERIODIC) {
            disallowConstTs = true;
        } else if (VNFEAT_SpecifyTrigSignIC->value() > 0) {
            // Reached only when the trigger is not a periodic function call. An initial trigger
            // state of 0 or more rules constant sample time out; a negative one, or a block that
            // is not a TriggerPortBlock, leaves it allowed.
            const auto* trigger = dynamic_cast<const TriggerPortBlock*>(triggerBlock);
            disallowConstTs = trigger != nullptr && trigger->getDlgPrmInitTrigState() >= 0;
        }
    } else {
        disallowConstTs = hasIterator;
    }
    setPrecompDisallowConstTs(disallowConstTs ? 1 : 0);

    // 10, 11
    setPreCompNDSignalCompliant(true);
    // The bit is added to the flags already there, so those set earlier survive.
    setPreCompFlags(getPreCompFlags() | PRECOMP_FLAG_SUBSYSTEM_SET_UP);
    if (GetIsVantricFunctionBlock()) {
        initPreCompVantricFunction();
    }
}

// Enters the function this block defines in the compiled diagram's catalog, then finds that entry
// again and marks it if several instances of it may exist.
void SubsystemBlock::initPreCompVantricFunction()
{
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled == nullptr) {
        return; // nothing to register with outside a compilation
    }
    // 1, 2
    VnFcnCallCompArgs args;
    // The argument information has to be complete before registration, because the in/out map
    // filled into args is passed to the catalog below.
    populateFcnCallCompArgsWithArgInfo(args, true);
    VnFcnCallUtil::populateVnFcnCallCompArgsWithDefaultProtoInfo(args, mFcnCallArgSpecs);
    const std::string name = GetVantricFunctionName();
    vn::fcncall::CompVantricFunctionCatalog& catalog = compiled->getCompFunctionCatalog();
    // Must come before the lookup that follows, which searches for the entry by the same name and
    // defining block.
    catalog.RegisterFunctionDefinition(name, this, getCompCanBeInvokedConcurrently(), args.fInOutMap, std::u16string(),
                                       0);

    // 3
    vn::fcncall::CompVantricFunction* function = catalog.getCompFcnFromDefiningBlock(name, this);
    // Stays true unless three things hold together: the function's tested flag is set, the
    // simulation status is 0 and the multi-instance feature is above 0.
    bool singleInstance = true;
    if (function != nullptr && function->getTestedFlag()) {
        const boost::any& held = vnBlockDiagramSimParams::of(*diagram).get("RapidAcceleratorSimStatus");
        // Casting to a reference throws boost::bad_any_cast if the parameter holds another type,
        // so the value stored under this key must be a vnRapidAcceleratorSimStatus.
        const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(held);
        if (status.status == 0) {
            singleInstance = VNFEAT_VantricFunctionMultiInstance->value() <= 0;
        }
    }

    // 4, 5
    const bool severalInstances =
        diagram->getModelRefTargetType() != 0 ? get_configset_modelRef_NumInstances(diagram) != 1
                                              : VNRootBDAPI::getCodeInterfacePackaging(diagram) == 2;
    // For a model reference target, "several" means an instance count other than 1; for any other
    // diagram it means a code interface packaging of 2. Both this and the multi-instance result
    // above are needed to set the flag.
    if (function != nullptr && !singleInstance && severalInstances) {
        function->setInstanceFlag(true);
    }
}

// ---- rates, graph functions, placement ------------------------------------------------------------

void SubsystemBlock::initSampleTimes()
{
    // Only subsystems with an event listener block get a rate here; others keep their sample times
    // untouched.
    if (!GetContainsEventListenerBlock()) {
        return;
    }
    const int type = EventListenerBlockMgr::GetEventListenerBlockEventType(this);
    std::u16string name;
    switch (type) {
    case 9:
    case 10: {
        const char* identifier = EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(this);
        // Null is tested before the first character is read. A missing or empty identifier gives
        // the event the name "Reset", while an identifier such as "Reset2" is used as it is.
        name = fl::i18n::to_ustring(identifier == nullptr || *identifier == '\0' ? "Reset" : identifier);
        break;
    }
    case 7:
        name = u"Init";
        break;
    case 8:
        name = u"Term";
        break;
    default:
        return;
    }
    // The rate is made from both type and name, so reset events with different identifiers are
    // told apart by name even when their type is the same.
    registerBlockRate(createModelWideEventRate(type, name));
}

void SubsystemBlock::registerGraphFunctions(vn::fcncall::GraphFunctionCatalog& catalog)
{
    if (GetIsVantricFunctionBlock()) {
        // The entry that registerFunction returns is set to 1. As the function test comes first, a
        // Vantric function that is also a Quillan chart is entered by this branch only.
        catalog.registerFunction(GetVantricFunctionName(), this) = 1;
    } else if (IsQuillanChart()) {
        vnNotifyQuillanRegisterGraphFunctions(this, catalog);
    }
    // Runs for every kind of subsystem, so functions found in the owned graph's catalog are passed
    // upwards even when the block itself registers none.
    if (vnGraph* graph = get_subsystem_graph()) {
        catalog.collate(this, graph->getFunctionCatalog());
    }
}

bool SubsystemBlock::getGrCanBePlacedWithinIRTSystem() const
{
    if (IsCondExecSubsystem()) {
        // A conditionally executed subsystem is settled here: it needs to have no output ports and
        // not be a Vantric function. The resettable and variant tests below are not reached for
        // it.
        return !GetIsVantricFunctionBlock() && getGrNumOutputPorts() == 0;
    }
    if (IsResettableSubsystem()) {
        return false;
    }
    // A variant subsystem is refused when the first-block search in graphHoldsType21 ends at a
    // constant block. A Vantric function is exempt from this test.
    if (getGrParamIntValue(PRM_VARIANT) == 1 && !GetIsVantricFunctionBlock() && graphHoldsType21(get_subsystem_graph())) {
        return false;
    }
    return true;
}

bool SubsystemBlock::getRequireSimThruCG() const
{
    // A subsystem synthesized for dataflow skips the conditions in this branch and depends only on
    // the simulation status. Any other has to be atomic, treated as a component, not synthesized
    // and not a Quillan block, with the feature at exactly 2.
    if (!getSyntForDataflow()) {
        const bool qualifies = VNFEAT_SimulateBlocksThroughCodegen->value() == 2 &&
                               getSubsystemType() == SUBSYSTEM_ATOMIC && paramText(PRM_TREAT_AS_COMPONENT) == "on" &&
                               !testBlockFlag(BLK_FLAG_SYNTHESIZED) && !BlockIsQuillan(this);
        if (!qualifies) {
            return false;
        }
    }
    // If setting 5 is off the answer is true and setting 7 is not asked. If setting 5 is on, the
    // answer is that of setting 7.
    return !QuerySimStatusSetting(5, true) || QuerySimStatusSetting(7, true);
}

// ---- post-propagation and zero crossings ------------------------------------------------------------

void SubsystemBlock::DoPostPropagationTasks()
{
    // The context's own work is done first, before the check below can return early or throw.
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->postPropagation(this);
    }
    // Event type 8 is the one initSampleTimes names "Term". Only such a subsystem needs the
    // model's terminate function, so all others leave here.
    if (VNFEAT_InitTermSubsystems->value() <= 0 || !GetContainsEventListenerBlock() ||
        EventListenerBlockMgr::GetEventListenerBlockEventType(this) != 8) {
        return;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    // The error arises only in mode 1 and only when the model is configured without its terminate
    // function.
    if (compiled != nullptr && compiled->getModeField() == 1 && !VNRootBDAPI::getIncludeMdlTerminateFcn(diagram)) {
        CreateDiagnosticAndThrow(Vantric::Subsystems::RequireMdlTerminateFcn(getFullPath()), "");
    }
}

vnsvDiagnosticImpl* SubsystemBlock::RegisterZcSignalInfo()
{
    // When a decorator answers true, the ports' flags are left as they are.
    if (mDecoratorList.PostRegisterZcSignalInfo(this)) {
        return nullptr;
    }
    try {
        for (int i = 0; i < getGrNumInputPorts(); ++i) {
            vnPort* port = getGrInputPort(i);
            // Clears one bit and keeps the others: flags of 0x1003 become 0x3.
            port->setFlags(port->getFlags() & ~PORT_FLAG_ZC);
        }
    } catch (const fl::except::IException& e) {
        // Callers get errors as a returned diagnostic, so an IException is converted here.
        // Exceptions of other types still pass through.
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

// ---- compiled data and execution information ------------------------------------------------------

void SubsystemBlock::AllocateCompiledData()
{
    // The base class allocates its part first; the subsystem then adds its information slot,
    // provided the diagram has compiled data.
    VNBlock::AllocateCompiledData();
    if (VNCompBD* compiled = compiledOf(this)) {
        compiled->newCompInfoSlot(this);
    }
}

void SubsystemBlock::cacheCompiledTsList(const void* graphTsTable)
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->cacheCompiledTsList(this, mCompiledTsList, graphTsTable);
    }
}

// The index is kept in two places, the information record and the compiled diagram, and both are
// updated here so that they agree. Each is skipped if it does not exist.
void SubsystemBlock::setExecInfoIndex(int index)
{
    if (SubsystemInfoRecord* record = getSubsystemInfoRecord()) {
        record->execInfoIndex = index;
    }
    if (VNCompBD* compiled = compiledOf(this)) {
        compiled->setExecInfoIndexEntry(this, index);
    }
}

// Reads only the record: -1 means the block has none, even if setExecInfoIndex has stored an index
// in the compiled diagram.
int SubsystemBlock::getExecInfoIndex() const noexcept
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    return record == nullptr ? -1 : record->execInfoIndex;
}

const VNSysExecInfo* SubsystemBlock::GetSubsystemExecInfo(const VNExecBD* executionDiagram) const
{
    // The block keeps no pointer to its execution information; the stored index finds it in
    // whichever execution diagram is passed in.
    return executionDiagram == nullptr ? nullptr : executionDiagram->getSystemExecInfo(getExecInfoIndex());
}

// ---- execution graph ----------------------------------------------------------------------------------

int SubsystemBlock::getExeGraphVertexTypeNum(int vertexType, int vertexMode) const
{
    // A block context, when there is one, has the say; the default is the fallback.
    VnBlockContext* context = getBlockContext();
    return context == nullptr ? getExeGraphDefaultVertexTypeNum(vertexType, vertexMode)
                              : context->getExeGraphVertexTypeNum(this, vertexType, vertexMode);
}

int SubsystemBlock::getExeGraphDefaultVertexTypeNum(int vertexType, int vertexMode) const
{
    // The qualified call is essential. Without "VNBlock::" the name would resolve to this class's
    // own method, which calls this one when there is no context, and the two would call each other
    // without end.
    return VNBlock::getExeGraphVertexTypeNum(vertexType, vertexMode);
}

bool SubsystemBlock::getExeGraphDependencyBetweenNodes(int srcType, int srcIndex, int dstType, int dstIndex,
                                                       std::string* reason, int extra) const
{
    if (srcType == VnExecGraph::VERTEX_INPUT_PORT && VnExecGraph::VertexTypeUtils::isSink(dstType)) {
        const vnPort* port = getGrInputPort(srcIndex);
        // An input port whose signal type index is below 4 leads to a dependency on any sink. This
        // is settled before the context is asked, so the context cannot remove it, and the reason
        // string is left unfilled.
        if (port != nullptr && ControlPortMgr::lookupPortSignalType(port->getKind()).fIndex < 4) {
            return true;
        }
    }
    VnBlockContext* context = getBlockContext();
    return context == nullptr
               ? getExeGraphDefaultDependencyBetweenNodes(srcType, srcIndex, dstType, dstIndex)
               : context->getExeGraphDependencyBetweenNodes(this, srcType, srcIndex, dstType, dstIndex, reason, extra);
}

bool SubsystemBlock::getExeGraphDefaultDependencyBetweenNodes(int srcType, int srcIndex, int dstType,
                                                              int dstIndex) noexcept
{
    // Nothing depends on a sink as the origin, and a source depends on nothing. Every other pair
    // is dependent except a node with itself: type T index 0 to type T index 1 gives true, T index
    // 0 to T index 0 gives false.
    if (VnExecGraph::VertexTypeUtils::isSink(srcType) || VnExecGraph::VertexTypeUtils::isSource(dstType)) {
        return false;
    }
    return srcIndex != dstIndex || srcType != dstType;
}

// ---- compiled-information queries -------------------------------------------------------------------

bool SubsystemBlock::IsInSystem(const VNBlock* block) const
{
    // Membership is found from compiled information, so without it the answer is false even for a
    // block drawn inside the subsystem.
    const bdCompInfo* mine = GetSubsystemCompInfo();
    if (block == nullptr || mine == nullptr) {
        return false;
    }
    const vnGraph* graph = block->getGraph();
    const VNCompBD* compiled = compiledOf(this);
    // Starts at the record of the graph holding the block and climbs from owner to owner, which
    // finds blocks at any depth. The walk stops at a record without an owner before comparing it,
    // so that topmost record never matches.
    for (const bdCompInfo* r = compiled == nullptr ? nullptr : compiled->getCompInfoOfGraph(graph);
         r != nullptr && r->getOwner() != nullptr; r = r->getOwner()) {
        if (r == mine) {
            return true;
        }
    }
    return false;
}

int SubsystemBlock::getDescendantSubsysNum() const
{
    const bdCompInfo* info = GetSubsystemCompInfo();
    // Zero can mean either no descendants or no compiled information yet.
    return info == nullptr ? 0 : info->getNumDescendantSubsystems();
}

// ---- run-time parameters of variable-size outports --------------------------------------------------

void SubsystemBlock::RegRunTimeParamForVarDimsEmptyIC()
{
    const vnGraph* graph = get_subsystem_graph();
    if (graph == nullptr) {
        return;
    }
    for (int i = 0; i < graph->getPortMap().nOutports(); ++i) {
        VNBlock* outport = graph->getPortMap().outport(i);
        // Outports that are null, have no context or do not have a variable size with an empty
        // initial condition are passed over. The order matters, as each test relies on the pointer
        // checked before it.
        if (outport == nullptr || outport->getBlockContext() == nullptr ||
            !outport->getBlockContext()->isOutportVarSizeWithEmptyIC(outport, 0)) {
            continue;
        }
        // Null means the outport raised no problem; anything else is a diagnostic, which is handed
        // to ThrowException.
        if (vnsvDiagnosticImpl* diagnostic = OutportRegRunTimeParamForVarDimsEmptyIC(outport)) {
            ThrowException(diagnostic);
        }
    }
}

VN_FILE_STATICS();
