/*
 * Builds the enable port's thirteen parameter descriptors, gives a new block its default values
 * and applies the dialog rules. The constructor creates the descriptors and then registers them
 * one by one. The registration order has to match the Index enum, because the defaults and the
 * dialog rules address parameters by that index alone. getInstance creates the single shared list,
 * so the descriptors hold no data of a particular block; each operation gets its block as an
 * argument. The output-signal factories at the end also serve the constructor, which takes
 * ownership of what they return.
 */
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"

#include <cstdint>
#include <initializer_list>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

// B: evaluated, tunable, shown, saved and compared (bits 0, 2, 4, 32, 33).
constexpr std::uint64_t kB = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;

// Returns the common set kB plus the listed bit positions. Bits can only be added here, so a
// parameter that must lack one of the kB bits cannot use this helper. For example, attribs({}) is
// 0x300000015 and attribs({12, 26}) adds 0x1000 and 0x4000000, giving 0x304001015.
constexpr VNPrmAttribs attribs(std::initializer_list<int> bits)
{
    std::uint64_t word = kB;
    for (int bit : bits) {
        // The one is widened to 64 bits before the shift, so position 31 and higher work; a plain
        // int would overflow there. Positions must stay within 0 to 63.
        word |= std::uint64_t{1} << bit;
    }
    return VNPrmAttribs(word);
}

constexpr const char* kSignalAttributes = "Vantric:dialog:SignalAttributes";
// Passed together with the name above. Parameters outside this group use 0 and a null name
// instead.
constexpr int kSignalAttributesGroup = 1;
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// The option word of the sample-time descriptor.
constexpr std::uint32_t kSampleTimeOptions = 60;

