/*
 * Builds the parameter descriptors of the trigger port, gives a new port its default values and
 * keeps the dialog consistent while choices change. The choice tables are built at load; the first
 * getInstance call runs the constructor, which makes the descriptors from them and registers them
 * in a fixed order. DialogCallback reads the values of the open dialog and switches fields on and
 * off from them, while the value getters read the parameters on the block itself. The free
 * functions at the end are the setters and getters that some text descriptors are given for their
 * reads and writes.
 */
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"

#include <cstdint>
#include <initializer_list>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using Descs = TriggerPortBlockPrmDescs;

// B: evaluated, tunable, shown, saved and compared (bits 0, 2, 4, 32, 33).
constexpr std::uint64_t kB = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;

// Sets the listed bit numbers on top of kB, or on top of zero when withB is false. For example,
// bits({26, 36}) gives 0x300000015 | 0x4000000 | 0x1000000000 = 0x1304000015, and bits({26, 30},
// false) gives 0x44000000.
VNPrmAttribs bits(std::initializer_list<int> list, bool withB = true)
{
    std::uint64_t word = withB ? kB : 0;
    for (int bit : list) {
        // The shifted one must be 64 bits wide: bit 36 is in use, and shifting a 32-bit integer
        // that far is undefined. A bit listed twice or already in kB changes nothing; numbers must
        // stay within 0 to 63.
        word |= std::uint64_t{1} << bit;
    }
    return VNPrmAttribs(word);
}

constexpr const char* kMain = "Vantric:dialog:Main";
constexpr const char* kSignalAttributes = "Vantric:dialog:SignalAttributes";
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// The option word of the sample-time descriptor.
constexpr std::uint32_t kSampleTimeOptions = 12;

// Makes a new message object at each call and wraps it as a prompt or choice text. Callers name
// Msg explicitly, and it must be constructible without arguments.
template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// Group 0 with the group name "Main", group 1 with "SignalAttributes", or index 0 without a name.
struct Group {
    int id;
    const char* name;
};
constexpr Group kGroupMain{0, kMain};
constexpr Group kGroupSignal{1, kSignalAttributes};
constexpr Group kGroupNone{0, nullptr};

// The constructor gets no bridge here, so the bridge is set on the descriptor first and the
// descriptor attached to the bridge afterwards; choice descriptors receive theirs as a constructor
// argument instead.
std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, Group group, VNPrmAttribs set)
{
    auto desc = std::make_shared<OnOffDesc>(name, nullptr, group.id, group.name, prompt, set, nullptr, nullptr,
                                            kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    // The bridge gets a plain pointer, so the shared pointer returned here has to be kept for the
    // descriptor to stay alive. The members of the descriptor list do that.
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

// Takes the table by address, which is why the tables are static members and not locals of the
// constructor. The feature stays null unless a caller names one; only InitialTriggerSignalState
// does.
std::shared_ptr<VNPrmDesc> choices(const char* name, const vnsvStringOrID& prompt, Group group, VNPrmAttribs set,
                                   const EnumMsgIds* table, VnFeature* feature = nullptr)
{
    return std::make_shared<EnumDesc>(name, nullptr, group.id, group.name, prompt, set, table, nullptr, feature,
                                      kCategory, getBlockPrmDescBridge());
}

std::shared_ptr<VNPrmDesc> text(const char* name, const vnsvStringOrID& prompt, Group group, VNPrmAttribs set)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, group.id, group.name, prompt, set, nullptr, nullptr,
                                             kCategory);
}

// Text parameter with accessors of its own, for a value whose writing has a side effect
// (FunctionName) or whose text is held elsewhere (FunctionPrototype). Both functions receive the
// parameter's index, which the FunctionName pair uses to reach the stored text.
std::shared_ptr<VNPrmDesc> text(const char* name, const vnsvStringOrID& prompt, Group group, VNPrmAttribs set,
                                const VNStringPrmDesc::Setter& setter, const VNStringPrmDesc::Getter& getter)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, group.id, group.name, prompt, set, nullptr, nullptr,
                                             kCategory, setter, getter);
}

// The subsystem that owns the graph (owner kind other than 0 and an owning block), or null.
VNBlock* owningBlock(const vnGraph* graph)
{
    // A port without a graph is treated like one at the root: both answer null. Callers therefore
    // test the returned block and need not look at the owner kind.
    if (graph == nullptr || graph->getOwnerKind() == vnGraph::OWNER_ROOT) {
        return nullptr;
    }
    return graph->GraphGetOwner();
}

