/*
 * Builds the Outport's descriptor list, sets the starting values of a block's parameters and
 * decides, after a dialog change, which of them can be seen and edited. The constructor registers
 * the descriptors in Index order behind the inherited ones, and the other methods use those
 * positions to reach a descriptor or a block's value. One list serves all Outports, so what
 * differs between blocks is kept on the block, including the signal object, which a small helper
 * reads and writes. DialogCallback leaves enabled states on the block, and
 * GetOutportBlkDlgPrmSetting later reads one of them to decide what to evaluate.
 */
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/common/vnpdOutputPrmDescs.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/portutil/PortBlockIconDisplayOptPrmDesc.hpp"
#include "langblocks/portutil/PortHasInheritedSampleTimePrmDesc.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/PortBlockSignalPrmDescs.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/DataTypeCompatMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypeModePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNEnginePrmDescFactories.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNRTPValuePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalCGPropsPrmMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalPrmDescs.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnitPrmDesc.hpp"

#include <string>

// Used twice: the constructor hands it to the EnsureOutportIsVirtual descriptor, and
// DialogCallback shows that parameter only while the value is above zero.
VN_DEFINE_FEATURE(EnsureOutportIsVirtual, "Ensure a given outport is virtual through diagnostics and no buffer insertion",
                  "subsys/OutportBlock", "Vantric Engine [Subsystem - Semantics]", 1365625, 1, nullptr);
VN_DEFINE_TESTING_HOOK(AllowAsyncTsAtSfcnOutportTestOnly,
                       "Allows an asynchronous sample time at an S-function outport (tests only)", "subsys/OutportBlock",
                       "Vantric Engine [Asynchronous Sample times]", 0, nullptr);
VN_DEFINE_FEATURE(SubsystemComputationalDelay, "Insert Hidden Computational Delay Block at Atomic Subsystem",
                  "subsys/OutportBlock", "Vantric Simulation [Solvers]", 815808, 0, nullptr);
VN_DEFINE_FEATURE(AllowSavingOutportSignal, "Saves the embedded signal in the outport block", "subsys/OutportBlock",
                  "Vantric Data Management", 1333446, 1, nullptr);
// Handed to the MustResolveToSignalObject descriptor. DialogCallback also tests it for exactly 1
// before it clears that setting on an Outport without a signal name.
VN_DEFINE_FEATURE(AllowResolveOutportBlockSignal, "Allows resolving to external signal for root outport block",
                  "subsys/OutportBlock", "Vantric Data Management", 1380085, 1, nullptr);

namespace {

using P = OutportBlockPrmDescs;
using namespace portblockprm;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

// The attribute the Port and IconDisplay descriptors get in the Outport's list.
constexpr std::uint64_t PORT_ICON_ATTRIB = 0x40000000000000ULL;
// The subsystem type of an atomic subsystem.
constexpr int ATOMIC_SUBSYSTEM = 3;

// Unified data type, mode, data type, none, scaling, minimum, maximum, none, none, none.
const DataTypeCompatMapper gCompatMapper(P::OUT_DATA_TYPE_STR, P::DATA_TYPE_MODE, P::OUT_DATA_TYPE, -1, P::OUT_SCALING,
                                         P::OUT_MIN, P::OUT_MAX, -1, -1, -1);

// The middle number is the value stored on the block, so 0 means held and 1 means reset whatever
// the translated text says. setDefaultGrPrmValues relies on it when it writes 0.
EnumMsgIdPairs gDisabledPairs[2] = {
    {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
};
// The 2 is the length of the array above and has to change with it. The pairs are defined first
// because objects in one source file are initialised in the order of their definitions.
EnumMsgIds gDisabledChoices(2, gDisabledPairs, false);
EnumMsgIdPairs gSourcePairs[2] = {
    {msg<Vantric::dialog::Dialog_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Input_signal_CB>(), 1, ENUM_STR_VISIBLE},
};
// The same pattern for the source of the initial output: 0 takes the value from the dialog, 1 from
// the input signal.
EnumMsgIds gSourceChoices(2, gSourcePairs, false);

// Shortens the making of plain string parameters in the signal attributes group. The tab, group
// and category are fixed here, so a string parameter for another tab can't use it.
std::shared_ptr<VNPrmDesc> text(const char* name, const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                VnFeature* feature)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES, prompt, attribs, nullptr,
                                             feature, CATEGORY);
}