// Wraps a new message object of the given type, so a prompt is chosen at compile time by its
// message class and each call yields its own object.
template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// Makes an on/off parameter. Unlike the enum descriptor, which takes the bridge in its
// constructor, this one is tied to the block bridge in two further steps. The bridge is handed a
// raw pointer; ownership stays with the returned shared pointer, which the caller must keep.
std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, int group, const char* groupName,
                                 VNPrmAttribs set)
{
    auto desc = std::make_shared<OnOffDesc>(name, nullptr, group, groupName, prompt, set, nullptr, nullptr, kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

// The seven signal attributes of a root-level enable input, in the order the dialog rules apply.
constexpr int kRootOnly[] = {EnablePortBlockPrmDescs::PORT_DIMENSIONS, EnablePortBlockPrmDescs::OUT_MIN,
                             EnablePortBlockPrmDescs::OUT_MAX,         EnablePortBlockPrmDescs::OUT_DATA_TYPE_STR,
                             EnablePortBlockPrmDescs::INTERPOLATE,     EnablePortBlockPrmDescs::SAMPLE_TIME,
                             EnablePortBlockPrmDescs::SAMPLE_TIME_TYPE};

// A graph counts as root when its owner kind says so or when it has no owner at all. A block that
// is not in a graph yet gives false, so its root-only attributes end up disabled.
bool isInRootGraph(const VNBlock& block)
{
    const vnGraph* graph = block.getGraph();
    return graph != nullptr && (graph->getOwnerKind() == vnGraph::OWNER_ROOT || graph->GraphGetOwner() == nullptr);
}

// Sets a parameter's enabled state only when it differs.
void setEnabled(VNBlock& block, int index, bool enabled)
{
    if (block.getGrParamEnabled(index) != enabled) {
        block.setGrParamEnabled(index, enabled);
    }
}

} // namespace

// The choice table is built at load, pairs first.
EnumMsgIdPairs EnablePortBlockPrmDescs::EnableStates_values[2] = {
    {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
};
// Must stay below the pairs: objects in one source file are initialized in the order of their
// definitions, and this one reads the two pairs while it is constructed.
EnumMsgIds EnablePortBlockPrmDescs::EnableStates_EnumStr(2, EnablePortBlockPrmDescs::EnableStates_values, false);

EnablePortBlockPrmDescs* EnablePortBlockPrmDescs::mpEnablePortBlockPrmDescs = nullptr;

EnablePortBlockPrmDescs* EnablePortBlockPrmDescs::getInstance()
{
    if (mpEnablePortBlockPrmDescs == nullptr) {
        mpEnablePortBlockPrmDescs = new EnablePortBlockPrmDescs(); // kept for the process
    }
    return mpEnablePortBlockPrmDescs;
}

// Works in two phases: create every descriptor, then register them. A new parameter needs a
// member, a creation step, a registration at the matching place and an Index entry, as well as a
// default and a release in the destructor.
EnablePortBlockPrmDescs::EnablePortBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    mStatesWhenEnabling = std::make_shared<EnumDesc>("StatesWhenEnabling", nullptr, 0, nullptr, msg<EnabPortStates>(),
                                                     attribs({31}), &EnableStates_EnumStr, nullptr, nullptr,
                                                     kCategory, getBlockPrmDescBridge());
    // The factory returns a plain pointer, and reset makes the member its owner. The same holds
    // for the other reset calls below.
    mPropagateVarSize.reset(CreateVarSizeTypePrmDesc(CONTROLPORT_ENABLE));
    mShowOutputPort = onOff("ShowOutputPort", msg<TrigEnabShowOutPort>(), 0, nullptr, attribs({26}));
    mZeroCross = onOff("ZeroCross", msg<AllBlksEnableZC>(), 0, nullptr, attribs({26}));
    mDisallowConstTsAndPrmTs = onOff("DisallowConstTsAndPrmTs", vnsvStringOrID(), 0, nullptr, attribs({12, 26}));
    mZeroCrossTolerance = std::make_shared<VNStringPrmDesc>("ZeroCrossTolerance", nullptr, 0, nullptr,
                                                            msg<AllBlksZcTolerance>(), attribs({6, 12}), nullptr,
                                                            nullptr, kCategory);
    mPortDimensions = std::make_shared<VNNumericExprPrmDesc>(
        "PortDimensions", nullptr, kSignalAttributesGroup, kSignalAttributes, msg<EnabTrigPortDims>(), attribs({}),
        nullptr, nullptr, kCategory, nullptr, VNValidityAttribs());
    // Kept in a local of the concrete type because the member only knows the base class, while the
    // sample-time type factory and the registration below are given the concrete pointer.
    auto sampleTime = std::make_shared<VNSampleTimePrmDesc>("SampleTime", nullptr, kSignalAttributesGroup,
                                                            kSignalAttributes, msg<AllSrcBlksSampleTime>(),
                                                            attribs({}), nullptr, nullptr, kCategory, true,
                                                            kSampleTimeOptions);
    mSampleTime = sampleTime;
    // Built from the sample-time descriptor, so that one has to exist first.
    mSampleTimeType.reset(VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(sampleTime.get()));
    mOutMin.reset(vnpdOutputDesignMin(msg<DesignMin>(), "OutMin", kSignalAttributesGroup, kSignalAttributes, nullptr));
    mOutMax.reset(vnpdOutputDesignMax(msg<DesignMax>(), "OutMax", kSignalAttributesGroup, kSignalAttributes, nullptr));
    // No inherit rule: the enable input's type is given, never inherited.
    const VNDataTypePrmCapabilities capabilities(nullptr, &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs,
                                                 &VNDataTypePrmCapabilities::mScaling_BPt_SB_Best_EnumStrs,
                                                 &VNDataTypePrmCapabilities::mSign_SU_EnumStrs, false, false);
    mOutDataTypeStr.reset(vnpdOutputUnifiedDataType(nullptr, capabilities, msg<UNIFIEDDATATYPE>(), "OutDataTypeStr",
                                                    nullptr, kSignalAttributesGroup, kSignalAttributes, nullptr));
    mInterpolate = onOff("Interpolate", msg<InpFrmWksInterpolate>(), kSignalAttributesGroup, kSignalAttributes,
                         attribs({26}));

    // The position of each call becomes the parameter's index, starting at 0: the seventh call
    // registers PortDimensions, which is PORT_DIMENSIONS = 6. Swapping two calls without changing
    // the enum would make defaults and dialog rules act on the wrong parameter.
    addPrmDesc(mStatesWhenEnabling.get());
    addPrmDesc(mPropagateVarSize.get());
    addPrmDesc(mShowOutputPort.get());
    addPrmDesc(mZeroCross.get());
    addPrmDesc(mDisallowConstTsAndPrmTs.get());
    addPrmDesc(mZeroCrossTolerance.get());
    addPrmDesc(mPortDimensions.get());
    addPrmDesc(sampleTime.get(), true);
    addPrmDesc(mSampleTimeType.get());
    addPrmDesc(mOutMin.get());
    addPrmDesc(mOutMax.get());
    addPrmDesc(mOutDataTypeStr.get());
    addPrmDesc(mInterpolate.get());
}

EnablePortBlockPrmDescs::~EnablePortBlockPrmDescs()
{
    // Runs against the registration order, so the sample-time type goes before the sample time it
    // was built from.
    for (std::shared_ptr<VNPrmDesc>* desc :
         {&mInterpolate, &mOutDataTypeStr, &mOutMax, &mOutMin, &mSampleTimeType, &mSampleTime, &mPortDimensions,
          &mZeroCrossTolerance, &mDisallowConstTsAndPrmTs, &mZeroCross, &mShowOutputPort}) {
        desc->reset();
    }
    // Released apart from the loop because its pointer has a different element type. The states
    // descriptor has the loop's type but follows here to keep the order.
    mPropagateVarSize.reset();
    mStatesWhenEnabling.reset();
}

// Enum parameters are set by their numeric value, the others by the text a user would type in the
// dialog.
void EnablePortBlockPrmDescs::setDefaultGrPrmValues(ControlPortBlock* block)
{
    block->setGrEnumParamValue(STATES_WHEN_ENABLING, 0);
    block->setGrEnumParamValue(PROPAGATE_VAR_SIZE, 2);
    block->setGrPrmValue(SHOW_OUTPUT_PORT, "off");
    block->setGrPrmValue(ZERO_CROSS, "on");
    block->setGrPrmValue(DISALLOW_CONST_TS_AND_PRM_TS, "off");
    block->setGrPrmValue(ZERO_CROSS_TOLERANCE, "auto");
    block->setGrPrmValue(PORT_DIMENSIONS, "1");
    block->setGrPrmValue(SAMPLE_TIME, "-1");
    // Belongs with the "-1" sample time set just before; change the two defaults together.
    block->setGrEnumParamValue(SAMPLE_TIME_TYPE, VNSampleTimeTypePrmDesc::INHERITED);
    block->setGrPrmValue(OUT_MIN, "[]");
    block->setGrPrmValue(OUT_MAX, "[]");
    block->setGrPrmValue(OUT_DATA_TYPE_STR, "double");
    block->setGrPrmValue(INTERPOLATE, "on");
    const int output[] = {OUT_MIN, OUT_MAX, OUT_DATA_TYPE_STR};
    // The 3 is the length of the array above and must grow with it.
    block->RegPrmAssoc(output, 3, 0, 0, "Output");
}

vnsvStringOrID EnablePortBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_ENABPORT>();
}

