/*
 * Builds the single, process-wide list of an Inport's dialog parameters and holds the rules that
 * go with it. The constructor creates one descriptor per position and registers them in position
 * order, and that position is the key used throughout: for defaults, for enabling and hiding
 * fields, and for reading values. DialogCallback works out which fields apply from the data type,
 * the trigger port and the place in the model. The accessors at the end turn stored parameters
 * into the latch type, the interpolation flag and the evaluated settings that the block's
 * parameter check caches.
 */
#include "langblocks/subsys/InportBlockPrmDescs.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNExternInputConnectPrmDesc.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/common/vnpdOutputPrmDescs.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/portutil/PortBlockIconDisplayOptPrmDesc.hpp"
#include "langblocks/portutil/PortHasInheritedSampleTimePrmDesc.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/PortBlockSignalPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/DataTypeCompatMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNEnginePrmDescFactories.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnitPrmDesc.hpp"

#include <string>

VN_DEFINE_FEATURE(EnableExplicitTaskRegistration, "Vantric block register task object", "subsys/InportBlock",
                  "Vantric Engine [Sample times]", 981615, 0, nullptr);
VN_DEFINE_FEATURE(EnableNumberedPortBlockParamUndo, "Enable parameter undo for Inport/Outport except portNumber",
                  "subsys/InportBlock", "Vantric Engine [Buses]", 1360449, 1, nullptr);
// Read as VNFEAT_MessageModelRefSupport, both by the OutputMessage descriptor below and by the
// Inport's parameter check.
VN_DEFINE_FEATURE(MessageModelRefSupport, "Vantric message line cross model boundary", "subsys/InportBlock",
                  "Vantric Engine (Event Semantics)", 98973, 0, nullptr);

namespace {

using P = InportBlockPrmDescs;
using namespace portblockprm;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

// The execution-context bar and the latch marks of the Inport's flag byte are the block's; the
// function-call trigger type of a trigger port.
constexpr int TRIGGER_FUNCTION_CALL_TYPE = 3;

// The positions of the Inport's output data-type parameters: unified data type, mode, data type,
// none, scaling, minimum, maximum, none, none, none.
const DataTypeCompatMapper gCompatMapper(P::OUT_DATA_TYPE_STR, P::DATA_TYPE_MODE, P::OUT_DATA_TYPE, -1,
                                         P::OUT_SCALING, P::OUT_MIN, P::OUT_MAX, -1, -1, -1);

// The second column is the value stored in the parameter; 100 stands for auto and is also the
// default that setDefaultGrPrmValues writes.
EnumMsgIdPairs gComplexPairs[3] = {
    {msg<Vantric::dialog::auto_CB>(), 100, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::real_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::complex_CB>(), 1, ENUM_STR_VISIBLE},
};
// The last two rows repeat the values 0 and 1 under other spellings and without ENUM_STR_VISIBLE,
// so more than one text maps to the same stored value.
EnumMsgIdPairs gFramePairs[5] = {
    {msg<Vantric::dialog::auto_CB>(), 100, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Sample_based_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Frame_based_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::sample__based_CB>(), 0, 1},
    {msg<Vantric::dialog::frame__based_CB>(), 1, 1},
};
// The count must match the rows of gFramePairs. The SamplingMode descriptor keeps the address of
// this object, so it has to live at file level.
EnumMsgIds gFrameStatusChoices(5, gFramePairs, false);

// The row "boolean" has the value 8, the number DialogCallback compares with when it decides
// whether the signal type can be chosen. A change in the number of rows must be repeated in
// InportDataType_EnumStr.
const EnumStrValue gDataTypeRows[11] = {
    {"auto", 100},  {"double", 0}, {"single", 1},  {"int8", 2},    {"uint8", 3},
    {"int16", 4},   {"uint16", 5}, {"int32", 6},   {"uint32", 7},  {"boolean", 8},
    {"Specify via dialog", 9},
};

// Attaches the shared bridge and returns the same pointer, so a descriptor can be created, bound
// and stored in one expression.
template <class T>
std::shared_ptr<T> bound(std::shared_ptr<T> desc)
{
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    return desc;
}

// The text of OutDataTypeStr as its descriptor gives it (value source 1).
std::u16string dataTypeText(VNBlock* block)
{
    // A missing descriptor gives an empty text, which spares the callers a null test.
    const VNPrmDesc* desc = P::getInstance()->getPrmDescAt(P::OUT_DATA_TYPE_STR);
    return desc == nullptr ? std::u16string() : desc->getValueAsString(block, 1);
}

bool rootPortOf(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    const bool excluded = context != nullptr && context->isBlockExcluded(block);
    return VnGrClasses::GetVNContext().isRootLevelPortBlock(block) && !excluded;
}

// Null at any stage, whether block, graph or trigger port, comes out as null, so callers have one
// case to test.
VNBlock* triggerPortOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getControlPortBlock(CONTROLPORT_TRIGGER);
}