bool rootPortOf(const VNBlock* block)
{
    // The context is tested first because GetVNContext is called only once one exists. Without a
    // context a block counts as not being at root level.
    return VnGrClasses::hasVNContext() && VnGrClasses::GetVNContext().isRootLevelPortBlock(block);
}

bool simplifiedInit(const VNBlock* block)
{
    // The block must not be null, but it may lie outside a graph; the configuration is then asked
    // with a null diagram.
    const vnGraph* graph = block->getGraph();
    return BDConfigSetInfo::getDebugComponentSimplifiedInitMode(graph == nullptr ? nullptr : graph->getBlockDiagram());
}

void enable(VNBlock* block, int position, bool on)
{
    // Leaves visibility as it is. A parameter the user should still see, only greyed out, goes
    // through here and not through show.
    block->setGrParamEnabled(position, on);
}

void show(VNBlock* block, int position, bool on)
{
    // Both states move together, so a hidden parameter is also disabled. This matters beyond the
    // dialog: GetOutportBlkDlgPrmSetting evaluates the initial output only if that parameter is
    // enabled.
    block->setGrParamEnabled(position, on);
    block->setGrParamVisible(position, on);
}

} // namespace

// ---- the list --------------------------------------------------------------------------------------

OutportBlockPrmDescs* OutportBlockPrmDescs::mpOutportBlockPrmDescs = nullptr;

// The static pointer is not cleared by the destructor, so a caller that deleted the list would
// leave later calls with a dangling pointer. Callers share the object and must not delete it.
OutportBlockPrmDescs* OutportBlockPrmDescs::getInstance()
{
    if (mpOutportBlockPrmDescs == nullptr) {
        mpOutportBlockPrmDescs = new OutportBlockPrmDescs(); // kept for the process
    }
    return mpOutportBlockPrmDescs;
}

