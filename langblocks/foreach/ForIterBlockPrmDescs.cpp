// The For Iterator block's parameter list, its choice tables and its dialog rules.
#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

using namespace iterblock;
using Descs = ForIterBlock::ForIterBlockPrmDescs;

// The limit is the one parameter that does not use kSetting: it shares three bits with that word
// but leaves out 0x4, 0x10 and 0x4000000.
constexpr std::uint64_t kExpression = 0x1 | 0x100000000 | 0x200000000;

} // namespace

// The numbers are the stored meaning of each choice: DialogCallback compares with 0 for internal,
// and setDefaultGrPrmValues picks 0 as the default. Changing them means changing both.
EnumMsgIdPairs Descs::ForSrc_values[2] = {
    {msg<Vantric::dialog::internal_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::external_CB>(), 1, ENUM_STR_VISIBLE},
};
// Must stay below the pair array it is given. Initialisation inside one translation unit follows
// the order of definition, so with the two swapped the table would be built from pairs not yet
// constructed.
EnumMsgIds Descs::ForSrc_EnumStr(2, Descs::ForSrc_values, false);

Descs* Descs::mpForIterBlockPrmDescs = nullptr;

Descs* Descs::getInstance()
{
    if (mpForIterBlockPrmDescs == nullptr) {
        mpForIterBlockPrmDescs = new ForIterBlockPrmDescs(); // kept for the process
    }
    return mpForIterBlockPrmDescs;
}

// Each descriptor goes into the slot named by its Index value, so the order of these assignments
// does not matter, but a slot left unset would put a null pointer into the list below.
Descs::ForIterBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    mPrms[ForIterBlock::RESET_STATES] =
        enumeration("ResetStates", nullptr, msg<IterInitStates>(), kSetting, &InitStates_EnumStr());
    // This parameter and ShowIterationPort carry the callback attribute because they are the two
    // that DialogCallback reacts to.
    mPrms[ForIterBlock::ITERATION_SOURCE] =
        enumeration("IterationSource", nullptr, msg<ForIterationSrc>(), kSettingWithCallback, &ForSrc_EnumStr);
    // A string descriptor, because the limit is entered as an expression and evaluated later; even
    // the default is the text "5".
    mPrms[ForIterBlock::ITERATION_LIMIT] =
        std::make_shared<VNStringPrmDesc>("IterationLimit", "NumIters", 0, nullptr, msg<ForIterationLimit>(),
                                          VNPrmAttribs(kExpression), nullptr, nullptr, kCategory);
    mPrms[ForIterBlock::EXTERNAL_INCREMENT] = onOff("ExternalIncrement", msg<ForExternalIncrement>(), kSetting);
    mPrms[ForIterBlock::SHOW_ITERATION_PORT] = onOff("ShowIterationPort", msg<ForShowIterPort>(), kSettingWithCallback);
    mPrms[ForIterBlock::INDEX_MODE] = enumeration("IndexMode", nullptr, msg<IndexMode>(), kSetting,
                                                  &VNImplicitIteratorPrmDescList::IndexMode_EnumStr());
    mPrms[ForIterBlock::ITERATION_VARIABLE_DATA_TYPE] =
        enumeration("IterationVariableDataType", "OutputDataType", msg<ForIterVarDataType>(), kSetting,
                    &OutportDataType_EnumStr());
    // Walking the array in order makes a descriptor's position in the list equal its Index. The
    // list is handed raw pointers, and mPrms keeps the shared ownership.
    for (const std::shared_ptr<VNPrmDesc>& desc : mPrms) {
        addPrmDesc(desc.get());
    }
}

vnsvStringOrID Descs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_FOR>();
}

void Descs::setDefaultGrPrmValues(ForIterBlock* block)
{
    writeChoice(block, ForIterBlock::RESET_STATES, InitStates_EnumStr(), 0);
    writeChoice(block, ForIterBlock::ITERATION_SOURCE, ForSrc_EnumStr, 0);
    block->setGrPrmValue(ForIterBlock::ITERATION_LIMIT, "5");
    block->setGrPrmValue(ForIterBlock::EXTERNAL_INCREMENT, "off");
    block->setGrPrmValue(ForIterBlock::SHOW_ITERATION_PORT, "on");
    // Value 1 is "One-based", so a new block with the default limit of 5 counts from 1 to 5.
    writeChoice(block, ForIterBlock::INDEX_MODE, VNImplicitIteratorPrmDescList::IndexMode_EnumStr(), 1);
    writeChoice(block, ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, OutportDataType_EnumStr(), 6);
}

void Descs::regBlockDialog(ForIterBlock* block)
{
    // The dialog's dynamic information is attached before the defaults are written.
    registerDialog(block, getBlockDescription(), "ForIterator", ForIterBlock::NUM_PARAMS);
    setDefaultGrPrmValues(block);
}

void Descs::DialogCallback(ForIterBlock* block, int paramIndex)
{
    if (block == nullptr) {
        return;
    }
    if (paramIndex == ForIterBlock::SHOW_ITERATION_PORT) {
        // Reads the value shown in the open dialog, which may not have been applied to the block
        // yet, so the other fields follow each click.
        const bool show = block->getGrBoolPrmValFromOpenDialog(ForIterBlock::SHOW_ITERATION_PORT);
        block->setGrParamEnabled(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, show);
        block->setGrParamEnabled(ForIterBlock::EXTERNAL_INCREMENT, show);
        blk_UpdateIntrinsicDialogEnables(block);
    } else if (paramIndex == ForIterBlock::ITERATION_SOURCE) {
        // Source 0 shows the limit and source 1 hides it. This changes visibility, whereas the
        // branch above only greys fields out, so each needs its own refresh call.
        const bool internal = block->getGrEnumPrmValFromOpenDialog(ForIterBlock::ITERATION_SOURCE) == 0;
        block->setGrParamVisible(ForIterBlock::ITERATION_LIMIT, internal);
        blk_UpdateIntrinsicDialogVisibles(block);
    }
}

VN_FILE_STATICS();