// A null trigger gives false, because a dynamic_cast of a null pointer is null. A trigger block of
// another class gives false in the same way.
bool isCallableFunctionTrigger(const VNBlock* trigger)
{
    const auto* port = dynamic_cast<const TriggerPortBlock*>(trigger);
    return port != nullptr && port->getIsVantricFunction();
}

void enable(VNBlock* block, int position, bool on)
{
    block->setGrParamEnabled(position, on);
}

// Called after the enable and visible flags have been set, so that the dialog takes up both kinds
// of change.
void refresh(VNBlock* block)
{
    blk_UpdateIntrinsicDialogEnables(block);
    blk_UpdateIntrinsicDialogVisibles(block);
}

} // namespace

EnumMsgIds InportComplexSignal_EnumStr(3, gComplexPairs, false);
// The 11 repeats the size of gDataTypeRows and must change with it.
const EnumStrs InportDataType_EnumStr = {11, gDataTypeRows};

// ---- the list --------------------------------------------------------------------------------------

InportBlockPrmDescs* InportBlockPrmDescs::mpInportBlockPrmDescs = nullptr;

// Creates the list on first use. The pointer is set only after the constructor has returned, so
// nothing the constructor runs may call getInstance(), or a second construction would start inside
// the first.
InportBlockPrmDescs* InportBlockPrmDescs::getInstance()
{
    if (mpInportBlockPrmDescs == nullptr) {
        mpInportBlockPrmDescs = new InportBlockPrmDescs(); // kept for the process
    }
    return mpInportBlockPrmDescs;
}