// Works in two passes. The descriptors are first made in any convenient order and put into mDescs
// by position, then a loop registers them in ascending order. By the time the body runs, the base
// class has already set up the inherited parameters, which is why they can be adjusted here.
OutportBlockPrmDescs::OutportBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    // The three sets share their bits: withChoice adds 0x1000000000 to base, and delay is base
    // with 0x2000 added. A bit meant for all of them has to be added to base and to delay.
    const VNPrmAttribs base = flags({0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000});
    const VNPrmAttribs withChoice = flags({base, 0x1000000000});
    const VNPrmAttribs delay = flags({0x1, 0x4, 0x10, 0x2000, 0x4000000, 0x100000000, 0x200000000});

    // mDescs leaves out the six inherited parameters, so it has 45 - 6 = 39 slots, for positions 6
    // to 44.
    mDescs.resize(static_cast<std::size_t>(static_cast<int>(NUM_PARAMS) - static_cast<int>(NUM_NUMBERED_PORT_PRMS)));
    // Turns a list position into a slot: SAMPLE_TIME, 25, becomes slot 19. The result is a
    // reference into the vector, so mDescs must not be resized after this point. Positions below 6
    // have no slot and would wrap to a huge index.
    auto at = [this](int position) -> std::shared_ptr<VNPrmDesc>& {
        return mDescs[static_cast<std::size_t>(position - static_cast<int>(NUM_NUMBERED_PORT_PRMS))];
    };

    at(SIGNAL_NAME) = std::make_shared<VNSignalNamePrmDesc<VNBlock>>(
        "SignalName", nullptr, MAIN_TAB, nullptr, msg<SignalName>(), VNFEAT_AllowSavingOutportSignal, CATEGORY, 0x20);
    // Kept in a typed local as well as in its slot, because the helper installed at the end of the
    // constructor is set through the derived type, which the slot's base pointer doesn't offer.
    auto signalObject = std::make_shared<VNSignalObjectPrmDesc<VNBlock>>(
        "SignalObject", nullptr, 0, nullptr, vnsvStringOrID(), VNFEAT_AllowSavingOutportSignal, CATEGORY);
    at(SIGNAL_OBJECT) = signalObject;
    at(STORAGE_CLASS) = std::make_shared<VNStorageClassProxyPrmDesc<VNBlock>>(
        "StorageClass", nullptr, MAIN_TAB, nullptr, msg<DstoreMemStorageClass>(), nullptr, CATEGORY, 0x40);
    auto iconDisplay = owned(CreatePortBlockIconDisplayOptPrmDesc());
    iconDisplay->setAttribBits(PORT_ICON_ATTRIB, true);
    at(ICON_DISPLAY) = iconDisplay;
    at(ACCEPT_MESSAGE) = onOff("AcceptMessage", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES, msg<OutportAcceptMessage>(),
                               flags({0x1, 0x4, 0x10, 0x40, 0x800, 0x1000, 0x4000000, 0x100000000, 0x200000000,
                                      0x1000000000}),
                               VNFEAT_MessageModelRefSupport);
    // Covers the slots that are not assigned in this constructor, BUS_OBJECT_SWITCH to
    // SAMPLE_TIME_TYPE (11 to 26), through the at function it is given. The sample time descriptor
    // is also returned, since the loop below registers it in a different way.
    auto sampleTime = makeSignalAttributeDescs<OutportBlockPrmDescs>(at, gCompatMapper, msg<OutPortNonVirtualBus>());
    at(SIGNAL_TYPE) = std::make_shared<EnumDesc>("SignalType", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES,
                                                 msg<InportSignalType>(), base, &InportComplexSignal_EnumStr, nullptr,
                                                 nullptr, CATEGORY);
    auto inherited = std::make_shared<PortHasInheritedSampleTimePrmDesc>(
        "HasInheritedSampleTime", nullptr, MAIN_TAB, nullptr, vnsvStringOrID(),
        flags({0x2, 0x10, 0x40, 0x1000, 0x4000000, 0x80000000, 0x100000000}), nullptr, nullptr, CATEGORY);
    inherited->setPrmDescBridge(getBlockPrmDescBridge(), false);
    at(HAS_INHERITED_SAMPLE_TIME) = inherited;
    // The choices are the Inport's own object, so a change to that list shows up in both blocks.
    at(SAMPLING_MODE) = std::make_shared<EnumDesc>(
        "SamplingMode", "FrameStatus", SIGNAL_TAB, SIGNAL_ATTRIBUTES, msg<InpFrameStatus>(),
        flags({0x1, 0x4, 0x10, 0x1000, 0x4000000, 0x100000000, 0x200000000}), &InportBlockPrmDescs::frameStatusChoices(),
        nullptr, nullptr, CATEGORY);
    at(ENSURE_OUTPORT_IS_VIRTUAL) = onOff("EnsureOutportIsVirtual", nullptr, MAIN_TAB, MAIN, msg<EnsureOutportIsVirtual>(),
                                          withChoice, VNFEAT_EnsureOutportIsVirtual);
    at(SOURCE_OF_INITIAL_OUTPUT_VALUE) =
        std::make_shared<EnumDesc>("SourceOfInitialOutputValue", nullptr, MAIN_TAB, MAIN, msg<OutportInitOutputSrc>(),
                                   withChoice, &gSourceChoices, nullptr, nullptr, CATEGORY);
    at(OUTPUT_WHEN_DISABLED) = std::make_shared<EnumDesc>(
        "OutputWhenDisabled", nullptr, MAIN_TAB, MAIN, msg<OutportDisabledOutput>(),
        flags({0x1, 0x4, 0x10, 0x100000000, 0x200000000}), &gDisabledChoices, nullptr, nullptr, CATEGORY);
    at(INITIAL_OUTPUT) = owned(VNRTPValuePrmDesc::CreateRTPICStructValue("InitialOutput", nullptr,
                                                                         msg<OutportInitOutput>(), nullptr,
                                                                         VNValidityAttribs()));
    at(COMPUTATIONAL_DELAY) = text("ComputationalDelay", msg<SubsystemComputationalDelayAmount>(), delay,
                                   VNFEAT_SubsystemComputationalDelay);
    at(COMPUTATIONAL_DELAY_DF) = onOff("ComputationalDelayDF", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES,
                                       msg<SubsystemComputationalDelayDF>(), delay, VNFEAT_SubsystemComputationalDelay);
    at(COMPUTATIONAL_DELAY_IC) = text("ComputationalDelayIC", msg<SubsystemComputationalDelayIC>(), delay,
                                      VNFEAT_SubsystemComputationalDelay);
    // Concatenation and its dimension form a pair: the first selects the method, the second the
    // dimension it works along. setDefaultGrPrmValues gives both a value.
    at(CONCATENATION) = std::make_shared<VNImplicitIOOutConcatEnumStrPrmDesc>(
        "Concatenation", "ConcatenationMethod", MAIN_TAB, MAIN, msg<ImpAsgMthd>(), &ImplicitOutputIterOpt_EnumStr);
    at(CONCATENATION_DIMENSION) = std::make_shared<VNImplicitIOGatewayStringPrmDesc>(
        "ConcatenationDimension", nullptr, MAIN_TAB, MAIN, msg<ImpSliceAsgDim>(),
        std::shared_ptr<VNStringPrmDesc>(vnpdCreateConcatenationDimensionPrmDesc()));
    at(MUST_RESOLVE_TO_SIGNAL_OBJECT) = std::make_shared<VNMustResolvePrmDesc<VNBlock>>(
        "MustResolveToSignalObject", nullptr, MAIN_TAB, nullptr, vnsvStringOrID("MustResolveToSignalObject"),
        VNFEAT_AllowResolveOutportBlockSignal, CATEGORY);
    at(XCG_STORAGE_CLASS) = std::make_shared<VNStorageClassPrmDesc<VNBlock>>(
        "XCGStorageClass", nullptr, MAIN_TAB, nullptr, vnsvStringOrID("XCGStorageClass"), nullptr, CATEGORY, 0x40);
    at(XCG_STORAGE_TYPE_QUALIFIER) = std::make_shared<VNTypeQualifierPrmDesc<VNBlock>>(
        "XCGStorageTypeQualifier", nullptr, MAIN_TAB, nullptr, vnsvStringOrID(), nullptr, CATEGORY, 0x1040);
    at(SIGNAL_OBJECT_PACKAGE) = std::make_shared<VNSignalObjectPackagePrmDesc<VNBlock>>(
        "SignalObjectPackage", nullptr, 0, nullptr, vnsvStringOrID(), nullptr, CATEGORY, 0);
    at(SIGNAL_OBJECT_CLASS) = std::make_shared<VNSignalObjectFullClassnamePrmDesc<VNBlock>>(
        "SignalObjectClass", nullptr, 0, nullptr, vnsvStringOrID(), nullptr, CATEGORY, 0);
    at(PUBLIC) = std::make_shared<VNCreateEmbeddedSignalPrmDesc<VNBlock>>("Public", nullptr, MAIN_TAB, nullptr,
                                                                          vnsvStringOrID("Public"), nullptr, CATEGORY, 0);

    // 1: the composite-port parameters never go into the block-parameter defaults of an Outport.
    for (int position : {PORT_NAME, ELEMENT, IS_BUS_ELEMENT_PORT}) {
        getPrmDesc(position)->setAttribBits(0x1000, false);
    }
    // PORT is an inherited parameter, so it is fetched with getPrmDesc; the at function reaches
    // only the slots from 6 on.
    getPrmDesc(PORT)->setAttribBits(PORT_ICON_ATTRIB, true);
    // 2: in the table's order.
    for (int position = static_cast<int>(NUM_NUMBERED_PORT_PRMS); position < static_cast<int>(NUM_PARAMS); ++position) {
        // addPrmDesc is told no position, so the ascending loop is what puts each descriptor at
        // its Index value. A position left out or added twice would shift the ones after it, and
        // later lookups by position would find the wrong parameter. Sample time differs only in
        // the extra argument.
        if (position == SAMPLE_TIME) {
            addPrmDesc(sampleTime.get(), true);
        } else {
            addPrmDesc(at(position).get());
        }
    }
    // 3, 4: the signal's code-generation group, and the accessor of the block's own signal object.
    VNSignalCGPropsPrmMapper<VNBlock>::regSignalCGPropsPrms(
        at(SIGNAL_NAME).get(), at(MUST_RESOLVE_TO_SIGNAL_OBJECT).get(), at(XCG_STORAGE_CLASS).get(),
        at(XCG_STORAGE_TYPE_QUALIFIER).get(), at(SIGNAL_OBJECT_PACKAGE).get(), at(SIGNAL_OBJECT_CLASS).get(),
        at(SIGNAL_OBJECT).get(), at(STORAGE_CLASS).get(), at(PUBLIC).get());
    // Without this helper the SignalObject descriptor would have no link to the object held on the
    // Outport. The helper has no data of its own, so one instance serves all blocks.
    signalObject->setSignalObjectPrmHelper(std::make_shared<VNOutportBlockSignalObjectPrmHelper>());
}

