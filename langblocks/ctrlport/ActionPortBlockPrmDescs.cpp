/*
 * Builds the four parameter descriptors of the action port, gives a new block its starting values
 * and supplies the branch labels. The choice tables are set up at load, and getInstance makes the
 * shared list that points to them on its first call. The Index positions tie the parts together:
 * the order in which the constructor adds the descriptors, the defaults set here and the reads in
 * ActionPortBlock all rely on them.
 */
#include "langblocks/ctrlport/ActionPortBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

#include <cstdint>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// Evaluated, tunable, shown, saved and compared.
constexpr std::uint64_t kBase = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
constexpr std::uint64_t kDisallowAttribs = kBase | 0x1000 | 0x4000000;
constexpr std::uint64_t kActionTypeAttribs = kBase | 0x80 | 0x1000 | 0x80000000;

// Default-constructs the message, so it suits only messages that take no arguments.
template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

} // namespace

// The choice tables are built at load, pairs first.
EnumMsgIdPairs ActionPortBlockPrmDescs::InitStates_values[2] = {
    {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
};
// Objects in one source file are initialised in the order they are defined, so this line has to
// stay below its pairs. The count 2 must match the array's size.
EnumMsgIds ActionPortBlockPrmDescs::InitStates_EnumStr(2, ActionPortBlockPrmDescs::InitStates_values, false);
EnumMsgIdPairs ActionPortBlockPrmDescs::ActionType_values[6] = {
    {msg<Vantric::dialog::then_CB>(), ACTION_THEN, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::elseif_CB>(), ACTION_ELSEIF, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::else_CB>(), ACTION_ELSE, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::case_CB>(), ACTION_CASE, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::default_CB>(), ACTION_DEFAULT, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::unset_CB>(), ACTION_UNSET, ENUM_STR_VISIBLE},
};
EnumMsgIds ActionPortBlockPrmDescs::ActionType_EnumStr(6, ActionPortBlockPrmDescs::ActionType_values, false);

// A null constant is in place before any load-time constructor runs, so getInstance can rely on
// the test even then.
ActionPortBlockPrmDescs* ActionPortBlockPrmDescs::mpActionPortBlockPrmDescs = nullptr;

ActionPortBlockPrmDescs* ActionPortBlockPrmDescs::getInstance()
{
    if (mpActionPortBlockPrmDescs == nullptr) {
        mpActionPortBlockPrmDescs = new ActionPortBlockPrmDescs(); // kept for the process
    }
    return mpActionPortBlockPrmDescs;
}

ActionPortBlockPrmDescs::ActionPortBlockPrmDescs()
{
    mInitializeStates = std::make_shared<EnumDesc>(
        "InitializeStates", nullptr, 0, nullptr, msg<Vantric::blkprm_prompts::ActionInitStates>(), VNPrmAttribs(kBase),
        &InitStates_EnumStr, nullptr, nullptr, kCategory, getBlockPrmDescBridge());
    // The shared pointer takes over the descriptor that the factory returns.
    mPropagateVarSize.reset(CreateVarSizeTypePrmDesc(CONTROLPORT_ACTION));
    auto disallow = std::make_shared<OnOffDesc>("DisallowConstTsAndPrmTs", nullptr, 0, nullptr, vnsvStringOrID(),
                                                VNPrmAttribs(kDisallowAttribs), nullptr, nullptr, kCategory);
    // The enum descriptors receive the bridge through their constructor; this one is given it, and
    // attached to it, in separate steps. The local keeps the concrete type, as the member is a
    // plain VNPrmDesc pointer.
    disallow->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(disallow.get());
    mDisallowConstTsAndPrmTs = disallow;
    mActionType = std::make_shared<EnumDesc>("ActionType", nullptr, 0, nullptr, vnsvStringOrID(),
                                             VNPrmAttribs(kActionTypeAttribs), &ActionType_EnumStr, nullptr, nullptr,
                                             kCategory, getBlockPrmDescBridge());
    // The order of these calls must match Index, from INITIALIZE_STATES at 0 to ACTION_TYPE at 3.
    // The list is handed raw pointers; the members keep the ownership.
    addPrmDesc(mInitializeStates.get());
    addPrmDesc(mPropagateVarSize.get());
    addPrmDesc(mDisallowConstTsAndPrmTs.get());
    addPrmDesc(mActionType.get());
}

ActionPortBlockPrmDescs::~ActionPortBlockPrmDescs()
{
    // Last made, first released, whatever order the members have in the header.
    mActionType.reset();
    mDisallowConstTsAndPrmTs.reset();
    mPropagateVarSize.reset();
    mInitializeStates.reset();
}

void ActionPortBlockPrmDescs::setDefaultGrPrmValues(ControlPortBlock* block)
{
    block->setGrEnumParamValue(INITIALIZE_STATES, 0);
    block->setGrEnumParamValue(PROPAGATE_VAR_SIZE, 2);
    block->setGrPrmValue(DISALLOW_CONST_TS_AND_PRM_TS, "off");
    block->setGrEnumParamValue(ACTION_TYPE, ACTION_UNSET);
}

vnsvStringOrID ActionPortBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_ACTION>();
}

const char* ActionPortBlockPrmDescs::getHelpKey() const
{
    return "";
}

void ActionPortBlockPrmDescs::DialogCallback(ActionPortBlock* block, int changedIndex)
{
    if (block != nullptr && changedIndex == PROPAGATE_VAR_SIZE) {
        block->setGrParamVisible(PROPAGATE_VAR_SIZE, true);
    }
}

const char16_t* ActionPortBlockPrmDescs::getActionTypeLabel(int actionType) noexcept
{
    // Indexed by ActionType, so the order must follow that enum: ACTION_CASE, 3, gives "case: {
    // }". The test below turns -1 or 6 into null before the array is read.
    static constexpr const char16_t* labels[] = {u"if { }",   u"elseif { }",   u"else { }",
                                                 u"case: { }", u"default: { }", u"Action"};
    return actionType < ACTION_THEN || actionType > ACTION_UNSET ? nullptr : labels[actionType];
}

VN_FILE_STATICS();