// Works in two passes: it first fills a slot for each position in whatever order is convenient,
// then registers the slots strictly by position. A new position in the enumeration needs a
// descriptor here, or the second pass would register a null one.
InportBlockPrmDescs::InportBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    // These attribute sets are shared by several descriptors; withChoice is base with one more
    // bit, so a change to base reaches both.
    const VNPrmAttribs base = flags({0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000});
    const VNPrmAttribs withChoice = flags({base, 0x1000000000});
    const VNPrmAttribs forEach =
        flags({0x1, 0x4, 0x10, 0x1000, 0x100000, 0x4000000, 0x80000000, 0x100000000, 0x200000000});

    // Only the positions after the numbered-port parameters are held here, the earlier ones being
    // the base class's. Slots are therefore offset: position NUM_NUMBERED_PORT_PRMS is slot 0, and
    // the next position is slot 1.
    mDescs.resize(static_cast<std::size_t>(static_cast<int>(NUM_PARAMS) - static_cast<int>(NUM_NUMBERED_PORT_PRMS)));
    auto at = [this](int position) -> std::shared_ptr<VNPrmDesc>& {
        return mDescs[static_cast<std::size_t>(position - static_cast<int>(NUM_NUMBERED_PORT_PRMS))];
    };

    // Comes from a shared factory, so the extra attribute bit is added afterwards instead of being
    // passed in.
    auto iconDisplay = owned(CreatePortBlockIconDisplayOptPrmDesc());
    iconDisplay->setAttribBits(0x40000000000000, true);
    at(ICON_DISPLAY) = iconDisplay;
    at(OUTPUT_FUNCTION_CALL) =
        onOff("OutputFunctionCall", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES, msg<InportOutputFcnCall>(),
              flags({0x1, 0x4, 0x10, 0x800, 0x4000000, 0x100000000, 0x200000000, 0x1000000000}));
    // The feature handed over as the last argument ties this parameter to message support across
    // model boundaries.
    at(OUTPUT_MESSAGE) = onOff("OutputMessage", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES, msg<InportOutputMessage>(),
                               flags({0x1, 0x4, 0x10, 0x40, 0x800, 0x1000, 0x4000000, 0x100000000, 0x200000000,
                                      0x1000000000}),
                               VNFEAT_MessageModelRefSupport);
    // Fills several slots through at and also returns the sample time descriptor, which the
    // registration loop treats separately. It has to run before the next line, which changes the
    // prompt of a descriptor created here.
    auto sampleTime = makeSignalAttributeDescs<InportBlockPrmDescs>(at, gCompatMapper, msg<MuxNonVirtualBus>());
    at(VAR_SIZE_SIG)->setPrompt(msg<InportPortDimsMode>());
    at(SIGNAL_TYPE) = std::make_shared<EnumDesc>("SignalType", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES,
                                                 msg<InportSignalType>(), withChoice, &InportComplexSignal_EnumStr,
                                                 nullptr, nullptr, CATEGORY);
    at(SAMPLING_MODE) = std::make_shared<EnumDesc>(
        "SamplingMode", "FrameStatus", SIGNAL_TAB, SIGNAL_ATTRIBUTES, msg<InpFrameStatus>(),
        flags({0x1, 0x4, 0x10, 0x1000, 0x4000000, 0x100000000, 0x200000000, 0x1000000000}), &gFrameStatusChoices,
        nullptr, nullptr, CATEGORY);
    // This and the next parameter use InportLatchInputPrmDesc instead of a plain on/off
    // descriptor, because writing either of them may also have to change the execution-context
    // bar.
    at(LATCH_BY_DELAYING_OUTSIDE_SIGNAL) = std::make_shared<InportLatchInputPrmDesc>(
        "LatchByDelayingOutsideSignal", "LatchInput", MAIN_TAB, MAIN, msg<LatchInputOutsideDelay>(), withChoice);
    at(LATCH_INPUT_FOR_FEEDBACK_SIGNALS) =
        std::make_shared<InportLatchInputPrmDesc>("LatchInputForFeedbackSignals", "LatchByCopyingInsideSignal",
                                                  MAIN_TAB, MAIN, msg<LatchInputFcnCallFeedback>(), withChoice);
    at(INTERPOLATE) = onOff("Interpolate", nullptr, MAIN_TAB, MAIN, msg<InpFrmWksInterpolate>(), withChoice);
    at(PARTITION) = std::make_shared<VNImplicitIOInpIterEnumStrPrmDesc>(
        "Partition", "PartitioningMethod", MAIN_TAB, MAIN, msg<ImpSelMthd>(), &ImplicitInputIterOpt_EnumStr);
    // The gateway descriptor wraps a plain string descriptor, and the shared_ptr built in the call
    // takes over the object that the factory returns. The partition width below is built the same
    // way.
    at(PARTITION_DIMENSION) = std::make_shared<VNImplicitIOGatewayStringPrmDesc>(
        "PartitionDimension", "PartitioningDimension", MAIN_TAB, MAIN, msg<ImpSliceSelDim>(),
        std::shared_ptr<VNStringPrmDesc>(vnpdCreatePartitionDimensionPrmDesc()));
    at(PARTITION_WIDTH) = std::make_shared<VNImplicitIOGatewayStringPrmDesc>(
        "PartitionWidth", "PartitioningSize", MAIN_TAB, MAIN, msg<ImpSliceSelSize>(),
        std::shared_ptr<VNStringPrmDesc>(vnpdCreatePartitionSizePrmDesc()));
    // Bound explicitly here, whereas the latch and HoldInput descriptors attach the bridge in
    // their own constructors.
    at(HAS_INHERITED_SAMPLE_TIME) = bound(std::make_shared<PortHasInheritedSampleTimePrmDesc>(
        "HasInheritedSampleTime", nullptr, MAIN_TAB, nullptr, vnsvStringOrID(),
        flags({0x2, 0x10, 0x40, 0x1000, 0x4000000, 0x80000000, 0x100000000}), nullptr, nullptr, CATEGORY));
    at(SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC) =
        onOff("SkipBusObjectTsCheckForBusSrc", nullptr, MAIN_TAB, nullptr, vnsvStringOrID(),
              flags({0x1, 0x10, 0x40, 0x1000, 0x4000000, 0x80000000, 0x100000000, 0x200000000}));
    at(SHOW_ADDITIONAL_PARAM) =
        onOff("ShowAdditionalParam", "SettingsModeFixpt", MAIN_TAB, nullptr, msg<ShowAdditionalParam>(),
              flags({0x4, 0x10, 0x80, 0x100, 0x8000, 0x200000, 0x4000000}));
    // Has the same prompt as LatchInputForFeedbackSignals because it is only another way to reach
    // that parameter; the descriptor forwards its reads and writes there.
    at(HOLD_INPUT) = std::make_shared<HoldValObsoletePrmDesc>(
        "HoldInput", nullptr, MAIN_TAB, MAIN, msg<LatchInputFcnCallFeedback>(),
        flags({0x1, 0x4, 0x10, 0x40, 0x100, 0x4000000, 0x100000000, 0x200000000, 0x1000000000}));
    at(INPUT_CONNECT) = std::make_shared<VNExternInputConnectPrmDesc>(
        "InputConnect", nullptr, MAIN_TAB, MAIN, msg<FileName>(),
        flags({0x1, 0x4, 0x10, 0x40, 0x4000000, 0x80000000, 0x1000000000, 0x200000000000000}), nullptr, nullptr,
        CATEGORY);
    (void)forEach;

    // Registration follows the position order because descriptors are later fetched by position,
    // by getPrmDescAt and by the loop below. Skipping or swapping an entry would shift the ones
    // after it.
    for (int position = static_cast<int>(NUM_NUMBERED_PORT_PRMS); position < static_cast<int>(NUM_PARAMS); ++position) {
        VNPrmDesc* desc = at(position).get();
        if (position == SAMPLE_TIME) {
            // The sample time descriptor is registered with an extra argument, so it cannot go
            // through the general call.
            addPrmDesc(sampleTime.get(), true);
        } else {
            addPrmDesc(desc);
        }
    }
    // The composite-port parameters never go into the block-parameter defaults of an Inport.
    for (int position : {PORT_NAME, ELEMENT, IS_BUS_ELEMENT_PORT}) {
        // Can only run after the loop above, since getPrmDesc finds registered descriptors.
        getPrmDesc(position)->setAttribBits(0x1000, false);
    }
}