// Lets go of the descriptors from the last position to the first. Leaving it to the vector would
// not fix the order, as the language doesn't say in which order a vector destroys its elements. A
// reset frees a descriptor only if no other shared pointer still holds it.
OutportBlockPrmDescs::~OutportBlockPrmDescs()
{
    for (auto it = mDescs.rbegin(); it != mDescs.rend(); ++it) {
        it->reset();
    }
}

VNPrmDesc* OutportBlockPrmDescs::getPrmDescAt(int position) const noexcept
{
    // Takes a position in the whole list, inherited parameters included, and not a slot of mDescs.
    return getPrmDesc(position);
}

VNSignalObjectPrmDescBase* OutportBlockPrmDescs::getSignalObjectPrmDesc() const noexcept
{
    // The cast is unchecked. It holds because the constructor puts a VNSignalObjectPrmDesc into
    // this slot, 7 - 6 = 1; another type of descriptor there would need a change here too.
    return static_cast<VNSignalObjectPrmDescBase*>(mDescs[static_cast<std::size_t>(static_cast<int>(SIGNAL_OBJECT) - static_cast<int>(NUM_NUMBERED_PORT_PRMS))].get());
}

const EnumMsgIds& OutportBlockPrmDescs::GetDisabledOutputType_EnumStr()
{
    return gDisabledChoices;
}