const char* EnablePortBlockPrmDescs::getHelpKey() const
{
    return "";
}

// The index of the changed parameter is ignored, so every rule is applied on each call and the
// result depends only on the block's present state. A null block is left alone.
void EnablePortBlockPrmDescs::DialogCallback(ControlPortBlock* block, int)
{
    if (block == nullptr) {
        return;
    }
    setEnabled(*block, ZERO_CROSS, !block->getPreCompZCFindingDisabled());
    const bool classic = !block->getIsInHardwareEnvironment();
    for (int index : {STATES_WHEN_ENABLING, PROPAGATE_VAR_SIZE}) {
        // In a hardware environment both parameters are disabled and hidden, but their stored
        // values are not touched, so they are back unchanged when the block leaves it.
        block->setGrParamEnabled(index, classic);
        block->setGrParamVisible(index, classic);
    }
    const bool root = isInRootGraph(*block);
    for (int index : kRootOnly) {
        // Only the enabled state changes here, not the visibility, unlike the two parameters
        // above.
        block->setGrParamEnabled(index, root);
    }
    // Refreshed last, after all the rules have set their states.
    blk_UpdateIntrinsicDialogEnables(block);
    blk_UpdateIntrinsicDialogVisibles(block);
}

// Without a block the result is 0, which is neither of the two variation values 2 and 3, so a
// caller can tell the cases apart.
int EnablePortBlockPrmDescs::getPropagateVarSize(const VNBlock* enablePort) const
{
    // Reading through the descriptor changes nothing on the block.
    return enablePort == nullptr ? 0 : mPropagateVarSize->getBlockEnumValue(const_cast<VNBlock*>(enablePort), 1);
}

VNDesignMinPrmDesc* vnpdOutputDesignMin(const vnsvStringOrID& prompt, const char* name, int groupId,
                                        const char* groupName, VnFeature* feature)
{
    const vnsvStringOrID copy(prompt);
    return VNDesignMinPrmDesc::CreateOutputDesignMin(copy, name, groupId, groupName, feature);
}

// The library function takes the feature before the group, whereas the minimum's takes it last;
// keep the two argument orders apart when editing.
VNDesignMaxPrmDesc* vnpdOutputDesignMax(const vnsvStringOrID& prompt, const char* name, int groupId,
                                        const char* groupName, VnFeature* feature)
{
    const vnsvStringOrID copy(prompt);
    return VNDesignMaxPrmDesc::CreatOutputDesignMax(copy, name, feature, groupId, groupName);
}

// As with the maximum, the feature moves ahead of the group in the forwarded call. The enable port
// passes null for mapper, alias and feature, and group 1.
VNUnifiedDataTypePrmDesc* vnpdOutputUnifiedDataType(const DataTypeCompatMapper* mapper,
                                                    const VNDataTypePrmCapabilities& capabilities,
                                                    const vnsvStringOrID& prompt, const char* name, const char* alias,
                                                    int groupId, const char* groupName, VnFeature* feature)
{
    const vnsvStringOrID copy(prompt);
    return VNUnifiedDataTypePrmDesc::CreateOutputUnifiedDataType(mapper, capabilities, copy, name, alias, feature,
                                                                 groupId, groupName);
}

VN_FILE_STATICS();