InportBlockPrmDescs::~InportBlockPrmDescs()
{
    // Releases the descriptors from last to first, the reverse of their registration.
    for (auto it = mDescs.rbegin(); it != mDescs.rend(); ++it) {
        it->reset();
    }
}

VNPrmDesc* InportBlockPrmDescs::getPrmDescAt(int position) const noexcept
{
    // Makes the base class's lookup available to the free functions and to the other sources of
    // the Inport.
    return getPrmDesc(position);
}

const EnumMsgIds& InportBlockPrmDescs::complexSignalChoices()
{
    return InportComplexSignal_EnumStr;
}

const EnumMsgIds& InportBlockPrmDescs::frameStatusChoices()
{
    return gFrameStatusChoices;
}

// Writes a value for the Inport's own parameters after the base class has done the numbered-port
// ones. On/off parameters take "on" or "off", choices take the number from their table, and
// expressions take text, so "-1" is stored as a string still to be evaluated.
void InportBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block) const
{
    NumberedPortBlockPrmDescs::setDefaultGrPrmValues(block);
    // With 0 the icon shows the port text alone.
    block->setGrEnumParamValue(ICON_DISPLAY, 0);
    block->setGrPrmValue(OUTPUT_FUNCTION_CALL, "off");
    block->setGrPrmValue(OUTPUT_MESSAGE, "off");
    block->setGrParamValue(BUS_OBJECT_SWITCH, "off");
    block->setGrParamValue(BUS_OBJECT, "BusObject");
    setDataTypeDefaults<InportBlockPrmDescs>(block);
    block->setGrPrmValue(BUS_OUTPUT_AS_STRUCT, "off");
    block->setGrParamValue(UNIT, "inherit");
    block->setGrParamValue(PORT_DIMENSIONS, "-1");
    block->setGrEnumParamValue(VAR_SIZE_SIG, 100);
    block->setGrParamValue(SAMPLE_TIME, "-1");
    block->setGrEnumParamValue(SAMPLE_TIME_TYPE, 2);
    block->setGrEnumParamValue(SIGNAL_TYPE, 100);
    block->setGrEnumParamValue(SAMPLING_MODE, 100);
    block->setGrPrmValue(LATCH_BY_DELAYING_OUTSIDE_SIGNAL, "off");
    block->setGrPrmValue(LATCH_INPUT_FOR_FEEDBACK_SIGNALS, "off");
    // Interpolate is the one on/off parameter that starts switched on.
    block->setGrPrmValue(INTERPOLATE, "on");
    block->setGrEnumParamValue(PARTITION, 0);
    block->setGrParamValue(PARTITION_DIMENSION, "1");
    block->setGrParamValue(PARTITION_WIDTH, "1");
    block->setGrPrmValue(HAS_INHERITED_SAMPLE_TIME, "off");
    block->setGrPrmValue(SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC, "off");
    block->setGrPrmValue(HOLD_INPUT, "off");
    block->setGrParamValue(INPUT_CONNECT, "test");
    // Not every block need have dynamic info. The prompt set here is the one DialogCallback picks
    // for a SamplingMode other than 1, so it agrees with the default of 100.
    if (vnDynamicInfo* info = block->getGrDynamicInfo()) {
        info->setItemPrompt(SAMPLE_TIME, "Vantric:blkprm_prompts:AllBlksSampleTime");
    }
    block->setGrPrmValue(SHOW_ADDITIONAL_PARAM, "off");
    // Comes last so that the prompts are updated from a block whose defaults are all in place.
    blk_UpdateIntrinsicDialogPrompts(block);
}