bool hasEnablePort(const vnGraph* graph)
{
    // Without a graph there is no enable port either, so the dialog then keeps
    // InitialTriggerSignalState available to an edge-triggered port.
    return graph != nullptr && graph->getControlPortBlock(GRAPH_SLOT_ENABLE) != nullptr;
}

} // namespace

// ---- choice tables, built at load -----------------------------------------------------------

EnumMsgIdPairs TriggerPortBlockPrmDescs::TriggerType_values[4] = {
    {msg<Vantric::dialog::rising_CB>(), TRIGGER_RISING, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::falling_CB>(), TRIGGER_FALLING, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::either_CB>(), TRIGGER_EITHER, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::function_call_CB>(), TRIGGER_FUNCTION_CALL, ENUM_STR_VISIBLE},
};
// Static objects in one source file are built in the order of their definitions, so each table
// must stand below its rows. The count has to be changed together with the number of rows.
EnumMsgIds TriggerPortBlockPrmDescs::TriggerType_EnumStr(4, TriggerPortBlockPrmDescs::TriggerType_values, false);

EnumMsgIdPairs TriggerPortBlockPrmDescs::EnableStates_values[3] = {
    {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::inherit_CB>(), 2, ENUM_STR_VISIBLE},
};
// A new port starts with 2, inherit, whereas getStatesWhenEnabling answers 0, held, for a null
// block.
EnumMsgIds TriggerPortBlockPrmDescs::EnableStates_EnumStr(3, TriggerPortBlockPrmDescs::EnableStates_values, false);

EnumMsgIdPairs TriggerPortBlockPrmDescs::TriggeredSampleTimeType_values[2] = {
    {msg<Vantric::dialog::triggered_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::periodic_CB>(), 1, ENUM_STR_VISIBLE},
};
// DialogCallback compares with the value 1, periodic, before it enables SampleTime; renumbering
// the rows would break that test.
EnumMsgIds TriggerPortBlockPrmDescs::TriggeredSampleTimeType_EnumStr(
    2, TriggerPortBlockPrmDescs::TriggeredSampleTimeType_values, false);

// The compatibility choice comes first and reads back as "no initial state".
EnumMsgIdPairs TriggerPortBlockPrmDescs::InitTrigState_values[4] = {
    {msg<Vantric::dialog::NoTriggerOnFirstEval_CB>(), TriggerPortBlockPrmDescs::INIT_TRIG_STATE_COMPATIBILITY,
     ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::zero_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::positive_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::negative_CB>(), 2, ENUM_STR_VISIBLE},
};
// The value of the compatibility row, 256, lies outside the range 0 to 2 of the real states, so it
// cannot be taken for one of them. TriggerPortBlock reports it as -1.
EnumMsgIds TriggerPortBlockPrmDescs::InitTrigState_EnumStr(4, TriggerPortBlockPrmDescs::InitTrigState_values, false);

// The values are the data-type ids the choices stand for; 100 means inherit.
const EnumStrValue TriggerPortBlockPrmDescs::TriggerOutportDataType_ids[3] = {
    {"auto", TriggerPortBlockPrmDescs::OUTPUT_DATA_TYPE_AUTO},
    {"double", 0},
    {"int8", 2},
};
// The rows hold fixed texts instead of message objects, so this table has another type than the
// ones above. Besides auto it offers double and int8, the two types that the port accepts for its
// resolved output.
const EnumStrs TriggerPortBlockPrmDescs::TriggerOutportDataType_EnumStr{3,
                                                                        TriggerPortBlockPrmDescs::TriggerOutportDataType_ids};

// ---- the list ------------------------------------------------------------------------------

TriggerPortBlockPrmDescs* TriggerPortBlockPrmDescs::mpTriggerPortBlockPrmDescs = nullptr;

TriggerPortBlockPrmDescs& TriggerPortBlockPrmDescs::getInstance()
{
    // Later calls return the same object, so descriptor pointers taken from it stay valid between
    // calls.
    if (mpTriggerPortBlockPrmDescs == nullptr) {
        mpTriggerPortBlockPrmDescs = new TriggerPortBlockPrmDescs(); // kept for the process
    }
    return *mpTriggerPortBlockPrmDescs;
}

