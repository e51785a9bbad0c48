/*
 * Defines the reset port's three dialog parameters (trigger type, variable-size propagation and
 * zero crossing), their defaults and how the dialog enables them. One shared descriptor set is
 * built on first use and serves all reset ports. The feature callback at the end ties availability
 * to the ResettableSubsystem switch: it updates the default block's flag, rebuilds the
 * control-port registry and changes how many trigger types the choice table offers. That table is
 * static state shared with the trigger-type descriptor, so a changed offer applies to every reset
 * port.
 */
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/ResetPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

#include <cstdint>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// Evaluated, tunable, shown, no-undo-group (bit 26), saved and compared.
constexpr std::uint64_t kAttribs = 0x1 | 0x4 | 0x10 | 0x4000000 | 0x100000000 | 0x200000000;
// The block-type flag that makes the reset port available.
constexpr std::uint32_t kAvailableFlag = 0x100;

template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// Counts entries from the front of the choice table: 1 offers rising, falling and either, and 2
// adds level and level hold. Reordering the table would therefore change what the lower values
// offer.
int offeredTriggerTypes(int featureValue)
{
    return featureValue < 2 ? 3 : 5;
}

} // namespace

// The choice table is built at load, pairs first; it starts with the offer of the default value.
EnumMsgIdPairs ResetPortBlockPrmDescs::ResetTriggerType_values[5] = {
    {msg<Vantric::dialog::rising_CB>(), RESET_RISING, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::falling_CB>(), RESET_FALLING, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::either_CB>(), RESET_EITHER, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::level_CB>(), RESET_LEVEL, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::level_hold_CB>(), RESET_LEVEL_HOLD, ENUM_STR_VISIBLE},
};
EnumMsgIds ResetPortBlockPrmDescs::ResetTriggerType_EnumStr(5, ResetPortBlockPrmDescs::ResetTriggerType_values, false);

// Null before any dynamic initialiser runs, so getInstance also works while the program is still
// loading.
ResetPortBlockPrmDescs* ResetPortBlockPrmDescs::mpResetPortBlockPrmDescs = nullptr;

ResetPortBlockPrmDescs* ResetPortBlockPrmDescs::getInstance()
{
    if (mpResetPortBlockPrmDescs == nullptr) {
        mpResetPortBlockPrmDescs = new ResetPortBlockPrmDescs(); // kept for the process
    }
    return mpResetPortBlockPrmDescs;
}

ResetPortBlockPrmDescs::ResetPortBlockPrmDescs()
{
    mResetTriggerType = std::make_shared<EnumDesc>(
        "ResetTriggerType", nullptr, 0, nullptr, msg<Vantric::blkprm_prompts::ResetPortTriggerType>(),
        VNPrmAttribs(kAttribs), &ResetTriggerType_EnumStr, nullptr, nullptr, kCategory, getBlockPrmDescBridge());
    mPropagateVarSize.reset(CreateVarSizeTypePrmDesc(CONTROLPORT_RESET));
    auto zeroCross = std::make_shared<OnOffDesc>("ZeroCross", nullptr, 0, nullptr,
                                                 msg<Vantric::blkprm_prompts::AllBlksEnableZC>(),
                                                 VNPrmAttribs(kAttribs), nullptr, nullptr, kCategory);
    // The bridge is attached in separate calls here because this descriptor's constructor is not
    // given one, unlike that of the trigger type.
    zeroCross->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(zeroCross.get());
    mZeroCross = zeroCross;
    // The list receives plain pointers; the shared pointers in the members keep the descriptors
    // alive.
    addPrmDesc(mResetTriggerType.get());
    addPrmDesc(mPropagateVarSize.get());
    addPrmDesc(mZeroCross.get());
}

ResetPortBlockPrmDescs::~ResetPortBlockPrmDescs()
{
    mZeroCross.reset();
    mPropagateVarSize.reset();
    mResetTriggerType.reset();
}

// Rising is among the first three choices, so the default is offered at every feature value.
// ZeroCross is written as the text "on", the form that the block's zero-crossing check compares.
void ResetPortBlockPrmDescs::setDefaultGrPrmValues(ControlPortBlock* block)
{
    block->setGrEnumParamValue(RESET_TRIGGER_TYPE, RESET_RISING);
    block->setGrEnumParamValue(PROPAGATE_VAR_SIZE, 2);
    block->setGrPrmValue(ZERO_CROSS, "on");
}

vnsvStringOrID ResetPortBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_RESETPORT>();
}

const char* ResetPortBlockPrmDescs::getHelpKey() const
{
    return "";
}

void ResetPortBlockPrmDescs::DialogCallback(ResetPortBlock* block, int)
{
    VNBlock* b = block;
    if (b == nullptr) {
        return;
    }
    const bool zcOn = !b->getPreCompZCFindingDisabled();
    // The dialog is refreshed only when the enabled state really changes, so repeated callbacks
    // cause no needless updates.
    if (b->getGrParamEnabled(ZERO_CROSS) != zcOn) {
        b->setGrParamEnabled(ZERO_CROSS, zcOn);
        blk_UpdateIntrinsicDialogEnables(b);
    }
    // In a hardware environment the variable-size choice is both disabled and hidden; elsewhere it
    // is restored.
    const bool classic = !b->getIsInHardwareEnvironment();
    b->setGrParamEnabled(PROPAGATE_VAR_SIZE, classic);
    b->setGrParamVisible(PROPAGATE_VAR_SIZE, classic);
}

int ResetPortBlockPrmDescs::getPropagateVarSize(const VNBlock* resetPort) const
{
    // Reading through the descriptor changes nothing on the block.
    return resetPort == nullptr ? 0 : mPropagateVarSize->getBlockEnumValue(const_cast<VNBlock*>(resetPort), 1);
}

int ResettableSubsystemFeatureCallback(int value)
{
    // There may be no default block registered yet; then only the registry and the choices are
    // updated.
    if (VNBlock* block = vnBlockRegistry::getDefaultBlock(RESETPORT_BLOCK)) {
        block->setBlockTypeFlag(kAvailableFlag, value > 0);
    }
    ControlPortMgr::InitializeRegistry();
    const int offered = offeredTriggerTypes(value);
    ResetPortBlockPrmDescs::ResetTriggerType_EnumStr.setEntries(ResetPortBlockPrmDescs::ResetTriggerType_values,
                                                                offered);
    // The result is the number of choices offered, not the value passed in: 2 gives 5, while 0 and
    // 1 give 3.
    return offered;
}

VN_FILE_STATICS();

VN_DEFINE_FEATURE(ResettableSubsystem, "Resettable Subsystem", "ctrlport/ResetPortBlockPrmDescs",
                  "Vantric Engine [Subsystem - Nonvirtual]", 982239, 2, ResettableSubsystemFeatureCallback);

namespace {

// The registry depends on the switch above, so it is built once the switch exists.
[[maybe_unused]] const bool vn_registry_built = (ControlPortMgr::InitializeRegistry(), true);

} // namespace