const EnumMsgIds& OutportBlockPrmDescs::initialOutputSourceChoices()
{
    // Refers to an object that lives as long as the program, so callers may keep the reference.
    return gSourceChoices;
}

// Writes straight to the stored parameter values. No dialog rule runs here, so the enabled and
// visible states are left as they were.
void OutportBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block) const
{
    // The base class goes first, so where both set the same parameter the Outport's value wins.
    NumberedPortBlockPrmDescs::setDefaultGrPrmValues(block);
    block->setGrEnumParamValue(CONCATENATION, 1);
    block->setGrParamValue(CONCATENATION_DIMENSION, "1");
    block->setGrParamValue(BUS_OBJECT_SWITCH, "off");
    block->setGrParamValue(BUS_OBJECT, "BusObject");
    // The two zeros stand for the dialog as source and for held when disabled, as listed in the
    // choice tables at the top. They must be changed together with those tables.
    block->setGrEnumParamValue(SOURCE_OF_INITIAL_OUTPUT_VALUE, 0);
    block->setGrEnumParamValue(OUTPUT_WHEN_DISABLED, 0);
    block->setGrParamValue(INITIAL_OUTPUT, "[]");
    block->setGrEnumParamValue(ICON_DISPLAY, 0);
    block->setGrParamValue(PORT_DIMENSIONS, "-1");
    block->setGrEnumParamValue(VAR_SIZE_SIG, 100);
    block->setGrParamValue(SAMPLE_TIME, "-1");
    block->setGrEnumParamValue(SAMPLE_TIME_TYPE, 2);
    block->setGrParamValue(COMPUTATIONAL_DELAY, "0.0");
    block->setGrPrmValue(COMPUTATIONAL_DELAY_DF, "off");
    block->setGrParamValue(COMPUTATIONAL_DELAY_IC, "0.0");
    // The data type parameters are set as a group by the shared template, which is given this
    // class so that it can use its positions.
    setDataTypeDefaults<OutportBlockPrmDescs>(block);
    block->setGrParamValue(UNIT, "inherit");
    block->setGrEnumParamValue(SIGNAL_TYPE, 100);
    block->setGrEnumParamValue(SAMPLING_MODE, 100);
    block->setGrPrmValue(BUS_OUTPUT_AS_STRUCT, "off");
    block->setGrPrmValue(HAS_INHERITED_SAMPLE_TIME, "off");
    block->setGrPrmValue(ACCEPT_MESSAGE, "off");
    block->setGrParamValue(SIGNAL_NAME, "");
    block->setGrPrmValue(MUST_RESOLVE_TO_SIGNAL_OBJECT, "off");
    block->setGrParamValue(XCG_STORAGE_CLASS, "Auto");
    block->setGrParamValue(PUBLIC, "No");
    block->setGrPrmValue(ENSURE_OUTPORT_IS_VIRTUAL, "off");
}