TriggerPortBlockPrmDescs::TriggerPortBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    mTriggerType = choices("TriggerType", msg<TrigPortTrigType>(), kGroupMain, bits({26, 36}), &TriggerType_EnumStr);
    mIsVantricFunction = onOff("IsVantricFunction", msg<TrigPortIsVantricFunction>(), kGroupMain, bits({26, 36}));
    // Writes pass through setFunctionName so that renaming a callable function reaches the
    // graphical classes; a plain text parameter would store the name without telling them.
    mFunctionName = text("FunctionName", msg<SubsysXCGFcnName>(), kGroupMain, bits({36}), &::setFunctionName,
                         &::getFunctionName);
    mVariant = onOff("Variant", msg<EnableVariant>(), kGroupMain, bits({26, 31, 36}));
    // The setter stores the text only after the engine has vetted it as a variant control, so a
    // refused text leaves the previous one in place.
    mVariantControl = text("VariantControl", msg<SubsysVariantObject>(), kGroupMain, bits({26, 31, 36}),
                           &TriggerPortBlock::setVariantControl, &TriggerPortBlock::getVariantControl);
    mGeneratePreprocessorConditionals = onOff("GeneratePreprocessorConditionals",
                                              msg<GeneratePreprocessorConditionals>(), kGroupMain, bits({21, 26}));
    mStatesWhenEnabling = choices("StatesWhenEnabling", msg<EnabPortStates>(), kGroupMain, bits({31}),
                                  &EnableStates_EnumStr);
    // The factory returns a plain pointer that the member takes over. This member keeps a more
    // specific type than its neighbours, because getPropagateVarSize calls the enum reader on it;
    // that is why registration casts it and the destructor resets it on its own.
    mPropagateVarSize.reset(CreateVarSizeTypePrmDesc(CONTROLPORT_TRIGGER));
    mShowOutputPort = onOff("ShowOutputPort", msg<TrigEnabShowOutPort>(), kGroupMain, bits({26, 36}));
    // Written out in full because choices() accepts only a table of message ids and this table
    // holds fixed texts.
    mOutputDataType = std::make_shared<EnumDesc>("OutputDataType", nullptr, kGroupMain.id, kGroupMain.name,
                                                 msg<TrigPortOutDataType>(), bits({26}),
                                                 &TriggerOutportDataType_EnumStr, nullptr, nullptr, kCategory,
                                                 getBlockPrmDescBridge());
    mSampleTimeType = choices("SampleTimeType", msg<TrigPortSampleType>(), kGroupMain, bits({36}),
                              &TriggeredSampleTimeType_EnumStr);
    // The one call of bits() that leaves kB out: the word holds bits 26 and 30 alone.
    auto sampleTime = std::make_shared<VNSampleTimePrmDesc>("SampleTime", nullptr, kGroupNone.id, kGroupNone.name,
                                                            msg<AllSrcBlksSampleTime>(), bits({26, 30}, false),
                                                            nullptr, nullptr, kCategory, true, kSampleTimeOptions);
    mSampleTime = sampleTime;
    mZeroCross = onOff("ZeroCross", msg<AllBlksEnableZC>(), kGroupNone, bits({26}));
    mDisallowConstTsAndPrmTs = onOff("DisallowConstTsAndPrmTs", vnsvStringOrID(), kGroupNone, bits({12, 26}));
    mZeroCrossTolerance = text("ZeroCrossTolerance", msg<AllBlksZcTolerance>(), kGroupNone, bits({6, 12}));
    // Tied to the SpecifyTrigSignIC feature, which also decides whether an initial trigger signal
    // state may be given.
    mInitialTriggerSignalState = choices("InitialTriggerSignalState", msg<InitialTriggerSignalState>(), kGroupMain,
                                         bits({26}), &InitTrigState_EnumStr, VNFEAT_SpecifyTrigSignIC);
    mPortDimensions = std::make_shared<VNNumericExprPrmDesc>("PortDimensions", nullptr, kGroupSignal.id,
                                                             kGroupSignal.name, msg<EnabTrigPortDims>(), bits({}),
                                                             nullptr, nullptr, kCategory, nullptr, VNValidityAttribs());
    mTriggerSignalSampleTime = text("TriggerSignalSampleTime", msg<TrigPortInputSampleTime>(), kGroupSignal, bits({}));
    mOutMin.reset(vnpdOutputDesignMin(msg<DesignMin>(), "OutMin", kGroupSignal.id, kGroupSignal.name, nullptr));
    mOutMax.reset(vnpdOutputDesignMax(msg<DesignMax>(), "OutMax", kGroupSignal.id, kGroupSignal.name, nullptr));
    {
        // The capabilities live only while the descriptor is made.
        const VNDataTypePrmCapabilities capabilities(
            &VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs, &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs,
            &VNDataTypePrmCapabilities::mScaling_BPt_SB_Best_EnumStrs, &VNDataTypePrmCapabilities::mSign_SU_EnumStrs,
            false, false);
        mOutDataTypeStr.reset(vnpdOutputUnifiedDataType(nullptr, capabilities, msg<UNIFIEDDATATYPE>(),
                                                        "OutDataTypeStr", nullptr, kGroupSignal.id, kGroupSignal.name,
                                                        nullptr));
    }
    mInterpolate = onOff("Interpolate", msg<InpFrmWksInterpolate>(), kGroupSignal, bits({26}));
    // The port does not hold the prototype itself. The accessors forward to TriggerPortBlock,
    // which reads and writes it in the context of the owning subsystem, so a port without such an
    // owner reads back an empty text.
    mFunctionPrototype = text("FunctionPrototype", vnsvStringOrID(), kGroupNone, bits({6, 22, 26, 36}),
                              &::setSSFunctionPrototypeString, &::getSSFunctionPrototypeString);
    mNumCallersAllowed = text("NumCallersAllowed", vnsvStringOrID(), kGroupNone, bits({6, 12, 16, 22, 26}),
                              &::setTrigPortNumCallersAllowed, &::getTrigPortNumCallersAllowed);

    // Registration follows the order of construction, and getPrmDescAt finds descriptors by index,
    // so a new descriptor must not be slipped in at a random place. The cast on mPropagateVarSize
    // gives the braced list a single element type, without which the loop would not compile. Only
    // plain pointers are passed; the members remain the owners.
    for (VNPrmDesc* desc :
         {mTriggerType.get(), mIsVantricFunction.get(), mFunctionName.get(), mVariant.get(), mVariantControl.get(),
          mGeneratePreprocessorConditionals.get(), mStatesWhenEnabling.get(), static_cast<VNPrmDesc*>(mPropagateVarSize.get()),
          mShowOutputPort.get(), mOutputDataType.get(), mSampleTimeType.get(), mSampleTime.get(), mZeroCross.get(),
          mDisallowConstTsAndPrmTs.get(), mZeroCrossTolerance.get(), mInitialTriggerSignalState.get(),
          mPortDimensions.get(), mTriggerSignalSampleTime.get(), mOutMin.get(), mOutMax.get(), mOutDataTypeStr.get(),
          mInterpolate.get(), mFunctionPrototype.get(), mNumCallersAllowed.get()}) {
        addPrmDesc(desc); // SampleTime too: the plain form, not the sample-time one
    }
}

