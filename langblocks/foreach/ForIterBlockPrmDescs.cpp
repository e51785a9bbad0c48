// The For Iterator block's parameter list, its choice tables and its dialog rules.
#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

using Descs = ForIterBlock::ForIterBlockPrmDescs;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// The attribute words the list passes (their meaning is the parameter library's).
constexpr std::uint64_t kSetting = 0x1 | 0x4 | 0x10 | 0x4000000 | 0x100000000 | 0x200000000;
constexpr std::uint64_t kSettingWithCallback = kSetting | 0x1000000000;
constexpr std::uint64_t kExpression = 0x1 | 0x100000000 | 0x200000000;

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

// The choice tables are built at load, pairs first.
EnumMsgIdPairs Descs::InitStates_values[2] = {
    {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
};
EnumMsgIds Descs::InitStates_EnumStr(2, Descs::InitStates_values, false);

EnumMsgIdPairs Descs::ForSrc_values[2] = {
    {msg<Vantric::dialog::internal_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::external_CB>(), 1, ENUM_STR_VISIBLE},
};
EnumMsgIds Descs::ForSrc_EnumStr(2, Descs::ForSrc_values, false);

// The values are the built-in data type identifiers, used as the port types.
EnumMsgIdPairs Descs::ForOutportDataType_ids[4] = {
    {msg<Vantric::dialog::int32_CB>(), 6, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::int16_CB>(), 4, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::int8_CB>(), 2, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::double_CB>(), 0, ENUM_STR_VISIBLE},
};
EnumMsgIds Descs::ForOutportDataType_EnumStr(4, Descs::ForOutportDataType_ids, false);

Descs* Descs::mpForIterBlockPrmDescs = nullptr;

Descs* Descs::getInstance()
{
    if (mpForIterBlockPrmDescs == nullptr) {
        mpForIterBlockPrmDescs = new ForIterBlockPrmDescs(); // kept for the process
    }
    return mpForIterBlockPrmDescs;
}

Descs::ForIterBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    mPrms[ForIterBlock::RESET_STATES] =
        enumeration("ResetStates", nullptr, msg<IterInitStates>(), kSetting, &InitStates_EnumStr);
    mPrms[ForIterBlock::ITERATION_SOURCE] =
        enumeration("IterationSource", nullptr, msg<ForIterationSrc>(), kSettingWithCallback, &ForSrc_EnumStr);
    mPrms[ForIterBlock::ITERATION_LIMIT] =
        std::make_shared<VNStringPrmDesc>("IterationLimit", "NumIters", 0, nullptr, msg<ForIterationLimit>(),
                                          VNPrmAttribs(kExpression), nullptr, nullptr, kCategory);
    mPrms[ForIterBlock::EXTERNAL_INCREMENT] = onOff("ExternalIncrement", msg<ForExternalIncrement>(), kSetting);
    mPrms[ForIterBlock::SHOW_ITERATION_PORT] = onOff("ShowIterationPort", msg<ForShowIterPort>(), kSettingWithCallback);
    mPrms[ForIterBlock::INDEX_MODE] = enumeration("IndexMode", nullptr, msg<IndexMode>(), kSetting,
                                                  &VNImplicitIteratorPrmDescList::IndexMode_EnumStr());
    mPrms[ForIterBlock::ITERATION_VARIABLE_DATA_TYPE] = enumeration(
        "IterationVariableDataType", "OutputDataType", msg<ForIterVarDataType>(), kSetting, &ForOutportDataType_EnumStr);
    for (const std::shared_ptr<VNPrmDesc>& desc : mPrms) {
        addPrmDesc(desc.get());
    }
}

vnsvStringOrID Descs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_FOR>();
}

void Descs::setStaticDialogInfo(ForIterBlock* block)
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    DialogInfoUtilities::setHelpKey(dialog, "ForIterator");
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
    DialogInfoUtilities::setPrmDescList(dialog, this);
}

void Descs::setDynamicDialogInfo(ForIterBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(ForIterBlock::NUM_PARAMS);
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

void Descs::setDefaultGrPrmValues(ForIterBlock* block)
{
    writeChoice(block, ForIterBlock::RESET_STATES, InitStates_EnumStr, 0);
    writeChoice(block, ForIterBlock::ITERATION_SOURCE, ForSrc_EnumStr, 0);
    block->setGrPrmValue(ForIterBlock::ITERATION_LIMIT, "5");
    block->setGrPrmValue(ForIterBlock::EXTERNAL_INCREMENT, "off");
    block->setGrPrmValue(ForIterBlock::SHOW_ITERATION_PORT, "on");
    writeChoice(block, ForIterBlock::INDEX_MODE, VNImplicitIteratorPrmDescList::IndexMode_EnumStr(), 1);
    writeChoice(block, ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, ForOutportDataType_EnumStr, 6);
}

void Descs::regBlockDialog(ForIterBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void Descs::DialogCallback(ForIterBlock* block, int paramIndex)
{
    if (block == nullptr) {
        return;
    }
    if (paramIndex == ForIterBlock::SHOW_ITERATION_PORT) {
        const bool show = block->getGrBoolPrmValFromOpenDialog(ForIterBlock::SHOW_ITERATION_PORT);
        block->setGrParamEnabled(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, show);
        block->setGrParamEnabled(ForIterBlock::EXTERNAL_INCREMENT, show);
        blk_UpdateIntrinsicDialogEnables(block);
    } else if (paramIndex == ForIterBlock::ITERATION_SOURCE) {
        const bool internal = block->getGrEnumPrmValFromOpenDialog(ForIterBlock::ITERATION_SOURCE) == 0;
        block->setGrParamVisible(ForIterBlock::ITERATION_LIMIT, internal);
        blk_UpdateIntrinsicDialogVisibles(block);
    }
}

VN_FILE_STATICS();