void OutportBlockPrmDescs::regPrmAssoc(VNBlock* block) const
{
    // The counts passed below must match the arrays: 3 is the length of this one, 9 that of the
    // shared signal list. Static storage keeps the array in place after the method returns.
    static const int initialOutput[] = {OUT_MIN, OUT_MAX, INITIAL_OUTPUT};
    block->RegPrmAssoc(SIGNAL_PRM_ASSOC<OutportBlockPrmDescs>, 9, 1, 0, "Input");
    block->RegPrmAssoc(initialOutput, 3, 2, 0, "InitialOutput");
}

vnsvStringOrID OutportBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_OUTPORT>();
}

const char* OutportBlockPrmDescs::getHelpKey() const
{
    return "OUTPORT";
}

// Works out nearly everything afresh from the block's present state, whichever parameter changed.
// The position matters in two places only: on a composite block it names the parameter to hide,
// and further down it shows whether the signal name was the one edited. A null block is ignored.
void OutportBlockPrmDescs::DialogCallback(OutportBlock* block, int position) const
{
    if (block == nullptr) {
        return;
    }
    // 1: a composite block hides what changed.
    if (vn::sysarch::compositePortsFeatIsOn() && block->getIsComposite()) {
        // Only the changed parameter is touched here, and the rules of the other branch are
        // skipped. The two update calls at the end still run.
        show(block, position, false);
    } else {
        // 2
        const VNPrmDesc* typeDesc = getPrmDesc(OUT_DATA_TYPE_STR);
        const std::u16string dataType = typeDesc == nullptr ? std::u16string() : typeDesc->getValueAsString(block, 1);
        // The main switch for the rules below. With an explicit bus type the signal type, sampling
        // mode and unit are greyed out, and the dimensions may be too.
        const bool bus = VNUnifiedDataTypePrmDesc::isExplicitBusType(dataType);
        // For a type that is not a bus this is true at once. For a bus it needs the variable-size
        // feature, so with that feature at 0 it comes out false.
        const bool dimsEditable = !bus || VNFEAT_VariableSizeAoBs->value() > 0;
        // Compares the built-in type id with 8, which this code treats as boolean. The type text
        // is narrowed first because the lookup takes a standard string.
        const bool notBoolean =
            VNUnifiedDataTypePrmDesc::getBuiltinTypeAsDataTypeId(ConvertUStringToStdString(dataType, false)) != 8;
        const bool concatenated = VNImplicitIOUtil::ConcatOutput(block);
        const bool root = rootPortOf(block);
        const bool simplified = simplifiedInit(block);
        const vnGraph* graph = block->getGraph();
        // A dynamic_cast of a null pointer gives null, so a block outside a graph and a graph
        // without a trigger block both end up with callable false.
        const auto* trigger = dynamic_cast<const TriggerPortBlock*>(
            graph == nullptr ? nullptr : graph->getControlPortBlock(CONTROLPORT_TRIGGER));
        const bool callable = trigger != nullptr && trigger->getIsVantricFunction();
        // 3-6
        for (int p : {PORT_NAME, ELEMENT, IS_BUS_ELEMENT_PORT}) {
            // Reached when the block is not composite or the composite feature is off. The
            // composite-only parameters have no use in either case.
            show(block, p, false);
        }
        // Needs both conditions: a bus inside a subsystem doesn't get this choice, nor does a root
        // Outport with a plain type.
        show(block, BUS_OUTPUT_AS_STRUCT, bus && root);
        // One true condition is enough. A root Outport with a bus type can edit its dimensions
        // even with the variable-size feature at 0; the same block in an ordinary subsystem can't.
        enable(block, PORT_DIMENSIONS, root || BlockIsGrandChildOfQuillanChart(block) || dimsEditable);
        enable(block, OUT_DATA_TYPE_STR, true);
        enable(block, LOCK_SCALE, true);
        // Stricter than the rule for dimensions: neither root level nor the chart case helps here,
        // and a concatenated output rules it out.
        enable(block, VAR_SIZE_SIG, dimsEditable && !concatenated);
        enable(block, SIGNAL_TYPE, notBoolean && !bus);
        enable(block, SAMPLING_MODE, !bus);
        for (int p : {OUT_MIN, OUT_MAX, SAMPLE_TIME, SAMPLE_TIME_TYPE}) {
            // Set to true outright and not left alone, so a disabled state from earlier doesn't
            // stick.
            enable(block, p, true);
        }
        // 7, 9: the computational delay belongs to atomic subsystems.
        const auto* owner = dynamic_cast<const SubsystemBlock*>(graph == nullptr ? nullptr : graph->GraphGetOwner());
        // If the graph has no owner, or the owner is not a subsystem block, the cast gives null
        // and the three delay parameters stay hidden.
        const bool atomic = owner != nullptr && owner->getSubsystemType() == ATOMIC_SUBSYSTEM;
        // 8
        const bool condExec = graph != nullptr && IsCondExecSystem(graph);
        // Needs the feature and simplified initialisation, and then either a conditionally
        // executed system or root level. Since show is used, failing this test also disables the
        // parameter.
        show(block, ENSURE_OUTPORT_IS_VIRTUAL,
             VNFEAT_EnsureOutportIsVirtual->value() > 0 && simplified && (condExec || root));
        for (int p : {COMPUTATIONAL_DELAY, COMPUTATIONAL_DELAY_DF, COMPUTATIONAL_DELAY_IC}) {
            show(block, p, atomic);
        }
        // 10
        const ICParamHandlingState state = computeICParamHandlingState(block, true);
        // The three initial output parameters follow one computed state, so they can't contradict
        // each other. Showing or hiding INITIAL_OUTPUT also sets its enabled state, on which
        // GetOutportBlkDlgPrmSetting depends.
        show(block, OUTPUT_WHEN_DISABLED, state.appliesWhenDisabled);
        show(block, INITIAL_OUTPUT, state.dialogICUsed);
        show(block, SOURCE_OF_INITIAL_OUTPUT_VALUE, state.icSourceInUse);
        // Changes visibility alone, so the enabled state chosen above survives while the parameter
        // is hidden.
        block->setGrParamVisible(VAR_SIZE_SIG, !callable);
        enable(block, UNIT, !bus);
        // 11
        if (VNFEAT_AllowSCOnRootIO->value() != 0) {
            show(block, SIGNAL_NAME, root);
            show(block, STORAGE_CLASS, false);
            show(block, MUST_RESOLVE_TO_SIGNAL_OBJECT, false);
            // Runs when the user has just emptied the signal name. Resolving goes by name, so a
            // setting left on would ask for an object that can't be looked up. It is written only
            // if it is 1 now, which avoids a needless change to the block.
            if (position == SIGNAL_NAME && VNFEAT_AllowResolveOutportBlockSignal->value() == 1 &&
                GetOutportBlockSignalName(block).empty() &&
                block->getGrParamIntValue(MUST_RESOLVE_TO_SIGNAL_OBJECT) == 1) {
                block->setGrBooleanPrmValue(MUST_RESOLVE_TO_SIGNAL_OBJECT, false);
            }
        }
    }
    // 12
    blk_UpdateIntrinsicDialogEnables(block);
    blk_UpdateIntrinsicDialogVisibles(block);
}