void InportBlockPrmDescs::regPrmAssoc(VNBlock* block) const
{
    block->RegPrmAssoc(SIGNAL_PRM_ASSOC<InportBlockPrmDescs>, 9, 0, 0, "Output");
}

vnsvStringOrID InportBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_INPORT>();
}

const char* InportBlockPrmDescs::getHelpKey() const
{
    return "INPORT";
}

// Sets the enabled and visible state of the fields that depend on the parameter at position. The
// conditions are worked out once at the top and the cases only combine them, so a rule shared by
// two cases, such as the one for the unit, has to be changed in both. Positions without a case are
// left alone.
void InportBlockPrmDescs::DialogCallback(InportBlock* block, int position) const
{
    if (block == nullptr) {
        return;
    }
    // On a composite Inport whichever parameter is asked about is disabled and hidden, so none of
    // the rules below apply to it.
    if (vn::sysarch::compositePortsFeatIsOn() && block->getIsComposite()) {
        block->setGrParamEnabled(position, false);
        block->setGrParamVisible(position, false);
        refresh(block);
        return;
    }
    const std::u16string dataType = dataTypeText(block);
    const bool bus = VNUnifiedDataTypePrmDesc::isExplicitBusType(dataType);
    // Anything that is not an explicit bus can have variable dimensions; a bus can only when the
    // feature value is above 0.
    const bool varDims = !bus || VNFEAT_VariableSizeAoBs->value() > 0;
    const bool iterated = VNImplicitIOUtil::IterateInput(block);
    const VNBlock* trigger = triggerPortOf(block);
    const bool callable = isCallableFunctionTrigger(trigger);
    // Together these flags sort the trigger port. Without one, notVF is true and both latch flags
    // are false. A trigger of the function-call type allows the inside latch unless it is a
    // Vantric function, and a trigger of another type allows the outside one. The two latch flags
    // can never both be true, as they need opposite trigger types.
    const bool notVF = trigger == nullptr || !callable;
    const bool latchOutside = trigger != nullptr && GetBlockTriggerType(trigger) != TRIGGER_FUNCTION_CALL_TYPE;
    const bool latchInside =
        trigger != nullptr && GetBlockTriggerType(trigger) == TRIGGER_FUNCTION_CALL_TYPE && !callable;
    const vnGraph* graph = block->getGraph();
    // An Inport without a graph, or in a graph without an owner, is treated as top level too.
    const bool topLevel = graph == nullptr || graph->GraphGetOwner() == nullptr ||
                          graph->getOwnerKind() == vnGraph::OWNER_ROOT;
    const bool rootPort = rootPortOf(block);
    const bool rootFc = IsRootInportFcnCall(block);
    bool notBoolean = false;
    // Only these two cases use notBoolean, so the type text is converted for them alone. It is
    // false for a bus and for a root function call as well as for boolean, so the signal type can
    // be chosen only where real or complex makes a difference.
    if (position == OUTPUT_FUNCTION_CALL || position == OUT_DATA_TYPE_STR) {
        notBoolean = !bus && !rootFc &&
                     VNUnifiedDataTypePrmDesc::getBuiltinTypeAsDataTypeId(ConvertUStringToStdString(dataType, false)) != 8;
    }

    switch (position) {
    // These belong to composite Inports, which have already returned above, so on an ordinary
    // Inport they stay hidden.
    case PORT_NAME:
    case ELEMENT:
    case IS_BUS_ELEMENT_PORT:
        block->setGrParamEnabled(position, false);
        block->setGrParamVisible(position, false);
        refresh(block);
        break;
    // Function-call output decides nearly every other signal field. On a root Inport of type
    // double with function calls on, rootFc is true and each field enabled below goes off, apart
    // from OutputFunctionCall itself, which must stay usable so that the user can switch it back.
    case OUTPUT_FUNCTION_CALL:
        enable(block, OUTPUT_FUNCTION_CALL, rootPort);
        enable(block, BUS_OUTPUT_AS_STRUCT, bus && rootPort && !rootFc);
        enable(block, PORT_DIMENSIONS, varDims && !rootFc);
        for (int p : {OUT_DATA_TYPE_STR, LOCK_SCALE, OUT_MIN, OUT_MAX}) {
            enable(block, p, !rootFc);
        }
        enable(block, SIGNAL_TYPE, notBoolean);
        enable(block, VAR_SIZE_SIG, !rootFc && varDims && !iterated);
        enable(block, SAMPLING_MODE, !bus && !rootFc);
        enable(block, LATCH_INPUT_FOR_FEEDBACK_SIGNALS, latchInside && !rootFc);
        enable(block, LATCH_BY_DELAYING_OUTSIDE_SIGNAL, latchOutside && !rootFc);
        enable(block, INTERPOLATE, topLevel && !rootFc);
        enable(block, UNIT, !bus && !rootFc);
        // Visibility leaves out rootFc on purpose of the same flags above: with a bus type on a
        // root function-call Inport the field is still shown, but greyed.
        block->setGrParamVisible(BUS_OUTPUT_AS_STRUCT, bus && rootPort);
        refresh(block);
        break;
    case OUT_DATA_TYPE_STR: {
        enable(block, BUS_OUTPUT_AS_STRUCT, bus && rootPort && !rootFc);
        // For a bus source, or a block inside such a chart, the dimensions can be edited even when
        // varDims is false; only a root function call still turns them off.
        const bool fixedSource = InportIsABusSource(block) || BlockIsGrandChildOfQuillanChart(block);
        enable(block, PORT_DIMENSIONS, fixedSource ? !rootFc : varDims && !rootFc);
        enable(block, SIGNAL_TYPE, notBoolean);
        enable(block, VAR_SIZE_SIG, varDims && !iterated && !rootFc);
        enable(block, SAMPLING_MODE, !bus && !rootFc);
        enable(block, UNIT, !bus && !rootFc);
        block->setGrParamVisible(BUS_OUTPUT_AS_STRUCT, bus && rootPort);
        refresh(block);
        break;
    }
    case VAR_SIZE_SIG:
        // Hidden in a Vantric function, where notVF is false; in other places, including
        // subsystems without a trigger port, it is shown.
        block->setGrParamVisible(VAR_SIZE_SIG, notVF);
        break;
    case SAMPLING_MODE:
        // The sampling mode changes the meaning of the sample time field: 1 is the frame-based row
        // of gFramePairs, for which the prompt speaks of a frame period. The forced refresh below
        // runs even when there is no dynamic info.
        if (vnDynamicInfo* info = block->getGrDynamicInfo()) {
            info->setItemPrompt(SAMPLE_TIME, block->getGrEnumPrmValue(SAMPLING_MODE) == 1
                                                 ? "Vantric:blkprm_prompts:InportFramePeriod"
                                                 : "Vantric:blkprm_prompts:AllBlksSampleTime");
        }
        blk_ForceRefreshOfIntrinsicDialog(block);
        break;
    case LATCH_BY_DELAYING_OUTSIDE_SIGNAL:
        // The same condition as in the function-call case, so the field ends up in the same state
        // whichever of the two parameters triggered the update. The feedback latch below follows
        // the same pattern.
        enable(block, LATCH_BY_DELAYING_OUTSIDE_SIGNAL, latchOutside && !rootFc);
        refresh(block);
        break;
    case LATCH_INPUT_FOR_FEEDBACK_SIGNALS:
        enable(block, LATCH_INPUT_FOR_FEEDBACK_SIGNALS, latchInside && !rootFc);
        refresh(block);
        break;
    case INTERPOLATE:
        // Below the top level the field is hidden; at the top level a function-call Inport still
        // shows it, but disabled.
        enable(block, INTERPOLATE, topLevel && !rootFc);
        block->setGrParamVisible(INTERPOLATE, topLevel);
        refresh(block);
        break;
    case INPUT_CONNECT:
        block->setGrParamVisible(INPUT_CONNECT, rootPort);
        refresh(block);
        break;
    default:
        break;
    }
}

