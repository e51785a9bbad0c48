// The While Iterator block's parameter list and its choice tables.
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

using namespace iterblock;
using Descs = WhileIterBlock::WhileIterBlockPrmDescs;

constexpr std::uint64_t kExpression = 0x1 | 0x4 | 0x100000000 | 0x200000000;

} // namespace

EnumMsgIdPairs Descs::WhileType_values[2] = {
    {msg<Vantric::dialog::while_CB>(), WhileIterBlock::WHILE_LOOP, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::do_while_CB>(), WhileIterBlock::DO_WHILE_LOOP, ENUM_STR_VISIBLE},
};
// Must stay below the table it is built from, because objects in one source file are initialised
// in the order of their definitions.
EnumMsgIds Descs::WhileType_EnumStr(2, Descs::WhileType_values, false);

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
    // Slots are addressed by Index value, not by position in this code, because the array order
    // becomes the registration order in the loop below.
    mPrms[WhileIterBlock::MAX_ITERS] =
        std::make_shared<VNStringPrmDesc>("MaxIters", nullptr, 0, nullptr, msg<WhileMaxIters>(),
                                          VNPrmAttribs(kExpression), nullptr, nullptr, kCategory);
    mPrms[WhileIterBlock::WHILE_BLOCK_TYPE] =
        enumeration("WhileBlockType", nullptr, msg<WhileBlockType>(), kSetting, &WhileType_EnumStr);
    mPrms[WhileIterBlock::RESET_STATES] =
        enumeration("ResetStates", nullptr, msg<IterInitStates>(), kSetting, &InitStates_EnumStr());
    // The one parameter here with the callback setting: WhileIterBlock::DialogCallback reacts to
    // it by enabling or disabling OutputDataType.
    mPrms[WhileIterBlock::SHOW_ITERATION_PORT] =
        onOff("ShowIterationPort", msg<WhileShowIterPort>(), kSettingWithCallback);
    mPrms[WhileIterBlock::OUTPUT_DATA_TYPE] = enumeration("OutputDataType", nullptr, msg<TrigPortOutDataType>(),
                                                          kSetting, &OutportDataType_EnumStr());
    // Registration runs from MAX_ITERS at 0 to OUTPUT_DATA_TYPE at 4, so the engine's parameter
    // numbers agree with Index. The list is handed raw pointers while mPrms keeps the ownership,
    // so the descriptors live as long as this object.
    for (const std::shared_ptr<VNPrmDesc>& desc : mPrms) {
        addPrmDesc(desc.get());
    }
}

vnsvStringOrID Descs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_WHILE>();
}

void Descs::setDefaultGrPrmValues(WhileIterBlock* block)
{
    // The limit is written as text and becomes a number when CheckPrmsAndCreateDlgPrmCache
    // evaluates it.
    block->setGrPrmValue(WhileIterBlock::MAX_ITERS, "5");
    writeChoice(block, WhileIterBlock::WHILE_BLOCK_TYPE, WhileType_EnumStr, WhileIterBlock::WHILE_LOOP);
    writeChoice(block, WhileIterBlock::RESET_STATES, InitStates_EnumStr(), 0);
    block->setGrPrmValue(WhileIterBlock::SHOW_ITERATION_PORT, "off");
    // Choice 6 is int32. It is written although the output starts off, so switching the output on
    // finds a type already chosen.
    writeChoice(block, WhileIterBlock::OUTPUT_DATA_TYPE, OutportDataType_EnumStr(), 6);
}

void Descs::regBlockDialog(WhileIterBlock* block)
{
    // The parameters have to be registered before the defaults can be written to them.
    registerDialog(block, getBlockDescription(), "WhileIterator", WhileIterBlock::NUM_PARAMS);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();