// ---- the signal-object accessor -------------------------------------------------------------------

VNOutportBlockSignalObjectPrmHelper::~VNOutportBlockSignalObjectPrmHelper() = default;

// Gives null both for a block that is not an Outport and for an Outport without an object, so the
// result can't tell the two apart.
dxArray_tag* VNOutportBlockSignalObjectPrmHelper::get(VNBlock* block) const
{
    auto* outport = dynamic_cast<OutportBlock*>(block);
    return outport == nullptr ? nullptr : outport->mpFuncSignalObject;
}

bool VNOutportBlockSignalObjectPrmHelper::isNull(VNBlock* block) const
{
    auto* outport = dynamic_cast<OutportBlock*>(block);
    // Answers from the separate mark and not from the pointer. Code that writes mpFuncSignalObject
    // directly has to update the mark as well, or get and isNull will disagree.
    return outport == nullptr || outport->mFuncSignalObjectUnset;
}

void VNOutportBlockSignalObjectPrmHelper::set(VNBlock* block, dxArray_tag* object) const
{
    if (auto* outport = dynamic_cast<OutportBlock*>(block)) {
        // Pointer and mark are written together to keep them in step. Nothing is freed here: a
        // pointer held before is simply replaced.
        outport->mpFuncSignalObject = object;
        outport->mFuncSignalObjectUnset = object == nullptr;
    }
}