// ---- the Inport's descriptor kinds -------------------------------------------------------------------

InportLatchInputPrmDesc::InportLatchInputPrmDesc(const char* name, const char* alias, int groupId,
                                                 const char* groupStr, const vnsvStringOrID& prompt,
                                                 VNPrmAttribs attribs)
    : VNBooleanPrmDesc<VNBlock, VNBlock>(name, alias, groupId, groupStr, prompt, attribs, nullptr, nullptr, CATEGORY)
{
    setPrmDescBridge(getBlockPrmDescBridge(), false);
}

InportLatchInputPrmDesc::~InportLatchInputPrmDesc() = default;

VNPrmDesc* InportLatchInputPrmDesc::clone() const
{
    // The copy is made with new and not kept here, so it belongs to the caller.
    return new InportLatchInputPrmDesc(*this);
}

// Stores the value through the base class first, then brings the execution-context bar into line
// with it. The bar is touched only for an Inport whose graph is owned by a subsystem with context
// propagation on. The result of the base call is returned unchanged in either case.
vnsvDiagnosticImpl* InportLatchInputPrmDesc::setBooleanValue(VNSVKRObjectBase* object, int index, bool value,
                                                             bool flag) const
{
    vnsvDiagnosticImpl* result = VNBooleanPrmDesc<VNBlock, VNBlock>::setBooleanValue(object, index, value, flag);
    auto* inport = dynamic_cast<InportBlock*>(object);
    const vnGraph* graph = inport == nullptr ? nullptr : inport->getGraph();
    auto* owner = graph == nullptr ? nullptr : dynamic_cast<SubsystemBlock*>(graph->GraphGetOwner());
    // Comparing with the current bar avoids redrawing the owner when the value has not changed.
    if (owner != nullptr && owner->getEnableExecContextProp() && inport->getExecContextBar() != value) {
        inport->setExecContextBar(value);
        blk_Invalidate(owner);
    }
    return result;
}

