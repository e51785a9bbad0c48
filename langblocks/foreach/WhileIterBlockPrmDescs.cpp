// The While Iterator block's parameter list and its choice tables.
#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

using Descs = WhileIterBlock::WhileIterBlockPrmDescs;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// The attribute words the list passes (their meaning is the parameter library's).
constexpr std::uint64_t kSetting = 0x1 | 0x4 | 0x10 | 0x4000000 | 0x100000000 | 0x200000000;
constexpr std::uint64_t kSettingWithCallback = kSetting | 0x1000000000;
constexpr std::uint64_t kExpression = 0x1 | 0x4 | 0x100000000 | 0x200000000;

template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

std::shared_ptr<VNPrmDesc> enumeration(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                       std::uint64_t attribs, const EnumMsgIds* table)
{
    return std::make_shared<EnumDesc>(name, alias, 0, nullptr, prompt, VNPrmAttribs(attribs), table, nullptr, nullptr,
                                      kCategory);
}

std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, std::uint64_t attribs)
{
    auto desc = std::make_shared<OnOffDesc>(name, nullptr, 0, nullptr, prompt, VNPrmAttribs(attribs), nullptr, nullptr,
                                            kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

// Writes an enumeration's default as the text its choice table stores for the value.
void writeChoice(VNBlock* block, int index, const EnumMsgIds& table, int value)
{
    const char* text = EnumMsgIds_EnumValue_to_string(&table, value, false);
    if (text != nullptr) {
        block->setGrPrmValue(index, text);
    } else {
        block->setGrEnumParamValue(index, value);
    }
}

} // namespace

EnumMsgIdPairs Descs::WhileType_values[2] = {
    {msg<Vantric::dialog::while_CB>(), WhileIterBlock::WHILE_LOOP, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::do_while_CB>(), WhileIterBlock::DO_WHILE_LOOP, ENUM_STR_VISIBLE},
};
EnumMsgIds Descs::WhileType_EnumStr(2, Descs::WhileType_values, false);

EnumMsgIdPairs Descs::InitStates_values[2] = {
    {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
};
EnumMsgIds Descs::InitStates_EnumStr(2, Descs::InitStates_values, false);

// The values are the built-in data type identifiers, used as the output's type.
EnumMsgIdPairs Descs::WhileOutportDataType_ids[4] = {
    {msg<Vantric::dialog::int32_CB>(), 6, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::int16_CB>(), 4, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::int8_CB>(), 2, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::double_CB>(), 0, ENUM_STR_VISIBLE},
};
EnumMsgIds Descs::WhileOutportDataType_EnumStr(4, Descs::WhileOutportDataType_ids, false);

Descs* Descs::mpWhileIterBlockPrmDescs = nullptr;

Descs* Descs::getInstance()
{
    if (mpWhileIterBlockPrmDescs == nullptr) {
        mpWhileIterBlockPrmDescs = new WhileIterBlockPrmDescs(); // kept for the process
    }
    return mpWhileIterBlockPrmDescs;
}

Descs::WhileIterBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    mPrms[WhileIterBlock::MAX_ITERS] =
        std::make_shared<VNStringPrmDesc>("MaxIters", nullptr, 0, nullptr, msg<WhileMaxIters>(),
                                          VNPrmAttribs(kExpression), nullptr, nullptr, kCategory);
    mPrms[WhileIterBlock::WHILE_BLOCK_TYPE] =
        enumeration("WhileBlockType", nullptr, msg<WhileBlockType>(), kSetting, &WhileType_EnumStr);
    mPrms[WhileIterBlock::RESET_STATES] =
        enumeration("ResetStates", nullptr, msg<IterInitStates>(), kSetting, &InitStates_EnumStr);
    mPrms[WhileIterBlock::SHOW_ITERATION_PORT] =
        onOff("ShowIterationPort", msg<WhileShowIterPort>(), kSettingWithCallback);
    mPrms[WhileIterBlock::OUTPUT_DATA_TYPE] = enumeration("OutputDataType", nullptr, msg<TrigPortOutDataType>(),
                                                          kSetting, &WhileOutportDataType_EnumStr);
    for (const std::shared_ptr<VNPrmDesc>& desc : mPrms) {
        addPrmDesc(desc.get());
    }
}

vnsvStringOrID Descs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_WHILE>();
}

void Descs::setStaticDialogInfo(WhileIterBlock* block)
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    DialogInfoUtilities::setHelpKey(dialog, "WhileIterator");
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
    DialogInfoUtilities::setPrmDescList(dialog, this);
}

void Descs::setDynamicDialogInfo(WhileIterBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(WhileIterBlock::NUM_PARAMS);
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

void Descs::setDefaultGrPrmValues(WhileIterBlock* block)
{
    block->setGrPrmValue(WhileIterBlock::MAX_ITERS, "5");
    writeChoice(block, WhileIterBlock::WHILE_BLOCK_TYPE, WhileType_EnumStr, WhileIterBlock::WHILE_LOOP);
    writeChoice(block, WhileIterBlock::RESET_STATES, InitStates_EnumStr, 0);
    block->setGrPrmValue(WhileIterBlock::SHOW_ITERATION_PORT, "off");
    writeChoice(block, WhileIterBlock::OUTPUT_DATA_TYPE, WhileOutportDataType_EnumStr, 6);
}

void Descs::regBlockDialog(WhileIterBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();