bool VNOutportBlockSignalObjectPrmHelper::isAccessible() const
{
    return true;
}

// ---- free functions ------------------------------------------------------------------------------

std::string OutportGetBusObjectName(const VNBlock* block)
{
    // Works on the text as stored, without evaluating it. The result is empty for a null block,
    // for a missing text and when there is no context, and callers use that as the sign that no
    // bus is named.
    const char* stored = block == nullptr ? nullptr : block->getGrParamStoredText(P::OUT_DATA_TYPE_STR);
    return stored == nullptr || !VnGrClasses::hasVNContext()
               ? std::string()
               : VnGrClasses::GetVNContext().getBusObjectNameFromDataType(stored);
}

vnsvDiagnosticImpl* GetOutportBlkDlgPrmSetting(VNBlock* block, VnDims* dims, int* symbolicDims,
                                               DimensionsMode_T* dimsMode, int* dataType, int* unit, int* complexity,
                                               int* frameData, bool* settingsValid)
{
    VnBlockContext* context = block == nullptr ? nullptr : block->getBlockContext();
    // Leaves before any of the caller's variables is written, so they should hold sensible values
    // before the call.
    if (context == nullptr) {
        return nullptr;
    }
    // 1, 2: the dimensions of a bus inside a subsystem are the bus object's.
    const bool root = rootPortOf(block);
    // False in one case only: a bus-typed Outport inside a subsystem while the variable-size
    // feature is not above zero. The dimensions parameter is then left out of the evaluation.
    const bool readDims = root || OutportGetBusObjectName(block).empty() || VNFEAT_VariableSizeAoBs->value() > 0;
    // 3
    VnPortBlockDialogDestinations out;
    // Each position is paired with the address its result goes to. The two must name the same
    // attribute, since a mix-up would still compile: most of the addresses are plain int pointers.
    out.dataTypePosition = P::OUT_DATA_TYPE_STR;
    out.dataType = dataType;
    out.unitPosition = P::UNIT;
    out.unit = unit;
    // The -1 marks the dimensions as not to be read, although the destination pointers are still
    // filled in below.
    out.dimsPosition = readDims ? static_cast<int>(P::PORT_DIMENSIONS) : -1;
    out.dims = dims;
    out.symbolicDims = symbolicDims;
    out.dimsModePosition = P::VAR_SIZE_SIG;
    out.dimsMode = dimsMode;
    out.complexityPosition = P::SIGNAL_TYPE;
    out.complexity = complexity;
    out.frameDataPosition = P::SAMPLING_MODE;
    out.frameData = frameData;
    out.dialogAttribsPosition = P::BUS_OUTPUT_AS_STRUCT;
    out.dialogAttribs = settingsValid;
    static const int ranges[] = {P::OUT_MIN, P::OUT_MAX, P::INITIAL_OUTPUT};
    // INITIAL_OUTPUT stands last in the array so that a count of 2 drops it and keeps the minimum
    // and maximum. Moving it would make the shorter count drop the wrong parameter.
    return context->evalPortBlockDialog(block, out, 1, ranges, block->getGrParamEnabled(P::INITIAL_OUTPUT) ? 3 : 2);
}

void SetOutportExecContextBar(VNBlock* block, int flag)
{
    if (auto* outport = dynamic_cast<OutportBlock*>(block)) {
        // Clears the old two bits before setting the new ones, and leaves the rest of the word
        // alone. Only the lowest two bits of the argument count: 3 is stored as 0xC, while 5 is
        // cut to 1 and stored as 0x4.
        outport->mFlags = static_cast<std::uint16_t>((outport->mFlags & ~OutportBlock::FLAG_EXEC_CONTEXT_BAR) |
                                                     ((flag & 0x3) << 2));
    }
}

int GetOutportExecContextBar(const VNBlock* block)
{
    const auto* outport = dynamic_cast<const OutportBlock*>(block);
    // Reverses the shift made by the setter: a word with 0xC set gives 3. The 0 for other blocks
    // looks the same as a stored 0.
    return outport == nullptr ? 0 : (outport->mFlags >> 2) & 0x3;
}

VN_FILE_STATICS();