HoldValObsoletePrmDesc::HoldValObsoletePrmDesc(const char* name, const char* alias, int groupId,
                                               const char* groupStr, const vnsvStringOrID& prompt,
                                               VNPrmAttribs attribs)
    : VNBooleanPrmDesc<VNBlock, VNBlock>(name, alias, groupId, groupStr, prompt, attribs, nullptr, nullptr, CATEGORY)
{
    setPrmDescBridge(getBlockPrmDescBridge(), false);
}

HoldValObsoletePrmDesc::~HoldValObsoletePrmDesc() = default;

VNPrmDesc* HoldValObsoletePrmDesc::clone() const
{
    return new HoldValObsoletePrmDesc(*this);
}

// Answers with the value of LatchInputForFeedbackSignals. The index passed in is ignored because
// it is HoldInput's own; the latch descriptor must be asked with its own ID. If that descriptor is
// missing or of another class, the answer is false.
bool HoldValObsoletePrmDesc::getBooleanValue(VNSVKRObjectBase* object, int, bool flag) const
{
    const auto* latch = dynamic_cast<const InportLatchInputPrmDesc*>(
        InportBlockPrmDescs::getInstance()->getPrmDescAt(InportBlockPrmDescs::LATCH_INPUT_FOR_FEEDBACK_SIGNALS));
    return latch != nullptr && latch->getBooleanValue(object, latch->getID(), flag);
}

// Writes to LatchInputForFeedbackSignals, again under that descriptor's ID, so the update of the
// execution-context bar happens here too. Without the latch descriptor nothing is stored and no
// diagnostic is returned.
vnsvDiagnosticImpl* HoldValObsoletePrmDesc::setBooleanValue(VNSVKRObjectBase* object, int, bool value,
                                                            bool flag) const
{
    const auto* latch = dynamic_cast<const InportLatchInputPrmDesc*>(
        InportBlockPrmDescs::getInstance()->getPrmDescAt(InportBlockPrmDescs::LATCH_INPUT_FOR_FEEDBACK_SIGNALS));
    return latch == nullptr ? nullptr : latch->setBooleanValue(object, latch->getID(), value, flag);
}

VNPrmDesc* vnpdUnit(const vnsvStringOrID& prompt, const char* name)
{
    return VNUnitPrmDesc::CreateUnit(prompt, name);
}

// ---- accessors ---------------------------------------------------------------------------------------