TriggerPortBlockPrmDescs::~TriggerPortBlockPrmDescs()
{
    // Releases the descriptors in exact reverse of their construction, in three stages because
    // mPropagateVarSize has a different pointer type and cannot sit in either loop. A new member
    // belongs at the mirrored place here.
    for (std::shared_ptr<VNPrmDesc>* desc :
         {&mNumCallersAllowed, &mFunctionPrototype, &mInterpolate, &mOutDataTypeStr, &mOutMax, &mOutMin,
          &mTriggerSignalSampleTime, &mPortDimensions, &mInitialTriggerSignalState, &mZeroCrossTolerance,
          &mDisallowConstTsAndPrmTs, &mZeroCross, &mSampleTime, &mSampleTimeType, &mOutputDataType,
          &mShowOutputPort}) {
        desc->reset();
    }
    mPropagateVarSize.reset();
    for (std::shared_ptr<VNPrmDesc>* desc : {&mStatesWhenEnabling, &mGeneratePreprocessorConditionals,
                                            &mVariantControl, &mVariant, &mFunctionName, &mIsVantricFunction,
                                            &mTriggerType}) {
        desc->reset();
    }
}

VNPrmDesc* TriggerPortBlockPrmDescs::getPrmDescAt(int index) const noexcept
{
    return getPrmDesc(index);
}