vnInportLatchType GetInportLatchInputParam(const VNBlock* block)
{
    // A null block also ends up here with a null trigger, so block can be used freely further
    // down.
    const VNBlock* trigger = triggerPortOf(block);
    if (trigger == nullptr) {
        return VN_INPORT_NO_LATCH;
    }
    // Has to precede the type test: in a Vantric function the input is latched by an inside copy
    // whatever the two parameters hold.
    if (isCallableFunctionTrigger(trigger)) {
        return VN_INPORT_LATCH_INSIDE_COPY;
    }
    // The trigger type selects the parameter that counts. With LatchInputForFeedbackSignals on, a
    // function-call trigger gives VN_INPORT_LATCH_INSIDE_COPY; for another trigger type that
    // setting is ignored and only LatchByDelayingOutsideSignal matters.
    if (GetBlockTriggerType(trigger) == TRIGGER_FUNCTION_CALL_TYPE) {
        return block->getGrParamIntValue(InportBlockPrmDescs::LATCH_INPUT_FOR_FEEDBACK_SIGNALS) == 1
                   ? VN_INPORT_LATCH_INSIDE_COPY
                   : VN_INPORT_NO_LATCH;
    }
    return block->getGrParamIntValue(InportBlockPrmDescs::LATCH_BY_DELAYING_OUTSIDE_SIGNAL) == 1
               ? VN_INPORT_LATCH_OUTSIDE_DELAY
               : VN_INPORT_NO_LATCH;
}

void SetInportLatchInputParam(VNBlock* block, vnInportLatchType value)
{
    if (block != nullptr) {
        block->setGrBooleanPrmValue(InportBlockPrmDescs::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, value != 0);
    }
}

void SetInportExecContextBar(VNBlock* block, bool on)
{
    // Null and blocks that are not Inports are silently ignored; the getter below returns false
    // for them.
    if (auto* inport = dynamic_cast<InportBlock*>(block)) {
        inport->setExecContextBar(on);
    }
}

bool GetInportExecContextBar(VNBlock* block)
{
    const auto* inport = dynamic_cast<const InportBlock*>(block);
    return inport != nullptr && inport->getExecContextBar();
}

bool GetInportInterpParam(const VNBlock* block)
{
    // A root function-call Inport reports false even while its stored Interpolate is on, in
    // keeping with the dialog, which disables the field there.
    return block != nullptr && block->getGrParamIntValue(InportBlockPrmDescs::INTERPOLATE) == 1 &&
           !IsRootInportFcnCall(block);
}

int GetInportBlkDlgDimsMode(const VNBlock* block)
{
    return GetAttribDimsMode(block, InportBlockPrmDescs::VAR_SIZE_SIG);
}

// Evaluates the dialog fields into the caller's variables and returns a diagnostic on failure.
// Null is also returned when there is no block or no context, and then nothing has been written,
// so callers must set their variables beforehand.
vnsvDiagnosticImpl* GetInportBlkDlgPrmSetting(VNBlock* block, VnDims* dims, int* symbolicDims,
                                              DimensionsMode_T* dimsMode, int* dataType, int* unit, int* complexity,
                                              int* frameData, bool* dialogAttribs)
{
    VnBlockContext* context = block == nullptr ? nullptr : block->getBlockContext();
    if (context == nullptr) {
        return nullptr;
    }
    // Pairs the position of each parameter with the address its evaluated value goes to. A new
    // setting needs both halves, and the addresses must stay valid until the evaluation below has
    // returned.
    VnPortBlockDialogDestinations out;
    out.dataTypePosition = InportBlockPrmDescs::OUT_DATA_TYPE_STR;
    out.dataType = dataType;
    out.unitPosition = InportBlockPrmDescs::UNIT;
    out.unit = unit;
    out.dimsPosition = InportBlockPrmDescs::PORT_DIMENSIONS;
    out.dims = dims;
    out.symbolicDims = symbolicDims;
    out.dimsModePosition = InportBlockPrmDescs::VAR_SIZE_SIG;
    out.dimsMode = dimsMode;
    out.complexityPosition = InportBlockPrmDescs::SIGNAL_TYPE;
    out.complexity = complexity;
    out.frameDataPosition = InportBlockPrmDescs::SAMPLING_MODE;
    out.frameData = frameData;
    out.dialogAttribsPosition = InportBlockPrmDescs::BUS_OUTPUT_AS_STRUCT;
    out.dialogAttribs = dialogAttribs;
    static const int ranges[] = {InportBlockPrmDescs::OUT_MIN, InportBlockPrmDescs::OUT_MAX};
    // The final 2 is the length of ranges and must follow any change to that array.
    return context->evalPortBlockDialog(block, out, 1, ranges, 2);
}

VN_FILE_STATICS();