// Writes the state of a fresh port: rising edge, no callable function, no output port, zero
// crossings on. Choices are written by their table value, other parameters as text, so the numbers
// must agree with the choice tables.
void TriggerPortBlockPrmDescs::setDefaultGrPrmValues(ControlPortBlock* block)
{
    block->setGrEnumParamValue(TRIGGER_TYPE, TRIGGER_RISING);
    block->setGrPrmValue(IS_VANTRIC_FUNCTION, "off");
    block->setGrPrmValue(FUNCTION_NAME, "");
    block->setGrPrmValue(VARIANT, "off");
    block->setGrPrmValue(VARIANT_CONTROL, "Variant");
    block->setGrPrmValue(GENERATE_PREPROCESSOR_CONDITIONALS, "off");
    block->setGrPrmValue(NUM_CALLERS_ALLOWED, "");
    block->setGrEnumParamValue(STATES_WHEN_ENABLING, 2);
    block->setGrEnumParamValue(PROPAGATE_VAR_SIZE, 3);
    block->setGrPrmValue(SHOW_OUTPUT_PORT, "off");
    block->setGrEnumParamValue(OUTPUT_DATA_TYPE, OUTPUT_DATA_TYPE_AUTO);
    // 0 is triggered, so the SampleTime of 1 written next has no effect on the rate until the type
    // is switched to periodic.
    block->setGrEnumParamValue(SAMPLE_TIME_TYPE, 0);
    block->setGrPrmValue(SAMPLE_TIME, "1");
    block->setGrPrmValue(ZERO_CROSS, "on");
    block->setGrPrmValue(DISALLOW_CONST_TS_AND_PRM_TS, "off");
    block->setGrPrmValue(ZERO_CROSS_TOLERANCE, "auto");
    block->setGrEnumParamValue(INITIAL_TRIGGER_SIGNAL_STATE, INIT_TRIG_STATE_COMPATIBILITY);
    block->setGrPrmValue(PORT_DIMENSIONS, "-1");
    block->setGrPrmValue(TRIGGER_SIGNAL_SAMPLE_TIME, "-1");
    block->setGrPrmValue(OUT_MIN, "[]");
    block->setGrPrmValue(OUT_MAX, "[]");
    block->setGrPrmValue(OUT_DATA_TYPE_STR, "Inherit: auto");
    block->setGrPrmValue(INTERPOLATE, "on");
    block->setGrPrmValue(FUNCTION_PROTOTYPE, "y = f(u)");
    // The prototype has a default text but is kept out of view in the dialog.
    block->setGrPrmVisible(FUNCTION_PROTOTYPE, false);
    const int output[] = {OUT_MIN, OUT_MAX, OUT_DATA_TYPE_STR};
    // Associates the minimum, maximum and type of the output under the name Output. The 3 is the
    // length of the array above and must follow it.
    block->RegPrmAssoc(output, 3, 0, 0, "Output");
}

vnsvStringOrID TriggerPortBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_TRIGPORT>();
}

const char* TriggerPortBlockPrmDescs::getHelpKey() const
{
    return "";
}

// Reacts to an edit of the parameter changedIndex. Step 1 runs at each call; steps 2 to 7 each
// wait for a different index, so at most one of them runs. They read the values from the open
// dialog, which may not be applied to the block yet. Visibility is refreshed inside the steps that
// change it, the enabled states once at the end.
void TriggerPortBlockPrmDescs::DialogCallback(TriggerPortBlock* block, int changedIndex)
{
    if (block == nullptr) {
        return;
    }
    bool changed = false;
    // Writes only when the state differs, so that an edit without consequences does not cause a
    // refresh at the end.
    const auto setEnabled = [&](int index, bool enabled) {
        if (block->getGrParamEnabled(index) != enabled) {
            block->setGrParamEnabled(index, enabled);
            changed = true;
        }
    };
    // Writes and marks a change without comparing, so callers check first whether the target state
    // is already reached.
    const auto setEnabledAndVisible = [&](int index, bool on) {
        block->setGrParamEnabled(index, on);
        block->setGrParamVisible(index, on);
        changed = true;
    };
    const vnGraph* graph = block->getGraph();
    const VNBlock* owner = owningBlock(graph);
    const bool owned = owner != nullptr;
    const bool grandChildOfChart = BlockIsGrandChildOfQuillanChart(block);
    const bool zcDisabled = block->getPreCompZCFindingDisabled();

    // 1. Below a state chart the chart decides the trigger type.
    if (block->getGrParamEnabled(TRIGGER_TYPE) && grandChildOfChart) {
        setEnabled(TRIGGER_TYPE, false);
    }
    // 2.
    if (changedIndex == ZERO_CROSS) {
        // Zero crossings apply to edge triggers only, and the field also stays off when
        // zero-crossing detection is disabled for the block.
        setEnabled(ZERO_CROSS,
                   block->getGrEnumPrmValFromOpenDialog(TRIGGER_TYPE) != TRIGGER_FUNCTION_CALL && !zcDisabled);
    }
    // 3.
    if (changedIndex == SHOW_OUTPUT_PORT) {
        setEnabled(OUTPUT_DATA_TYPE, block->getGrBoolPrmValFromOpenDialog(SHOW_OUTPUT_PORT));
    }
    // 4. Callable function on or off.
    if (changedIndex == IS_VANTRIC_FUNCTION) {
        const int t = block->getGrEnumPrmValFromOpenDialog(TRIGGER_TYPE);
        bool u = false;
        bool v = true;
        // u means the port acts as a callable function, v that the ordinary trigger fields apply.
        // With function-call chosen and IsVantricFunction ticked inside a subsystem that is not
        // below a chart, u is true and v false: the trigger type is locked, output, states and
        // sample-time fields vanish, and name and variant fields appear. At the root, below a
        // chart or with an edge trigger, the tick is ignored and u stays false.
        if (owned && t == TRIGGER_FUNCTION_CALL && !grandChildOfChart) {
            u = block->getGrBoolPrmValFromOpenDialog(IS_VANTRIC_FUNCTION);
            v = !u;
        }
        setEnabled(TRIGGER_TYPE, v);
        setEnabled(PROPAGATE_VAR_SIZE, t == TRIGGER_FUNCTION_CALL && !u);
        setEnabled(VARIANT, u);
        // The enabled flag of VariantControl serves as memory of the Variant choice: this step
        // hides the two variant fields but leaves their enabled flags alone, so they reappear when
        // the callable function is switched on again.
        const bool b = u && block->getGrParamEnabled(VARIANT_CONTROL);
        for (int index : {SHOW_OUTPUT_PORT, STATES_WHEN_ENABLING, SAMPLE_TIME_TYPE, SAMPLE_TIME, ZERO_CROSS,
                          OUTPUT_DATA_TYPE}) {
            block->setGrParamVisible(index, v);
        }
        // Depends on the trigger type and not on v: the initial state has a meaning only for an
        // edge trigger, and it is not offered beside an enable port.
        block->setGrParamVisible(INITIAL_TRIGGER_SIGNAL_STATE, t != TRIGGER_FUNCTION_CALL && !hasEnablePort(graph));
        block->setGrParamVisible(PROPAGATE_VAR_SIZE, t == TRIGGER_FUNCTION_CALL && !u);
        block->setGrParamVisible(FUNCTION_NAME, u);
        block->setGrParamVisible(VARIANT, u);
        block->setGrParamVisible(VARIANT_CONTROL, b);
        block->setGrParamVisible(GENERATE_PREPROCESSOR_CONDITIONALS, b);
        blk_UpdateIntrinsicDialogVisibles(block);
        changed = true;
    }
    // 5. Variant on or off.
    if (changedIndex == VARIANT) {
        const bool o = block->getGrBoolPrmValFromOpenDialog(VARIANT);
        for (int index : {VARIANT_CONTROL, GENERATE_PREPROCESSOR_CONDITIONALS}) {
            // Visibility follows only when the enabled flag really changes; a field that already
            // has the wanted flag keeps its visibility.
            if (block->getGrParamEnabled(index) != o) {
                block->setGrParamEnabled(index, o);
                block->setGrParamVisible(index, o);
            }
        }
        blk_UpdateIntrinsicDialogVisibles(block);
        changed = true;
    }
    // 6. A new trigger type.
    if (changedIndex == TRIGGER_TYPE) {
        const int t = block->getGrEnumPrmValFromOpenDialog(TRIGGER_TYPE);
        const int s = block->getGrEnumPrmValFromOpenDialog(SAMPLE_TIME_TYPE);
        const bool fcnCall = t == TRIGGER_FUNCTION_CALL;
        // IsVantricFunction is offered only to a function-call port inside a subsystem and not
        // below a chart. In the other cases it is switched off and hidden, which the else branch
        // does for edge triggers and for ports at the root.
        if (owner != nullptr && fcnCall) {
            const bool target = !grandChildOfChart;
            if (block->getGrParamEnabled(IS_VANTRIC_FUNCTION) != target) {
                setEnabledAndVisible(IS_VANTRIC_FUNCTION, target);
                blk_UpdateIntrinsicDialogVisibles(block);
            }
        } else if (block->getGrParamEnabled(IS_VANTRIC_FUNCTION)) {
            setEnabledAndVisible(IS_VANTRIC_FUNCTION, false);
            blk_UpdateIntrinsicDialogVisibles(block);
        }
        // Off in one case only: a function-call port without an owning subsystem.
        setEnabled(SHOW_OUTPUT_PORT, owner != nullptr || !fcnCall);
        setEnabled(STATES_WHEN_ENABLING, fcnCall);
        if (block->getGrParamEnabled(PROPAGATE_VAR_SIZE) != fcnCall) {
            setEnabledAndVisible(PROPAGATE_VAR_SIZE, fcnCall);
            blk_UpdateIntrinsicDialogVisibles(block);
        }
        setEnabled(SAMPLE_TIME_TYPE, fcnCall);
        // SampleTime needs both conditions. Going from rising to function-call with SampleTimeType
        // at periodic (1) enables it at once; with triggered (0) it waits for step 7.
        setEnabled(SAMPLE_TIME, s == 1 && fcnCall);
        setEnabled(ZERO_CROSS, !(zcDisabled || fcnCall));
        if (fcnCall) {
            // Either flag alone is reason enough to switch the field off, since the enabled and
            // visible states can differ after step 4, which changes only the visibility.
            if (block->getGrParamVisible(INITIAL_TRIGGER_SIGNAL_STATE) ||
                block->getGrParamEnabled(INITIAL_TRIGGER_SIGNAL_STATE)) {
                setEnabledAndVisible(INITIAL_TRIGGER_SIGNAL_STATE, false);
                blk_UpdateIntrinsicDialogVisibles(block);
            }
        } else {
            const bool target = !hasEnablePort(graph);
            if (block->getGrParamVisible(INITIAL_TRIGGER_SIGNAL_STATE) != target ||
                block->getGrParamEnabled(INITIAL_TRIGGER_SIGNAL_STATE) != target) {
                setEnabledAndVisible(INITIAL_TRIGGER_SIGNAL_STATE, target);
                blk_UpdateIntrinsicDialogVisibles(block);
            }
        }
        // True for an edge-triggered port that no subsystem owns. Such a port takes its signal
        // from outside the model, so the dimension, range, type, interpolation and signal
        // sample-time fields are updated for that role.
        const bool rootLevel = !fcnCall && !owned;
        for (VNPrmDesc* desc : {mPortDimensions.get(), mOutMin.get(), mOutMax.get(), mOutDataTypeStr.get(),
                                mInterpolate.get(), mTriggerSignalSampleTime.get()}) {
            updateDialogForRootLevelPort(block, rootLevel, desc, changed);
        }
    }
    // 7.
    if (changedIndex == SAMPLE_TIME_TYPE) {
        setEnabled(SAMPLE_TIME, block->getGrEnumPrmValFromOpenDialog(TRIGGER_TYPE) == TRIGGER_FUNCTION_CALL &&
                                    block->getGrEnumPrmValFromOpenDialog(SAMPLE_TIME_TYPE) == 1);
    }
    // 8.
    if (changed) {
        // One refresh covers the enabled states written by whichever steps ran, and it is skipped
        // if nothing changed.
        blk_UpdateIntrinsicDialogEnables(block);
    }
}

// ---- values -------------------------------------------------------------------------------

int TriggerPortBlockPrmDescs::getTriggerType(const VNBlock* block) const
{
    // Reads the parameter, not the type cached at evaluation, so it can differ from
    // getStoredTriggerType. Null counts as rising, value 0.
    return block == nullptr ? TRIGGER_RISING : block->getGrParamIntValue(TRIGGER_TYPE);
}

bool TriggerPortBlockPrmDescs::getIsVantricFunction(const VNBlock* block) const
{
    // Looks at the on/off parameter alone. The method of the same name on TriggerPortBlock also
    // requires the function-call type, so the two differ for an edge-triggered port whose
    // parameter is on.
    return block != nullptr && block->getGrParamIntValue(IS_VANTRIC_FUNCTION) == 1;
}

int TriggerPortBlockPrmDescs::getSampleTimeType(const VNBlock* block) const
{
    return block == nullptr ? 0 : block->getGrParamIntValue(SAMPLE_TIME_TYPE);
}

int TriggerPortBlockPrmDescs::getStatesWhenEnabling(const VNBlock* block) const
{
    return block == nullptr ? 0 : block->getGrParamIntValue(STATES_WHEN_ENABLING);
}

int TriggerPortBlockPrmDescs::getOutputDataType(const VNBlock* block) const
{
    // Null answers the auto choice, since 0 would already mean double.
    return block == nullptr ? OUTPUT_DATA_TYPE_AUTO : block->getGrParamIntValue(OUTPUT_DATA_TYPE);
}

int TriggerPortBlockPrmDescs::getPropagateVarSize(const VNBlock* block) const
{
    // Reading through the descriptor changes nothing on the block.
    return block == nullptr ? 0 : mPropagateVarSize->getBlockEnumValue(const_cast<VNBlock*>(block), 1);
}

int TriggerPortBlockPrmDescs::getInitialTriggerSignalState(const VNBlock* block) const
{
    // Null answers the compatibility choice, because 0 is a real state here.
    return block == nullptr ? INIT_TRIG_STATE_COMPATIBILITY : block->getGrParamIntValue(INITIAL_TRIGGER_SIGNAL_STATE);
}

// ---- accessors of the string parameters ---------------------------------------------------

vnsvDiagnosticImpl* setFunctionName(VNBlock* block, const std::u16string& name, int index)
{
    if (block == nullptr) {
        return nullptr;
    }
    // Stored before the checks below, so the name is kept even when nobody is told, and the
    // graphical classes find the new name when they are notified.
    block->setGrParamValue(index, name);
    vnGraph* graph = block->getGraph();
    if (graph == nullptr || graph->getBlockDiagram() == nullptr) {
        return nullptr;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(graph->getBlockDiagram());
    // While the diagram is loading, names are only stored and no change is announced.
    if (loadSave != nullptr && (loadSave->flags & vnBlockDiagramLoadSave::FLAG_LOADING) != 0) {
        return nullptr;
    }
    const auto* owner = dynamic_cast<const SubsystemBlock*>(owningBlock(graph));
    // A cast of null yields null, so a port at the root and one owned by another kind of block
    // both end here without a notification.
    if (owner != nullptr && owner->GetIsVantricFunctionBlock()) {
        VNGraphicalClasses::getGraphicalClassesContext().callableFunctionNameChanged(block, graph);
    }
    return nullptr;
}

std::u16string getFunctionName(const VNBlock* block, int index)
{
    if (block == nullptr) {
        return {};
    }
    const char* stored = block->getGrParamStoredText(index);
    // A parameter without stored text reads as an empty name, which keeps a null pointer out of
    // the conversion.
    return stored == nullptr ? std::u16string() : ConvertStdStringToUString(stored, false);
}

vnsvDiagnosticImpl* setSSFunctionPrototypeString(VNBlock* block, const std::u16string& text, int)
{
    auto* port = dynamic_cast<TriggerPortBlock*>(block);
    // The cast covers a null block as well as a block of another class; the text is then dropped
    // and null returned, the same answer as for a write without a diagnostic.
    return port == nullptr ? nullptr : port->setFunctionPrototypeString(text);
}

std::u16string getSSFunctionPrototypeString(const VNBlock* block, int)
{
    const auto* port = dynamic_cast<const TriggerPortBlock*>(block);
    return port == nullptr ? std::u16string() : port->getFunctionPrototypeString();
}

// Ignores its arguments and reports no diagnostic. Together with the getter below, which answers
// an empty text, this means a value written through the descriptor's accessors does not read back.
vnsvDiagnosticImpl* setTrigPortNumCallersAllowed(VNBlock*, const std::u16string&, int)
{
    return nullptr;
}

std::u16string getTrigPortNumCallersAllowed(const VNBlock*, int)
{
    return {};
}

VN_FILE_STATICS();
